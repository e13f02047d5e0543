/*
 * Puts a coin total into the store, calls one of the coin functions, and compares the label, the
 * sound lines, the log or the store with what that total should give. The counter tests need a
 * running scene and measure the label after a refresh; the tests of purchases, changes and rewards
 * work without one. Totals reach from INT32_MIN to INT32_MAX, because both the label's width and
 * the arithmetic have edge cases there.
 */
#include "services/coins.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frontend/main_interface.h"
#include "services/progress_keys.h"
#include "tests/game/game_test.h"
#include "tests/game/services/coin_scene.h"

namespace {

using engine::Rect;

// The helpers look their nodes up at the call, so a box or sign read through them is the label's
// after its latest refresh.
class CoinCounter : public CoinSceneTest {
protected:
    /// The counter label's box inside the counter, and the counter's.
    Rect labelBox() { return node("goldCoins/money").worldBoundingBox(); }
    Rect counterBox() { return node("goldCoins").worldBoundingBox(); }
    // A label without the sign's node counts as showing no minus, the same as one whose sign is
    // hidden, so a total of 0 or more may be drawn either way.
    bool minusShown() {
        engine::Node* minus = node("goldCoins/money").getChildByName(coins::kMinusName);
        return minus && minus->isVisible();
    }
};

TEST_F(CoinCounter, ShowsWhatTheStoreHoldsWithinItsFrame) {
    struct Case {
        std::int32_t total;
        const char* text;
        bool narrowed;  // too long for the counter at the scene file's scale
    };
    // One after another on the same label, so that each case also undoes the one before it.
    const Case cases[] = {
        {30, "30", false},
        {0, "0", false},
        {-5, "-5", false},
        {5, "5", false},
        {1234567890, "1234567890", true},
        {INT32_MIN, "-2147483648", true},
        {9999, "9999", false},
        {INT32_MAX, "2147483647", true},
        {-12, "-12", false},
    };
    runCoinScene();
    auto& money = dynamic_cast<engine::ui::AtlasLabel&>(node("goldCoins/money"));
    // The vertical scale is the measure for both axes, so the label has to come out of the scene
    // with equal scales.
    const float resting = money.getScaleY();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store().setInt(keys::goldCoinsNum, c.total);
        coins::refreshCounter(money);
        EXPECT_EQ(money.getString(), c.text);
        EXPECT_EQ(minusShown(), c.total < 0);
        EXPECT_FLOAT_EQ(money.getScaleY(), resting);
        if (c.narrowed) {
            EXPECT_LT(money.getScaleX(), resting);
        } else {
            EXPECT_FLOAT_EQ(money.getScaleX(), resting);
        }
        const Rect label = labelBox(), counter = counterBox();
        EXPECT_GE(label.minX(), counter.minX());
        EXPECT_LE(label.maxX(), counter.maxX());
        if (c.total < 0) {
            // The sign sits in the label's first cell, the one the digit map leaves empty.
            const Rect sign = money.getChildByName(coins::kMinusName)->worldBoundingBox();
            // For "-5" the label has two cells, so the sign's centre lies a quarter of the label's
            // width from its left edge.
            const float cell = label.size.width / static_cast<float>(std::string(c.text).size());
            EXPECT_NEAR(sign.center().x, label.minX() + cell / 2, 0.01);
            EXPECT_NEAR(sign.center().y, label.center().y, 0.01);
        }
    }
}

TEST_F(CoinCounter, TheHubShowsTheTotalWithTheSharedRefresh) {
    // A negative total needs the sign node as well as the text, so setting the string alone would
    // not pass.
    store().setInt(keys::goldCoinsNum, -5);
    runScene(MainInterface::createScene());
    auto* money = dynamic_cast<engine::ui::AtlasLabel*>(findNode("bg/goldCoins/money"));
    ASSERT_TRUE(money);
    EXPECT_EQ(money->getString(), "-5");
    engine::Node* minus = money->getChildByName(coins::kMinusName);
    ASSERT_TRUE(minus);
    EXPECT_TRUE(minus->isVisible());
}

class CoinTotal : public GameTest {};

TEST_F(CoinTotal, ThePurchaseCheckLetsFiveOrMorePayAndTellsTheChildOtherwise) {
    struct Case {
        std::int32_t total;
        bool pays;
    };
    const Case cases[] = {{5, true},   {4, false},         {30, true},       {0, false},
                          {-5, false}, {INT32_MIN, false}, {INT32_MAX, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        store().setInt(keys::goldCoinsNum, c.total);
        // Called only to drop the lines gathered so far, so the checks below see just this case's
        // sounds.
        soundLines();
        EXPECT_EQ(coins::checkPurchase(c.total), c.pays);
        if (c.pays) {
            EXPECT_TRUE(soundLines().empty());
        } else {
            EXPECT_EQ(soundLines(),
                      (std::vector<std::string>{
                          "stopEffects", "voice Music/Voice/English/voice_gold_not_enough.mp3"}));
        }
        EXPECT_EQ(store().getInt(keys::goldCoinsNum), c.total);
    }
}

TEST_F(CoinTotal, ChangesStopAtTheIntegerLimitsWithOneLogLine) {
    expectLogLine("cannot change by -5; it stops at -2147483648");
    expectLogLine("the coin total 2147483647 cannot change by 1");
    struct Case {
        std::int32_t from;
        std::int32_t delta;
        std::int32_t after;
        bool logged;
    };
    const Case cases[] = {
        {30, -5, 25, false},
        {5, -5, 0, false},
        {-3, 1, -2, false},
        {INT32_MAX - 1, 1, INT32_MAX, false},
        {INT32_MAX, 1, INT32_MAX, true},
        {INT32_MIN + 4, -5, INT32_MIN, true},
        {INT32_MIN, -5, INT32_MIN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.delta));
        logged().clear();
        store().setInt(keys::goldCoinsNum, c.from);
        // INT32_MIN + 4 changed by -5 would land one below the lowest integer, so it is held there
        // and logged, while INT32_MAX - 1 changed by 1 reaches the limit exactly and logs nothing.
        EXPECT_EQ(coins::addToTotal(c.delta), c.after);
        EXPECT_EQ(store().getInt(keys::goldCoinsNum), c.after);
        EXPECT_EQ(logged().tagged("coins").size(), c.logged ? 1u : 0u);
    }
}

TEST_F(CoinTotal, ARewardingSceneStartsFromNoTapAndFiveToCredit) {
    // Leftovers that differ from 0 and 5, so the reset has to overwrite both.
    store().setInt(keys::goldCoinsGetNum, 3);
    store().setInt(keys::goldCoinsOverplusNum, -1);
    coins::prepareReward();
    EXPECT_EQ(store().getInt(keys::goldCoinsGetNum), 0);
    EXPECT_EQ(store().getInt(keys::goldCoinsOverplusNum), 5);
}

}  // namespace
