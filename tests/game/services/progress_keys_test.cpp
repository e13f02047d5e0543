/*
 * Checks the names under which progress is stored and the writing of the first-play defaults. The
 * key tests compare built strings with literals. The FirstPlay tests work on the fixture's shared
 * store: a hub visit writes the defaults unless the first play is marked done, and a reload makes
 * the store answer from its file, so what is checked afterwards is what reached the disk.
 */
#include "services/progress_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/key_value_store.h"
#include "tests/game/game_test.h"
#include "tests/support/file_size_limit.h"

namespace {

using keys::PackagingStep;
using testing_support::FileSizeLimit;

TEST(ProgressKeys, NumberedFamiliesAppendThePlainNumber) {
    struct Case {
        const char* family;
        int n;
        const char* key;
    };
    const Case cases[] = {
        {keys::isLockPlate, 2, "isLockPlate_2"},
        {keys::isLockCloth, 8, "isLockCloth_8"},
        {keys::isLockFoodLocation, 4, "isLockFoodLocation_4"},
        {keys::isLockGift, 10, "isLockGift_10"},
        {keys::currentPart, 3, "currentPart_3"},
    };
    for (const Case& c : cases) EXPECT_EQ(keys::item(c.family, c.n), c.key) << c.family << c.n;
}

TEST(ProgressKeys, PackagingKeysJoinGiftStepAndOptionWithNothingBetween) {
    struct Case {
        int gift;
        PackagingStep step;
        int option;
        const char* key;
    };
    const Case cases[] = {
        {3, PackagingStep::b, 2, "isLockPackaging3_b_2"},
        {1, PackagingStep::a, 1, "isLockPackaging1_a_1"},
        {6, PackagingStep::c, 3, "isLockPackaging6_c_3"},
        {12, PackagingStep::a, 10, "isLockPackaging12_a_10"},
    };
    for (const Case& c : cases) EXPECT_EQ(keys::packagingLock(c.gift, c.step, c.option), c.key);
}

class FirstPlay : public GameTest {
protected:
    /// What the hub does when it is created.
    void visitHub() {
        if (!keys::firstPlayDone()) keys::writeFirstPlayDefaults();
    }
    // Spells the keys out as literals, so a changed key constant fails here. The fallbacks of
    // false and -1 differ from the expected values, so an absent key can't pass for a default.
    void expectDefaults() {
        struct Int {
            const char* key;
            int value;
        };
        const Int ints[] = {{"currentLevel", 1},       {"goldCoins_num", 30},
                            {"currentHeadwear_id", 1}, {"currentHair_id", 1},
                            {"currentCloth_id", 1},    {"cardImage_id", 1},
                            {"reloadImage_id", 1}};
        EXPECT_TRUE(store().getBool("isFirstPlay", false));
        for (const Int& i : ints) EXPECT_EQ(store().getInt(i.key, -1), i.value) << i.key;
    }
};

TEST_F(FirstPlay, FirstHubVisitWritesTheDefaultsToDisk) {
    visitHub();
    store().reload();
    expectDefaults();
}

TEST_F(FirstPlay, LaterVisitsKeepTheProgress) {
    visitHub();
    // 15 and 4 differ from the defaults 30 and 1, so a second visit that wrote the defaults again
    // would show.
    store().setInt(keys::goldCoinsNum, 15);
    store().setInt(keys::currentLevel, 4);
    store().reload();
    visitHub();
    EXPECT_EQ(store().getInt(keys::goldCoinsNum), 15);
    EXPECT_EQ(store().getInt(keys::currentLevel), 4);
}

TEST_F(FirstPlay, DefaultsSurviveAWriteThatFailsHalfWay) {
    // The disk fills at some point while the defaults are written; at the next hub visit the
    // player must still get the 30 coins, the first dress and the picture counters.
    const std::string file = writableFolder() + engine::KeyValueStore::kFileName;
    // An unlimited visit first gives the full file size, the upper bound for the limits tried
    // below.
    visitHub();
    const auto full = std::filesystem::file_size(file);
    // Each member is a line of at least 14 bytes, so steps of 4 stop at every write.
    for (std::uintmax_t limit = 0; limit <= full; limit += 4) {
        SCOPED_TRACE("file limited to " + std::to_string(limit) + " bytes");
        // Without the file and with the store reloaded, each round starts as a first play again.
        // Otherwise the flag from the round before would make visitHub skip the writing.
        std::filesystem::remove(file);
        store().reload();
        {
            // The limit lives only in this block, so the second visit below can write freely.
            const FileSizeLimit disk(limit);
            const auto diskFull = allowLogLines("progress not saved");
            visitHub();
        }
        // Drops what is only in memory, as a restart would. The next visit then decides from the
        // file alone, so a file that says the first play is done must already hold the other
        // defaults.
        store().reload();
        visitHub();
        expectDefaults();
    }
}

}  // namespace
