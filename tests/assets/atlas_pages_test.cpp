// The built atlas pages: every packed picture is in its page pixel for pixel as in its own file,
// surrounded by a ring of its own edge pixels, so that drawing it from the page samples what
// drawing it alone sampled.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/atlas_index_file.h"

namespace {

const std::string kRes = std::string(CAKEPARADE_ASSET_RES_DIR) + "/";

const std::uint8_t* pixelOf(const engine::Image& image, int x, int y) {
    return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

/// The first pixel (page coordinates) where the page differs from the picture clamped to its
/// edges, over the picture and its ring; nothing if none.
std::optional<std::pair<int, int>> firstDifference(const engine::Image& page,
                                                   const engine::Image& picture,
                                                   const engine::AtlasFrame& f) {
    for (int y = -1; y <= f.height; ++y) {
        for (int x = -1; x <= f.width; ++x) {
            const int px = std::clamp(x, 0, f.width - 1), py = std::clamp(y, 0, f.height - 1);
            const std::uint8_t* want = pixelOf(picture, px, py);
            const std::uint8_t* got = pixelOf(page, f.x + x, f.y + y);
            if (!std::equal(want, want + 4, got)) return std::pair{f.x + x, f.y + y};
        }
    }
    return std::nullopt;
}

TEST(BuiltAtlasPages, HoldEveryPackedPictureAsItsOwnFileWithARingOfItsEdge) {
    const auto index = engine::AtlasIndexFile::read(kRes + engine::TextureCache::kAtlasIndexPath);
    ASSERT_TRUE(index.has_value());
    ASSERT_FALSE(index->empty());
    std::map<std::string, engine::Image> pages;
    for (const auto& [path, frame] : *index) {
        SCOPED_TRACE(path);
        auto page = pages.find(frame.page);
        if (page == pages.end()) {
            auto decoded = engine::Image::loadPng(kRes + frame.page);
            ASSERT_TRUE(decoded.has_value()) << frame.page;
            page = pages.emplace(frame.page, std::move(*decoded)).first;
        }
        const auto picture = engine::Image::loadPng(kRes + path);
        ASSERT_TRUE(picture.has_value()) << "the picture's own file stays for the way out";
        ASSERT_EQ(picture->width, frame.width);
        ASSERT_EQ(picture->height, frame.height);
        ASSERT_GE(frame.x, 1);
        ASSERT_GE(frame.y, 1);
        ASSERT_LE(frame.x + frame.width + 1, page->second.width);
        ASSERT_LE(frame.y + frame.height + 1, page->second.height);
        const auto at = firstDifference(page->second, *picture, frame);
        EXPECT_FALSE(at.has_value())
            << "page " << frame.page << " differs at " << at->first << ", " << at->second;
    }
}

}  // namespace
