/*
 * Turns a JSON sheet into named frames that share one picture. load() checks the format, gets the
 * picture from TextureCache, checks the rectangles against its size and then fills the frame
 * cache. Problems travel as exceptions to the end of load(), which logs them and returns false;
 * install() makes load() the loader of the process-wide FrameCache.
 */
#include "engine/scene/frame_sheet.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/render/frame_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/json_view.h"
#include "engine/storage/files.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "frames";
constexpr double kMaxPixels = 1 << 16;

struct PendingFrame {
    std::string name;
    Rect rect;
};

}  // namespace

bool FrameSheet::load(const std::string& sheetPath, FrameCache& cache) {
    try {
        const nlohmann::json doc = readDocument(sheetPath);
        requireFormat(doc, "cakeparade-frames");
        const JsonView top(doc, "");
        const JsonView textureField = top.member("texture");
        const std::string picture = textureField.asString();
        // Looking the file up first gives a missing picture its own message, and avoids the
        // additional warning TextureCache would log for it.
        if (picture.empty() || Files::instance().fullPathForFilename(picture).empty())
            textureField.fail("picture \"" + picture + "\" not found");
        const auto texture = TextureCache::instance().load(picture);
        if (!texture) textureField.fail("picture \"" + picture + "\" cannot be decoded");

        // Check every frame before adding any, so a damaged sheet leaves the cache as it was.
        std::vector<PendingFrame> frames;
        top.member("frames").forEachMember([&](const std::string& name, const JsonView& v) {
            if (name.empty()) v.fail("empty frame name");
            // element() would notice an array that is too short but not one that is too long, so
            // the exact size is checked here.
            if (!v.raw().is_array() || v.raw().size() != 4) v.fail("expected [x, y, w, h]");
            const float x = v.element(0).asFloat(0, kMaxPixels);
            const float y = v.element(1).asFloat(0, kMaxPixels);
            const float w = v.element(2).asFloat(1, kMaxPixels);
            const float h = v.element(3).asFloat(1, kMaxPixels);
            // The far edge may touch the picture's edge: at width 256, x = 200 with w = 56 passes
            // and w = 57 fails.
            if (x + w > static_cast<float>(texture->getWidth()) ||
                y + h > static_cast<float>(texture->getHeight()))
                v.fail("rectangle outside the " + std::to_string(texture->getWidth()) + " x " +
                       std::to_string(texture->getHeight()) + " picture");
            frames.push_back({name, Rect(x, y, w, h)});
        });
        for (auto& f : frames) cache.addFrame(std::move(f.name), texture, f.rect, sheetPath);
        return true;
    } catch (const FormatError& e) {
        logFileProblem(kTag, sheetPath, e.what());
    } catch (const std::exception& e) {
        logFileProblem(kTag, sheetPath, std::string("cannot be read (") + e.what() + ")");
    }
    return false;
}

void FrameSheet::install() { FrameCache::instance().setSheetLoader(&FrameSheet::load); }

}  // namespace engine
