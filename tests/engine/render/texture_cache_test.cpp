/*
 * Checks how TextureCache shares, renews and drops pictures, using real files that the tests
 * write, rewrite and delete. One file gives one texture whichever path names it, until the file
 * changes or the entry is removed. Holding is shared: dropping an entry leaves the texture alive
 * for a sprite or test that still has it, while size() and decodedBytes() count only what the
 * cache itself holds. The cache is a single instance, so each test sets up its PictureFolder
 * before using it.
 */
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/node/sprite.h"
#include "engine/render/picture_loader.h"
#include "tests/engine/node/picture_test_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using testing::PictureFolder;
using testing_support::LogCapture;

TEST(TextureCache, OnePictureIsDecodedOnceWhateverPathNamesIt) {
    PictureFolder pictures;
    pictures.add("Image/a.png", 4, 2);
    auto& cache = TextureCache::instance();
    const auto byResourcePath = cache.load("Image/a.png");
    ASSERT_NE(byResourcePath, nullptr);
    EXPECT_EQ(byResourcePath->getWidth(), 4);
    EXPECT_EQ(byResourcePath->getHeight(), 2);
    EXPECT_EQ(byResourcePath->getPath(), "Image/a.png");
    // Comparing pointers, not sizes, shows that the full path leads to the same entry and not to
    // an equal copy.
    EXPECT_EQ(cache.load(pictures.full("Image/a.png")), byResourcePath);
    EXPECT_EQ(cache.load("Image/a.png"), byResourcePath);
    EXPECT_EQ(cache.find("Image/a.png"), byResourcePath);
    EXPECT_EQ(cache.find(pictures.full("Image/a.png")), byResourcePath);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.decodedBytes(), 4u * 2u * 4u);
    pictures.add("Image/b.png", 3, 5);
    ASSERT_NE(cache.load("Image/b.png"), nullptr);
    EXPECT_EQ(cache.decodedBytes(), (4u * 2u + 3u * 5u) * 4u);
    cache.remove("Image/a.png");
    // Only b.png is left, 3 * 5 * 4 = 60 bytes, although byResourcePath still holds the removed
    // picture.
    EXPECT_EQ(cache.decodedBytes(), 3u * 5u * 4u);
}

TEST(TextureCache, UnusablePathsGiveNothingAndOneLogLine) {
    PictureFolder pictures;
    // The file exists but has no picture header, so load() itself must refuse it; damage behind a
    // good header would show only at decoding.
    testing_support::writeFile(pictures.full("broken.png"), "not a picture");
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", "Image/none.png"},
        {"missing full path", pictures.full("none.png")},
        {"damaged", "broken.png"},
        {"empty path", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew for each case, so the single line expected belongs to that path alone.
        LogCapture logs;
        EXPECT_EQ(TextureCache::instance().load(c.path), nullptr);
        EXPECT_EQ(logs.size(), 1u);
    }
    EXPECT_EQ(TextureCache::instance().size(), 0u) << "failures are not cached";
}

TEST(TextureCache, RemoveDropsOnePictureButASpriteShowingItKeepsIt) {
    PictureFolder pictures;
    pictures.add("photo.png", 3, 3);
    pictures.add("other.png", 5, 5);
    auto& cache = TextureCache::instance();
    auto sprite = Sprite::create("photo.png");
    ASSERT_NE(sprite, nullptr);
    const auto other = cache.load("other.png");

    // Removal has to work by either name of the file, so the second round loads the picture again
    // and removes it by its full path.
    for (const std::string& path : {std::string("photo.png"), pictures.full("photo.png")}) {
        SCOPED_TRACE(path);
        // Held until the comparison below: if the old texture were freed, the new one could land
        // at the same address and look unchanged.
        const auto before = cache.load("photo.png");
        cache.remove(path);
        EXPECT_EQ(cache.find("photo.png"), nullptr);
        EXPECT_EQ(cache.find("other.png"), other);
        const auto after = cache.load("photo.png");
        EXPECT_NE(after, before) << "a removed picture is decoded anew";
    }
    // The sprite took its texture before the loop, so it has outlived two removals of that
    // picture.
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getWidth(), 3);
}

// The album drops a picture's texture and deletes its file; the next photo under that name
// must show its own pixels.
TEST(TextureCache, DeletedFileIsNotServedFromTheCache) {
    PictureFolder pictures;
    const std::string full = pictures.full("reloadImage_1.png");
    pictures.add("reloadImage_1.png", 3, 3);
    ASSERT_NE(TextureCache::instance().load(full), nullptr);
    // The cache still has an entry at this point, so the load below must notice that the file is
    // gone and not just look up the path.
    std::filesystem::remove(full);
    LogCapture logs;
    EXPECT_EQ(TextureCache::instance().load(full), nullptr);
    EXPECT_EQ(Sprite::create(full), nullptr);
}

TEST(TextureCache, FileWrittenAgainIsDecodedAgain) {
    PictureFolder pictures;
    const std::string full = pictures.full("cardImage_1.png");
    pictures.add("cardImage_1.png", 3, 3, {255, 0, 0, 255});
    const auto first = TextureCache::instance().load(full);
    ASSERT_NE(first, nullptr);
    // Both size and colour change, so neither the old header nor the old pixels could pass for the
    // new ones.
    pictures.add("cardImage_1.png", 8, 2, {0, 0, 255, 255});
    const auto second = TextureCache::instance().load(full);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getWidth(), 8);
    // load() reads only the size at first; the pixels have to be delivered before getImage() can
    // be read.
    PictureLoader::instance().finishAll();
    // Byte 2 is the blue of the first pixel: 255 in the new file, 0 in the old red one.
    EXPECT_EQ(second->getImage().rgba[2], 255);
    EXPECT_EQ(first->getWidth(), 3) << "whoever holds the old picture keeps it";
}

TEST(TextureCache, DecodedBytesAreFourAPixelOfEveryHeldPicture) {
    PictureFolder pictures;
    const std::string photo = pictures.full("reloadImage_1.png");
    pictures.add("Image/a.png", 4, 2);
    pictures.add("reloadImage_1.png", 3, 5);
    auto& cache = TextureCache::instance();
    EXPECT_EQ(cache.decodedBytes(), 0u);
    const auto a = cache.load("Image/a.png");
    ASSERT_NE(cache.load(photo), nullptr);
    ASSERT_NE(cache.load(pictures.full("Image/a.png")), nullptr);  // the same picture again
    // 8 + 15 = 23 pixels make 92 bytes. Rewriting the photo as 10 x 1 gives 18 pixels and 72
    // bytes, and removing a.png leaves 40, even though the local pointer still holds it.
    EXPECT_EQ(cache.decodedBytes(), (4 * 2 + 3 * 5) * 4u);
    pictures.add("reloadImage_1.png", 10, 1);
    ASSERT_NE(cache.load(photo), nullptr);
    EXPECT_EQ(cache.decodedBytes(), (4 * 2 + 10 * 1) * 4u) << "the old decoding is not counted";
    cache.remove("Image/a.png");
    EXPECT_EQ(cache.decodedBytes(), 10 * 1 * 4u) << "what a holder keeps is not the cache's";
    cache.clear();
    EXPECT_EQ(cache.decodedBytes(), 0u);
}

TEST(TextureCache, ClearDropsEverything) {
    PictureFolder pictures;
    pictures.add("a.png", 1, 1);
    pictures.add("b.png", 1, 1);
    auto& cache = TextureCache::instance();
    // Kept alive past clear(), so the last check compares the new texture with one that still
    // exists and cannot share its address.
    const auto a = cache.load("a.png");
    ASSERT_NE(cache.load("b.png"), nullptr);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.find("a.png"), nullptr);
    EXPECT_NE(cache.load("a.png"), a);
}

}  // namespace
}  // namespace engine
