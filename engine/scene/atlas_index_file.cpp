/*
 * Turns the atlas index document into a map from picture path to page and rectangle, checking each
 * rectangle against its page's declared size, so that TextureCache gets a whole index or nothing.
 */
#include "engine/scene/atlas_index_file.h"

#include <vector>

#include "engine/scene/json_view.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "texture";
constexpr int kMaxPageSide = 1 << 14;

struct Page {
    std::string file;
    int width = 0, height = 0;
};

}  // namespace

std::optional<AtlasIndex> AtlasIndexFile::read(const std::string& path) {
    try {
        const nlohmann::json doc = readDocument(path);
        requireFormat(doc, "cakeparade-atlas");
        const JsonView top(doc, "");
        const JsonView pagesField = top.member("pages");
        std::vector<Page> pages(pagesField.arraySize());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const JsonView page = pagesField.element(i);
            pages[i].file = page.member("file").asString();
            if (pages[i].file.empty()) page.member("file").fail("empty page file");
            pages[i].width = page.member("width").asInt(1, kMaxPageSide);
            pages[i].height = page.member("height").asInt(1, kMaxPageSide);
        }
        AtlasIndex index;
        top.member("frames").forEachMember([&](const std::string& name, const JsonView& v) {
            // Without pages the range is 0 to -1, which refuses every frame, so the index into
            // pages stays valid.
            const int number = v.member("page").asInt(0, static_cast<int>(pages.size()) - 1);
            const Page& page = pages[static_cast<std::size_t>(number)];
            AtlasFrame frame;
            frame.page = page.file;
            frame.x = v.member("x").asInt(0, page.width - 1);
            frame.y = v.member("y").asInt(0, page.height - 1);
            // x is limited first, so at least one pixel is left: on a page 1024 wide, x = 1000
            // allows a width of 1 to 24.
            frame.width = v.member("width").asInt(1, page.width - frame.x);
            frame.height = v.member("height").asInt(1, page.height - frame.y);
            index[name] = std::move(frame);
        });
        return index;
    } catch (const FormatError& e) {
        // FormatError is a std::exception too, so its handler must come first for its place and
        // problem to be logged unwrapped.
        logFileProblem(kTag, path, e.what());
    } catch (const std::exception& e) {
        logFileProblem(kTag, path, std::string("cannot be read (") + e.what() + ")");
    }
    return std::nullopt;
}

void AtlasIndexFile::install() { TextureCache::instance().setAtlasReader(&AtlasIndexFile::read); }

}  // namespace engine
