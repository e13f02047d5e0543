// Pictures packed into atlas pages: served as rectangles of their page, with their own files as
// the way out when the index or a page cannot be used.

#include <gtest/gtest.h>

#include "engine/node/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/atlas_index_file.h"
#include "tests/engine/node/picture_test_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using testing::PictureFolder;
using testing_support::LogCapture;

/// A page of 16 x 8 pixels holding "Image/a.png" (4 x 2 at 1, 1) and "Image/b.png" (3 x 5 at
/// 8, 2); both pictures also have their own files, in other colours.
struct PackedFolder {
    PictureFolder pictures;
    PackedFolder() {
        AtlasIndexFile::install();
        pictures.add("Atlas/page.png", testing::patternImage(16, 8));
        pictures.add("Image/a.png", 4, 2, {255, 0, 0, 255});
        pictures.add("Image/b.png", 3, 5, {0, 0, 255, 255});
        pictures.add("Image/own.png", 2, 2);
        // Positions are in page pixels: a.png takes columns 1..4 and rows 1..2, b.png columns
        // 8..10 and rows 2..6. Neither entry names own.png, which therefore has to come from its
        // file.
        writeIndex(R"({"format": "cakeparade-atlas", "version": 1,
            "pages": [{"file": "Atlas/page.png", "width": 16, "height": 8}],
            "frames": {"Image/a.png": {"page": 0, "x": 1, "y": 1, "width": 4, "height": 2},
                       "Image/b.png": {"page": 0, "x": 8, "y": 2, "width": 3, "height": 5}}})");
    }
    // Called again by a test, it replaces the valid index from the constructor; that has to happen
    // before the first load of the case.
    void writeIndex(std::string_view text) const {
        testing_support::writeFile(pictures.full(TextureCache::kAtlasIndexPath), text);
    }
};

TEST(TextureCacheAtlas, PackedPicturesAreRectanglesOfOnePageDecodedOnce) {
    PackedFolder folder;
    auto& cache = TextureCache::instance();
    const auto a = cache.load("Image/a.png");
    const auto b = cache.load("Image/b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->atlasPlacement(), nullptr);
    EXPECT_EQ(a->getWidth(), 4);
    EXPECT_EQ(a->getHeight(), 2);
    EXPECT_EQ(b->getHeight(), 5);
    EXPECT_EQ(a->getPath(), "Image/a.png");
    // drawnTexture() leads from a packed picture to the page it lies on; for a picture with its
    // own file, as at the end of this test, it gives back the picture itself.
    EXPECT_EQ(drawnTexture(a), drawnTexture(b)) << "one page for both";
    EXPECT_EQ(drawnTexture(a)->getPath(), "Atlas/page.png");
    EXPECT_EQ(cache.load("Image/a.png"), a);
    EXPECT_EQ(cache.find("Image/a.png"), a);
    EXPECT_EQ(cache.size(), 1u) << "only the page is decoded";
    // The picture's pixels are the page's from its corner on.
    const Image page = testing::patternImage(16, 8);
    // Pixel (0, 0) of a.png is (1, 1) on the page: (1 * 16 + 1) * 4 + 3 = 71, where + 3 picks the
    // alpha byte. Pixel (2, 4) of b.png is (8 + 2, 2 + 4) = (10, 6) on the page, at byte 427.
    EXPECT_EQ(a->alphaAt(0, 0), page.rgba[(1 * 16 + 1) * 4 + 3]);
    EXPECT_EQ(b->alphaAt(2, 4), page.rgba[(6 * 16 + 10) * 4 + 3]);
    EXPECT_EQ(a->alphaAt(4, 0), 0) << "beside the picture, not the page's next pixel";
    // The rectangle is given in the picture's own pixels, but the result is a fraction of the
    // page: columns 1 to 5 of 16 and rows 1 to 3 of 8.
    const Rect uv = uvRect(*a, {0, 0, 4, 2});
    EXPECT_FLOAT_EQ(uv.minX(), 1.f / 16);
    EXPECT_FLOAT_EQ(uv.minY(), 1.f / 8);
    EXPECT_FLOAT_EQ(uv.maxX(), 5.f / 16);
    EXPECT_FLOAT_EQ(uv.maxY(), 3.f / 8);
    // A picture in no atlas comes from its own file.
    const auto own = cache.load("Image/own.png");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->atlasPlacement(), nullptr);
    EXPECT_EQ(drawnTexture(own), own);
}

TEST(TextureCacheAtlas, SpritesOfOnePageDrawAsOneItem) {
    PackedFolder folder;
    auto a = Sprite::create("Image/a.png");
    auto b = Sprite::create("Image/b.png");
    ASSERT_TRUE(a && b);
    RenderQueue queue;
    a->visit(queue, {});
    b->visit(queue, {});
    // Both sprites draw from the same page with the same blending, so their two quads of four
    // vertices can share one item.
    ASSERT_EQ(queue.items().size(), 1u);
    EXPECT_EQ(queue.items()[0].vertices.size(), 8u);
    EXPECT_EQ(queue.items()[0].texture->getPath(), "Atlas/page.png");
}

TEST(TextureCacheAtlas, APageIsLetGoOnceNoneOfItsPicturesIsShown) {
    PackedFolder folder;
    auto& cache = TextureCache::instance();
    auto shown = Sprite::create("Image/a.png");
    // The returned pointer is not kept, so after this line no sprite or local variable holds
    // b.png.
    ASSERT_NE(cache.load("Image/b.png"), nullptr);
    cache.releaseUnused();
    EXPECT_EQ(cache.size(), 1u) << "a is still shown, so its page stays";
    EXPECT_EQ(cache.find("Image/b.png"), nullptr) << "b is shown by no one";
    // The sprite was the last holder of a.png, and a.png was what kept the page in use, so the
    // next release must drop both.
    shown.reset();
    cache.releaseUnused();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.find("Image/a.png"), nullptr);
}

TEST(TextureCacheAtlas, AnUnusableIndexOrPageLeavesThePicturesTheirOwnFiles) {
    // The faults surface at different moments. A page number of 1 with a single page, or a
    // rectangle ending at 14 + 4 = 18 on a page 16 wide, contradicts the index itself and costs
    // one line. In the last case the rectangles fit the stated 32 x 32, so the mismatch shows only
    // against the real 16 x 8 file, and a second line reports what that means for the pictures.
    const struct {
        const char* what;
        const char* index;
        std::size_t logLines;
    } cases[] = {
        {"not JSON", "{", 1},
        {"another format", R"({"format": "cakeparade-frames", "version": 1})", 1},
        {"a page number out of range", R"({"format": "cakeparade-atlas", "version": 1,
            "pages": [{"file": "Atlas/page.png", "width": 16, "height": 8}],
            "frames": {"Image/a.png": {"page": 1, "x": 1, "y": 1, "width": 4, "height": 2}}})",
         1},
        {"a rectangle beyond the page", R"({"format": "cakeparade-atlas", "version": 1,
            "pages": [{"file": "Atlas/page.png", "width": 16, "height": 8}],
            "frames": {"Image/a.png": {"page": 0, "x": 14, "y": 1, "width": 4, "height": 2}}})",
         1},
        {"a page that is not there", R"({"format": "cakeparade-atlas", "version": 1,
            "pages": [{"file": "Atlas/none.png", "width": 16, "height": 8}],
            "frames": {"Image/a.png": {"page": 0, "x": 1, "y": 1, "width": 4, "height": 2},
                       "Image/b.png": {"page": 0, "x": 8, "y": 2, "width": 3, "height": 5}}})",
         2},  // the missing page, then what that means for its pictures
        {"a page smaller than the index says", R"({"format": "cakeparade-atlas", "version": 1,
            "pages": [{"file": "Atlas/page.png", "width": 32, "height": 32}],
            "frames": {"Image/a.png": {"page": 0, "x": 20, "y": 1, "width": 4, "height": 2},
                       "Image/b.png": {"page": 0, "x": 8, "y": 20, "width": 3, "height": 5}}})",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PackedFolder folder;
        folder.writeIndex(c.index);
        // Opened before the first load and kept over both, so a report repeated for the second
        // picture would raise the count.
        LogCapture logs;
        const auto a = TextureCache::instance().load("Image/a.png");
        const auto b = TextureCache::instance().load("Image/b.png");
        // A bad index or page must not make the load fail, only send it to the picture's own file.
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->atlasPlacement(), nullptr);
        EXPECT_EQ(b->atlasPlacement(), nullptr);
        EXPECT_EQ(a->getFullPath(), folder.pictures.full("Image/a.png")) << "its own file";
        EXPECT_EQ(logs.size(), c.logLines) << "one report, not one a picture";
    }
}

TEST(TextureCacheAtlas, AnotherResourceFolderBringsItsOwnIndex) {
    PackedFolder folder;
    // Makes the cache use the packed index first; otherwise the missing placement below would not
    // show that the index was given up.
    ASSERT_NE(TextureCache::instance().load("Image/a.png")->atlasPlacement(), nullptr);
    testing_support::TempFolder plain("plain");
    Files::instance().setSearchPaths({plain.slashed()});
    // Same name and size as the packed picture, so the size could not reveal a stale result; the
    // placement does.
    const Image red = testing_support::solidImage(4, 2, {255, 0, 0, 255});
    std::filesystem::create_directories(plain.path() / "Image");
    ASSERT_TRUE(red.savePng(plain.file("Image/a.png")));
    const auto a = TextureCache::instance().load("Image/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->atlasPlacement(), nullptr) << "no index in the other folder";
}

}  // namespace
}  // namespace engine
