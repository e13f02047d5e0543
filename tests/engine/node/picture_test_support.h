#pragma once
// Helpers for tests that need pictures: small PNGs written into a private folder that is the
// only resource search path while the helper lives.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/frame_cache.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/files.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_folder.h"

namespace engine::testing {

/// A picture whose every pixel differs from its neighbours: (x, y, x ^ y, 255 - x - y) with
/// alpha varied, so that a lost row, a swapped channel or a flip shows.
inline Image patternImage(int width, int height) {
    return testing_support::paintedImage(width, height, [](int x, int y) {
        return Color4B{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                       static_cast<std::uint8_t>((x ^ y) * 13),
                       static_cast<std::uint8_t>(255 - ((x + y) % 200))};
    });
}

/// A temporary resource folder: the only search path while alive. Empties the texture and
/// frame caches on the way in and out, so no test sees another's pictures.
class PictureFolder {
public:
    PictureFolder() {
        Files::instance().reset();
        Files::instance().setSearchPaths({folder_.slashed()});
        TextureCache::instance().clear();
        FrameCache::instance().clear();
    }
    ~PictureFolder() {
        TextureCache::instance().clear();
        FrameCache::instance().clear();
        Files::instance().reset();
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    /// Writes `image` as `name` (a path relative to the folder) and returns its resource path.
    std::string add(const std::string& name, const Image& image) {
        const std::filesystem::path full = folder_.path() / name;
        std::filesystem::create_directories(full.parent_path());
        if (!image.savePng(full.string())) ADD_FAILURE() << "could not write " << name;
        return name;
    }
    /// Writes `width` × `height` pixels of one colour as `name`.
    std::string add(const std::string& name, int width, int height,
                    Color4B color = {255, 255, 255, 255}) {
        return add(name, testing_support::solidImage(width, height, color));
    }
    [[nodiscard]] std::string full(const std::string& name) const { return folder_.file(name); }
    [[nodiscard]] const testing_support::TempFolder& folder() const { return folder_; }

private:
    testing_support::TempFolder folder_{"pictures"};
};

/// The only quad item of a queue (a failure, and null, if there is not exactly one item).
inline const DrawItem* onlyItem(const RenderQueue& queue) {
    if (queue.items().size() != 1) {
        ADD_FAILURE() << "expected one draw item, got " << queue.items().size();
        return nullptr;
    }
    return &queue.items().front();
}

}  // namespace engine::testing
