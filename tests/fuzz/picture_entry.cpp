// Pictures under fuzzing: the bytes of a PNG file loaded through the texture cache, as every
// sprite loads its picture, then written by our own encoder and read back.

#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/files.h"
#include "tests/fuzz/fuzz_entry.h"
#include "tests/support/temp_folder.h"

namespace fuzzing {
namespace {

constexpr const char* kPicture = "Image/fuzz.png";

const testing_support::TempFolder& resourceFolder() {
    static const testing_support::TempFolder folder{"fuzz-picture"};
    // Needs `folder` built first, because the search path is taken from it. Being static, it runs
    // on the first call and not again, so later inputs share one folder, one search path and the
    // silent log sink.
    static const bool ready = [] {
        engine::Files::instance().setSearchPaths({folder.path().string()});
        engine::setLogSink([](engine::LogPriority, std::string_view, std::string_view) {});
        return true;
    }();
    (void)ready;
    return folder;
}

}  // namespace

int runInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = resourceFolder();
    const std::string file =
        folder.write(kPicture, std::string_view(reinterpret_cast<const char*>(data), size));
    auto& cache = engine::TextureCache::instance();
    // Every input is written to the same path, so a texture left in the cache under that name
    // could be returned in place of the new bytes.
    cache.remove(kPicture);
    const auto texture = cache.load(kPicture);
    // Bytes the loader refuses are a proper outcome and leave nothing further to check.
    if (!texture) return 0;

    const auto declared = engine::Image::readPngSize(file);
    require(declared && declared->width == static_cast<std::uint32_t>(texture->getWidth()) &&
                declared->height == static_cast<std::uint32_t>(texture->getHeight()),
            "a loaded picture has the size its header declares");
    const int w = texture->getWidth(), h = texture->getHeight();
    // For a 16 × 8 picture these are (0, 0) and (15, 7) inside, then (-1, 0), (16, 8) and (0, 8)
    // outside. The answers are dropped; the calls are there to expose a bad read.
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, h - 1}, {-1, 0}, {w, h}, {0, h}})
        (void)texture->alphaAt(x, y);
    require(texture->alphaAt(w, 0) == 0 && texture->alphaAt(0, -1) == 0,
            "outside a picture there is nothing to hit");

    // What was decoded survives our own writer and reader unchanged.
    const engine::Image& image = texture->getImage();
    if (image.valid()) {
        const std::string copy = folder.file("copy.png");
        require(image.savePng(copy), "a decoded picture can be written");
        const auto again = engine::Image::loadPng(copy);
        // `rgba` is compared whole, so a single differing byte fails.
        require(again && again->width == image.width && again->height == image.height &&
                    again->rgba == image.rgba,
                "a written picture reads back pixel for pixel");
    }
    cache.remove(kPicture);
    return 0;
}

}  // namespace fuzzing
