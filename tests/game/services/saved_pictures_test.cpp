/*
 * Checks how numbered picture files and their stored counters are kept in step, and which files
 * may be shown. The tests put files in the writable folder and values in the store, then compare
 * the answers with the log. Counting and existence go by file names alone, while loading for
 * display looks inside the file and refuses it with one log line. A counter stands one past the
 * highest picture number, so it is raised when the folder holds more and clamped when its value is
 * out of range.
 */
#include "services/saved_pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "services/progress_keys.h"
#include "tests/game/game_test.h"
#include "tests/support/file_bytes.h"
#include "tests/support/pictures.h"

namespace {

class SavedPictures : public GameTest {
protected:
    // Writes a real 4 × 4 picture. A failed ASSERT leaves only this helper, so the calling test
    // goes on with the failure recorded.
    void savePicture(PictureKind kind, int n) {
        ASSERT_TRUE(testing_support::writeSolidPicture(pictureFullPath(kind, n), 4, 4,
                                                       {200, 200, 200, 200}));
    }
};

TEST_F(SavedPictures, NamesAndCountersOfBothKinds) {
    EXPECT_EQ(pictureFileName(PictureKind::reload, 3), "reloadImage_3.png");
    EXPECT_EQ(pictureFileName(PictureKind::card, 12), "cardImage_12.png");
    EXPECT_EQ(pictureFullPath(PictureKind::card, 1), writableFolder() + "cardImage_1.png");
    EXPECT_STREQ(pictureCounterKey(PictureKind::reload), "reloadImage_id");
    EXPECT_STREQ(pictureCounterKey(PictureKind::card), "cardImage_id");
}

TEST_F(SavedPictures, EveryPictureFileIsCountedWithoutDecodingIt) {
    // With a counter of 6 the numbers 0 to 5 are in use, so the unreadable file 5 is still within
    // the count.
    store().setInt(keys::reloadImageId, 6);
    savePicture(PictureKind::reload, 0);
    savePicture(PictureKind::reload, 1);
    savePicture(PictureKind::reload, 4);
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // it is looked for.
    std::ofstream(pictureFullPath(PictureKind::reload, 5)) << "not a picture";
    logged().clear();
    const std::size_t cachedBefore = engine::TextureCache::instance().size();
    EXPECT_TRUE(pictureExists(PictureKind::reload, 4));
    EXPECT_FALSE(pictureExists(PictureKind::reload, 2));
    EXPECT_TRUE(pictureExists(PictureKind::reload, 5)) << "whether it shows is decided later";
    EXPECT_FALSE(pictureExists(PictureKind::reload, -1));
    EXPECT_EQ(existingPictureCount(PictureKind::reload), 4) << "0, 1, 4 and 5";
    EXPECT_EQ(existingPictureCount(PictureKind::card), 0) << "the other kind has none";
    EXPECT_EQ(engine::TextureCache::instance().size(), cachedBefore) << "nothing was decoded";
    EXPECT_TRUE(logged().empty()) << logged().joined();
}

TEST_F(SavedPictures, APictureBeyondTheCounterRaisesItWithALogLine) {
    expectLogLine("album: reloadImage_id reads 6, but reloadImage_9.png is in the folder");
    expectLogLine("album: cardImage_id reads 0, but cardImage_2.png is in the folder");
    store().setInt(keys::reloadImageId, 6);
    for (const int n : {1, 4, 9}) savePicture(PictureKind::reload, n);
    savePicture(PictureKind::card, 2);                  // its counter is absent
    savePicture(PictureKind::card, kMaxPictureNumber);  // beyond what any counter reaches
    // Picture 9 is the highest, so the counter becomes 9 + 1 = 10. For the cards picture 2 gives
    // 3, and the file numbered kMaxPictureNumber neither raises the counter nor is counted.
    EXPECT_EQ(pictureCounter(PictureKind::reload), 10);
    EXPECT_EQ(existingPictureCount(PictureKind::reload), 3);
    EXPECT_EQ(pictureCounter(PictureKind::card), 3);
    EXPECT_EQ(existingPictureCount(PictureKind::card), 1);
    // Pictures may be missing below the counter, so a value of 12 with 9 as the highest picture is
    // left alone and logs nothing.
    store().setInt(keys::reloadImageId, 12);  // above every picture: kept as it is
    logged().clear();
    EXPECT_EQ(pictureCounter(PictureKind::reload), 12);
    EXPECT_TRUE(logged().empty()) << logged().joined();
}

TEST_F(SavedPictures, OnlyAPictureThatFitsTheScreenIsDecodedForShowing) {
    expectLogLine("is larger than the screen");
    expectLogLine("not a PNG picture");
    expectLogLine("cannot open");
    const auto write = [&](int n, int width, int height) {
        ASSERT_TRUE(testing_support::writeSolidPicture(pictureFullPath(PictureKind::card, n), width,
                                                       height, {10, 20, 30, 255}));
    };
    // Each side has its own limit: 1920 × 1080 just fits, and one unit more on either side is
    // refused. 1080 × 1920 has the same area but is too high, so it is refused too.
    write(1, 1920, 1080);
    write(2, 1921, 1080);
    write(3, 1920, 1081);
    write(4, 1080, 1920);
    write(5, 640, 360);
    // A header that claims 8000 × 8000 and no pixels: refused before any decoding.
    std::string huge = testing_support::readFile(pictureFullPath(PictureKind::card, 5));
    // A PNG starts with an 8-byte signature, then the length and type of its first chunk, 4 bytes
    // each. Width follows at byte 16 and height at byte 20, so 24 bytes end right after the size.
    huge = huge.substr(0, 24);
    // Both numbers are big-endian, and 640 and 360 leave the upper two bytes zero. Setting the
    // lower two to 0x1F and 0x40 gives 31 × 256 + 64 = 8000.
    for (int at : {16, 20}) {
        huge[at + 2] = static_cast<char>(0x1F);
        huge[at + 3] = static_cast<char>(0x40);
    }
    testing_support::writeFile(pictureFullPath(PictureKind::card, 6), huge);
    testing_support::writeFile(pictureFullPath(PictureKind::card, 7), "not a picture");
    const struct {
        int n;
        int width;  // 0: refused
        const char* logTag;
    } cases[] = {
        {1, 1920, nullptr}, {2, 0, "album"}, {3, 0, "album"}, {4, 0, "album"},
        {5, 640, nullptr},  {6, 0, "album"}, {7, 0, "png"},   {8, 0, "png"},  // 8 is missing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        logged().clear();
        const auto texture = loadPictureForShowing(PictureKind::card, c.n);
        // A refused picture gives no texture, which is compared as width 0.
        EXPECT_EQ(texture ? texture->getWidth() : 0, c.width);
        if (c.logTag) {
            // One line in all and one under the expected tag together mean that no other part
            // logged the same refusal again.
            EXPECT_EQ(logged().size(), 1u) << logged().joined();
            EXPECT_EQ(logged().tagged(c.logTag).size(), 1u) << logged().joined();
            EXPECT_TRUE(logged().contains(pictureFileName(PictureKind::card, c.n)));
        } else {
            EXPECT_TRUE(logged().empty()) << logged().joined();
        }
        EXPECT_EQ(engine::TextureCache::instance().find(pictureFullPath(PictureKind::card, c.n)),
                  nullptr)
            << "the shown picture is not kept by the cache";
    }
}

TEST_F(SavedPictures, ADamagedCounterIsClampedWithALogLine) {
    struct Case {
        int stored;
        int read;
        bool logged;
    };
    // 0 to 9999 is read as stored. Values outside go to the nearer end, so 10000 reads 9999 and -4
    // reads 0, each with a log line. No card picture is saved in this test, so nothing raises the
    // counter.
    const Case cases[] = {{0, 0, false},       {1, 1, false},       {9999, 9999, false},
                          {-4, 0, true},       {10000, 9999, true}, {INT32_MAX, 9999, true},
                          {INT32_MIN, 0, true}};
    expectLogLine("album: cardImage_id holds");
    for (const Case& c : cases) {
        store().setInt(keys::cardImageId, c.stored);
        // Cleared each round, so that the count below covers this value alone.
        logged().clear();
        EXPECT_EQ(pictureCounter(PictureKind::card), c.read) << c.stored;
        EXPECT_EQ(logged().tagged("album").size(), c.logged ? 1u : 0u) << c.stored;
    }
}

}  // namespace
