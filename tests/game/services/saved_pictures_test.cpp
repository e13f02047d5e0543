#include "services/saved_pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "services/progress_keys.h"
#include "tests/game/game_test.h"
#include "tests/support/pictures.h"

namespace {

class SavedPictures : public GameTest {
protected:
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

TEST_F(SavedPictures, OnlyPicturesThatCanBeShownAreCounted) {
    store().setInt(keys::reloadImageId, 6);
    savePicture(PictureKind::reload, 1);
    savePicture(PictureKind::reload, 4);
    savePicture(PictureKind::reload, 6);
    savePicture(PictureKind::reload, 9);  // beyond the counter
    savePicture(PictureKind::card, 2);    // the other kind
    std::ofstream(pictureFullPath(PictureKind::reload, 5)) << "not a picture";
    expectLogLine("reloadImage_5.png: not a PNG picture");
    EXPECT_TRUE(pictureExists(PictureKind::reload, 4));
    EXPECT_FALSE(pictureExists(PictureKind::reload, 2));
    EXPECT_FALSE(pictureExists(PictureKind::reload, 5));
    EXPECT_EQ(existingPictureCount(PictureKind::reload), 3);
    EXPECT_EQ(existingPictureCount(PictureKind::card), 0) << "its counter is absent, read as 0";
}

TEST_F(SavedPictures, ADamagedCounterIsClampedWithALogLine) {
    struct Case {
        int stored;
        int read;
        bool logged;
    };
    const Case cases[] = {{0, 0, false},       {1, 1, false},       {9999, 9999, false},
                          {-4, 0, true},       {10000, 9999, true}, {INT32_MAX, 9999, true},
                          {INT32_MIN, 0, true}};
    expectLogLine("album: cardImage_id holds");
    for (const Case& c : cases) {
        store().setInt(keys::cardImageId, c.stored);
        logged().clear();
        EXPECT_EQ(pictureCounter(PictureKind::card), c.read) << c.stored;
        EXPECT_EQ(logged().tagged("album").size(), c.logged ? 1u : 0u) << c.stored;
    }
}

}  // namespace
