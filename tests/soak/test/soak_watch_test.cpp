// The soak's watch must see each kind of breach it promises to see; a watch that sees nothing
// would let every long run pass.

#include "tests/soak/soak_watch.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/texture.h"
#include "engine/storage/key_value_store.h"
#include "tests/support/file_bytes.h"
#include "tests/support/game_fixture.h"
#include "tests/support/pictures.h"

namespace {

engine::KeyValueStore& kv() { return engine::KeyValueStore::getInstance(); }

// Each test starts from a store the watch has already passed once, so what it reports later comes
// from the test's own change.
class SoakWatch : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A played game: the first play's coins, a dress-up photo, a purchase.
        kv().setInt("goldCoins_num", 30);
        // Makes picture 1 valid and picture 2 too high for the cases below.
        kv().setInt("reloadImage_id", 2);
        // Together with the coins above this starts the watch's ledger, at 30.
        kv().setBool("isFirstPlay", true);
        // emplace replaces an earlier case's watch along with its ledger and breaches.
        watch.emplace(writableFolder());
        watch->afterFrame();
        watch->afterEvent();
        ASSERT_TRUE(watch->breaches().empty()) << watch->breaches().front();
    }
    std::string firstBreach() const {
        return watch->breaches().empty() ? std::string() : watch->breaches().front();
    }
    std::optional<soak::Watch> watch;
};

TEST_F(SoakWatch, PassesAPurchaseAndARewardThatAddUp) {
    kv().setBool("isLockPlate_2", true);  // plate 2 is no starting item: a purchase
    kv().setInt("goldCoins_num", 25);
    kv().setInt("goldCoins_overplusNum", 5);
    // A credit is the difference between two frames, so the 5 must be seen before it drops to 0.
    // The ledger runs 30 - 5 = 25 here, then 25 + 5 = 30.
    watch->afterFrame();
    kv().setInt("goldCoins_overplusNum", 0);  // a reward credited at once
    kv().setInt("goldCoins_num", 30);
    kv().setBool("isLockPlate_1", true);  // granted at every visit: free
    watch->afterFrame();
    watch->afterEvent();
    EXPECT_EQ(firstBreach(), "");
    EXPECT_EQ(watch->tally().purchases, 1);
    EXPECT_EQ(watch->tally().credits, 5);
}

TEST_F(SoakWatch, SeesEachKindOfBreach) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this pointer type, so the folder and the watch come
        // in as arguments.
        void (*breakIt)(const std::string& writable, soak::Watch& watch);
        const char* seen;
    };
    const Case cases[] = {
        {"a coin lost", [](const std::string&, soak::Watch&) { kv().setInt("goldCoins_num", 29); },
         "the coin total is 29"},
        {"a purchase not paid for",
         [](const std::string&, soak::Watch&) { kv().setBool("isLockCloth_5", true); },
         "the coin total is 30, not 30 - 5 x 1"},
        {"an owned item locked again",
         [](const std::string&, soak::Watch& seen) {
             // The key must be seen true for a frame before it can go back. Gift 2 has to be a
             // free one: an unpaid purchase would make the coin total the first breach, and the
             // first is what is compared.
             kv().setBool("isLockGift_2", true);
             seen.afterFrame();
             kv().setBool("isLockGift_2", false);
         },
         "lock key isLockGift_2 went back to false"},
        {"a reward credited below nothing",
         [](const std::string&, soak::Watch&) { kv().setInt("goldCoins_overplusNum", -1); },
         "goldCoins_overplusNum is -1"},
        {"a store file unlike memory",
         [](const std::string& w, soak::Watch&) {
             // Loads as an empty store, so the case meets the comparison with memory and not a
             // parse error.
             testing_support::writeFile(w + "progress.json", "{}\n");
         },
         "the store file differs"},
        {"a picture at its counter",
         [](const std::string& w, soak::Watch&) {
             ASSERT_TRUE(
                 testing_support::writeSolidPicture(w + "reloadImage_2.png", 4, 4, {1, 2, 3, 255}));
         },
         "reloadImage_2.png is numbered at or above its counter"},
        {"a picture that does not decode",
         [](const std::string& w, soak::Watch&) {
             // 1 is below the counter of 2, so the number passes and the content alone is wrong.
             testing_support::writeFile(w + "reloadImage_1.png", "x");
         },
         "reloadImage_1.png does not decode"},
        {"a half-written file left",
         [](const std::string& w, soak::Watch&) {
             testing_support::writeFile(w + "cardImage_1.png.tmp", "x");
         },
         "a temporary file was left: cardImage_1.png.tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, or the first breach of the case before would stay in front.
        // gtest's own SetUp and TearDown enclose the loop, so the pairs stay balanced.
        TearDown();
        SetUp();
        c.breakIt(writableFolder(), *watch);
        watch->afterFrame();
        watch->afterEvent();
        EXPECT_NE(firstBreach().find(c.seen), std::string::npos) << firstBreach();
    }
}

}  // namespace
