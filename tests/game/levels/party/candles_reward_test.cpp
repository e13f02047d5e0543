// The end of the party: the boxed cake, the candles, the blow, the reward and the way back to
// the hub.

#include <string>

#include "engine/base/types.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "tests/game/levels/party/party_test.h"

namespace {

using engine::Vec2;

// Plays the party's last stretch, from the boxed cake to the fade into the hub, and checks node
// positions, sounds, the blow count and the coins at fixed times. The tests drive the real level
// with touches, mostly after a PartyTest helper has brought it to the phase in question. The blow
// count lives in the store, so it carries over from one press to the next, and the 21st blow ends
// the candles and starts the reward. Times counted from a noted frame go through runUntil, the
// others add up plain waits.
class CandlesAndReward : public PartyTest {
protected:
    // Blows come every 0.1 s while the finger is down, so a hold of 1.0 s adds 10 to the count and
    // one of 2.1 s reaches 21.
    void holdBlow(double s) {
        touchDown(1, kBlowButton.x, kBlowButton.y);
        seconds(s);
        touchUp(1, kBlowButton.x, kBlowButton.y);
    }
    // A missing flame gives -1, which no expectation here accepts, so it can't pass for a flame
    // blown down to 0.
    float flameScale(int n) const {
        engine::Node* flame = need(numbered("birthdayCake/candle_", n, "/fire"));
        return flame ? flame->getScale() : -1.f;
    }
};

TEST_F(CandlesAndReward, TheBoxDropsRocksAndOpensIntoTheCakeWithItsCandles) {
    enterParty();
    buildCake();
    decorateWalls();
    setTable();
    // 6.8 s after the table is set the box has just landed: its x of 0 within a cake standing at
    // 1280 is the x of kBoxOnTable.
    seconds(5.0 + 0.8 + 1.0);
    EXPECT_EQ(need("birthdayCake/cake/cakeBox")->getPosition(), (Vec2{0, 400}));
    EXPECT_FLOAT_EQ(need("birthdayCake/cake")->getPositionX(), 1280);
    EXPECT_FALSE(need("birthdayCake/cake/2")->isVisible()) << "hidden while the box is shut";
    forgetSounds();
    seconds(0.4 + 0.2);
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_party_12.mp3"), 1);
    EXPECT_NE(need("birthdayCake/cake/cakeBox")->getRotation(), 0.f) << "it rocks";

    tap(300, 800);  // beside the box: nothing
    EXPECT_EQ(party()->getRoomStep(), 4);
    // The box opens as the finger lands; its steps count from that frame.
    touchDown(1, kBoxOnTable.x, kBoxOnTable.y);
    // Noted between press and release, so the times below run from the press however long the
    // release takes.
    const std::uint64_t opened = director().getFrameCount();
    touchUp(1, kBoxOnTable.x, kBoxOnTable.y);
    EXPECT_EQ(party()->getRoomStep(), 5);
    EXPECT_FLOAT_EQ(need("birthdayCake/cake/cakeBox")->getRotation(), 0.f);
    for (const char* layer : {"1", "2", "3", "4"})
        EXPECT_TRUE(need(std::string("birthdayCake/cake/") + layer)->isVisible()) << layer;

    runUntil(opened, 1.0 + 0.5 + 1.0 / 60);
    EXPECT_TRUE(need("btnNode/blowOutBtn")->isVisible());
    EXPECT_FLOAT_EQ(need("btnNode/blowOutBtn")->getPositionX(), 1500);
    // Candle n arrives 0.5·n + 0.5 s into the candle step; all flames come at 3 s.
    runUntil(opened, 4.5 + 1.0 + 1.0 / 60);
    EXPECT_EQ(need("birthdayCake/candle_1")->getPosition(), (Vec2{1185, 660}));
    EXPECT_NE(need("birthdayCake/candle_2")->getPosition(), (Vec2{1370, 660}));
    // The flames are due 4.5 + 3.0 = 7.5 s after the opening. Looking two frames before and one
    // frame after pins that moment and shows that the fifth candle has no flame early.
    runUntil(opened, 4.5 + 3.0 - 2.0 / 60);
    EXPECT_EQ(findNode("birthdayCake/candle_5/fire"), nullptr);
    runUntil(opened, 4.5 + 3.0 + 1.0 / 60);
    EXPECT_EQ(need("birthdayCake/candle_5")->getPosition(), (Vec2{1106, 587}));
    for (int n = 1; n <= 5; ++n) EXPECT_FLOAT_EQ(flameScale(n), 0.5f) << n;
}

TEST_F(CandlesAndReward, ATapDuringTheDropOpensTheBoxAtOnceWithoutRocking) {
    enterParty();
    buildCake();
    decorateWalls();
    setTable();
    seconds(5.0 + 0.8 + 0.5);
    // At 6.3 s the box is still half a second from landing, so the tap has to aim at where it is
    // now and not at kBoxOnTable.
    const Vec2 box = centreOf("birthdayCake/cake/cakeBox");
    forgetSounds();
    tap(box.x, box.y);
    EXPECT_EQ(party()->getRoomStep(), 5);
    seconds(2);
    // The line belongs to the rocking, which an early opening skips; two seconds are enough for it
    // to have come if it were still pending.
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_party_12.mp3"), 0);
    EXPECT_FLOAT_EQ(need("birthdayCake/cake/cakeBox")->getRotation(), 0.f);
}

TEST_F(CandlesAndReward, BlowsAddUpOverPressesAndTheTwentyFirstPutsTheCandlesOut) {
    enterParty();
    playToCandles();
    holdBlow(1.0);
    const int afterFirst = store().getInt(keys::reckonByTime);
    EXPECT_EQ(afterFirst, 10);
    EXPECT_FLOAT_EQ(flameScale(1), 0.5f - 0.02f * 10);
    EXPECT_FALSE(need("figure/blow")->isVisible());
    seconds(0.5);
    EXPECT_EQ(store().getInt(keys::reckonByTime), 10) << "no blow without a finger";

    touchDown(1, kBlowButton.x, kBlowButton.y);
    EXPECT_TRUE(need("figure/blow")->isVisible());
    seconds(1.0);
    EXPECT_EQ(store().getInt(keys::reckonByTime), 20);
    EXPECT_FALSE(party()->areCandlesOut());
    // Twenty blows leave 0.5 - 0.02 · 20 = 0.1. The next one would leave 0.08 by the same sum, but
    // the flames are expected at exactly 0: going out overrides the shrinking.
    EXPECT_FLOAT_EQ(flameScale(3), 0.1f);
    forgetSounds();
    seconds(0.1);
    EXPECT_EQ(store().getInt(keys::reckonByTime), 21);
    EXPECT_TRUE(party()->areCandlesOut());
    for (int n = 1; n <= 5; ++n) EXPECT_FLOAT_EQ(flameScale(n), 0.f) << n;
    EXPECT_FALSE(need("btnNode/blowOutBtn")->isVisible());
    EXPECT_FALSE(need("btnNode/returnBtn")->isVisible());
    EXPECT_FALSE(need("figure/blow")->isVisible());
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_party_14.mp3"), 1);
    // The finger is still down when the candles go out, so this also covers a late release:
    // neither it nor the half second after may add a blow.
    touchUp(1, kBlowButton.x, kBlowButton.y);
    seconds(0.5);
    EXPECT_EQ(store().getInt(keys::reckonByTime), 21);
}

TEST_F(CandlesAndReward, BlowsBeforeTheFlamesAreLitCountTowardsPuttingThemOut) {
    enterParty();
    playToOpenBox();
    seconds(1.0 + 0.5 + 0.1);  // the blow button is in; the candles are still on their way
    holdBlow(1.0);
    EXPECT_EQ(store().getInt(keys::reckonByTime), 10);
    EXPECT_EQ(findNode("birthdayCake/candle_1/fire"), nullptr);

    // Blows made before the lighting don't shrink the new flames, which start at 0.5. The first
    // blow afterwards sets the scale from the whole count, 0.5 - 0.02 · 11 = 0.28, and ten more
    // reach 21.
    seconds(3.5 + 3.0);  // the flames are lit, at their full size
    for (int n = 1; n <= 5; ++n) EXPECT_FLOAT_EQ(flameScale(n), 0.5f) << n;
    holdBlow(0.1);
    EXPECT_FLOAT_EQ(flameScale(4), 0.5f - 0.02f * 11);
    holdBlow(1.0);
    EXPECT_TRUE(party()->areCandlesOut());
    for (int n = 1; n <= 5; ++n) EXPECT_FLOAT_EQ(flameScale(n), 0.f) << n;
}

TEST_F(CandlesAndReward, CandlesBlownOutBeforeTheirFlamesComeAreNeverLit) {
    enterParty();
    playToOpenBox();
    seconds(1.0 + 0.5 + 0.1);  // the blow button is in; the candles are still on their way
    // 2.2 s leaves room for one blow more than the 21 needed, and ends 3.8 s after the opening,
    // well before the flames are due at 7.5 s.
    holdBlow(2.2);
    ASSERT_TRUE(party()->areCandlesOut());
    seconds(3.5 + 3.0);  // past the moment the flames would have come
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(findNode(numbered("birthdayCake/candle_", n, "/fire")), nullptr) << n;
}

TEST_F(CandlesAndReward, AFingerSlidOffTheBlowButtonStopsTheBlowing) {
    enterParty();
    playToCandles();
    touchDown(1, kBlowButton.x, kBlowButton.y);
    seconds(0.5);
    // The finger leaves the button before it lifts, so the button gets no release on itself; the
    // blowing has to stop all the same.
    touchMove(1, 900, 700);
    touchUp(1, 900, 700);
    const int ticks = store().getInt(keys::reckonByTime);
    EXPECT_FALSE(need("figure/blow")->isVisible());
    seconds(1.0);
    EXPECT_EQ(store().getInt(keys::reckonByTime), ticks);
}

TEST_F(CandlesAndReward, TheRewardCreditsFiveCoinsAndLeadsBackToTheHub) {
    const struct {
        int tapped;
        double hubAfter;  // after the reward started
    } cases[] = {{0, 8.7 + 0.5}, {2, 8.7 + 0.5}};
    // Both rows expect the same time and the same 35 coins: tapping reward coins neither hurries
    // the way to the hub nor adds to the credit. Coins are set back to 30 on each pass because the
    // store outlives the party.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tapped);
        setCoins(30);
        enterParty();
        playToCandles();
        touchDown(1, kBlowButton.x, kBlowButton.y);
        seconds(2.1);
        const std::uint64_t started = director().getFrameCount();
        touchUp(1, kBlowButton.x, kBlowButton.y);
        ASSERT_TRUE(party()->areCandlesOut());
        runUntil(started, 0.2);
        EXPECT_TRUE(need("salvoNode")->isVisible());
        runUntil(started, 3.2 + 1.6);
        EXPECT_FALSE(need("salvoNode")->isVisible());
        for (int n = 1; n <= c.tapped; ++n) tapRewardCoin(n);
        // One frame before 9.2 s the party is still shown and the five coins are already in. They
        // are checked again after the fade, so a second credit on the way out would show.
        runUntil(started, c.hubAfter - 1.0 / 60);
        EXPECT_EQ(shownClass(), "BirthdayParty");
        EXPECT_EQ(coins(), 35);
        frames(1);
        expectTiledFadeTo("MainInterface");
        EXPECT_EQ(coins(), 35);
        EXPECT_EQ(store().getInt(keys::goldCoinsOverplusNum), 0);
    }
}

TEST_F(CandlesAndReward, TheReturnButtonBeforeTheCandlesLeavesWithNothingCredited) {
    setCoins(30);
    enterParty();
    playToCandles();
    holdBlow(1.0);
    tapNode("btnNode/returnBtn");
    expectTiledFadeTo("MainInterface");
    // Ten seconds is longer than the 9.2 s a reward takes, so one left running behind the fade
    // would have credited its coins by now.
    seconds(10);
    EXPECT_EQ(coins(), 30);
    EXPECT_EQ(shownClass(), "MainInterface");
}

}  // namespace
