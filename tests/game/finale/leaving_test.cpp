// The end of the finale: the coin reward after either show and its return to the hub, the return
// button before a present is opened, and what happens to the present and to pending steps when
// scenes change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node/scene.h"
#include "engine/particle/particle_system.h"
#include "frontend/main_interface.h"
#include "services/enter_scene.h"
#include "tests/game/finale/finale_test.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60;

// Brings the finale to the start of its reward. The later moments are then reached with
// waitForReward, which counts from the frame handed to it. The steps have to be asked for in their
// order: Opening, Fall, Crediting, HubAfterCrediting.
class FinaleReward : public FinaleTest {
protected:
    /// Opens the box of gift g and runs to the frame in which the reward starts (5.5 s after
    /// the touch); returns that frame.
    std::uint64_t openAndWaitForTheReward(int g) {
        enterWithGift(g, 1);
        const std::uint64_t touched = openTheBox();
        runUntil(touched, 5.5);
        EXPECT_TRUE(finale()->reward().isStarted());
        // The zero point for waitForReward. The card's test works it out in the same way, so if
        // one of the two changes, the other has to change with it.
        return director().getFrameCount() + 1;
    }
};

TEST_F(FinaleReward, HeartsRiseFromTheChildCoinsFallAndTheUntappedOnesAreCreditedBeforeTheHub) {
    // No coin is tapped in this test, so all five are credited in one go: 12 + 5 = 17.
    setCoins(12);
    const std::uint64_t started = openAndWaitForTheReward(3);
    Node* figure = need("bg/figure");
    ASSERT_TRUE(figure);
    waitForReward(started, kFinaleReward, RewardStep::Opening);
    const std::vector<Node*> hearts = burstsOf(*figure, "Image/Particle/aiXin_2.plist");
    ASSERT_EQ(hearts.size(), 1u);
    EXPECT_EQ(hearts[0]->getPosition(), (Vec2{180, 150}));
    EXPECT_FLOAT_EQ(hearts[0]->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ParticleSystem*>(hearts[0])->getDuration(), 3.f);

    forgetSounds();
    waitForReward(started, kFinaleReward, RewardStep::Fall);
    EXPECT_EQ(count(soundLines(), "effect Music/Sound/sound_celebrate.mp3"), 1);
    // createCaiDai is the step that makes the ribbons, and it starts with the fall of the coins.
    EXPECT_TRUE(finale()->isScheduled("createCaiDai"));
    waitForReward(started, kFinaleReward, RewardStep::Crediting);
    EXPECT_EQ(coins(), 17);
    expectCounterShows(17);
    // Entry set this to 5, the coins still to be credited. Once they are, it must be 0, or they
    // could be credited a second time.
    EXPECT_EQ(store().getInt("goldCoins_overplusNum", -1), 0);
    forgetSounds();
    waitForReward(started, kFinaleReward, RewardStep::HubAfterCrediting);
    // The finale stops its music, then the hub stops whatever plays as it starts its own.
    EXPECT_EQ(count(soundLines(), "stopMusic"), 2);
    expectTiledFadeTo("MainInterface");
}

TEST_F(FinaleReward, TheRibbonsStartAnywhereAcrossTheRoomAndTurnAsTheyFall) {
    const std::uint64_t started = openAndWaitForTheReward(1);
    waitForReward(started, kFinaleReward, RewardStep::Fall);
    seconds(1.6);
    const std::vector<Node*> ribbons =
        spritesWithPicture(*finale(), "Image/GiveGifts/IMG/img_caidai_");
    ASSERT_FALSE(ribbons.empty());
    // Each starts at the opposite edge of the screen, so the first ribbon already replaces both
    // values.
    float left = 1920, right = 0;
    for (Node* r : ribbons) {
        left = std::min(left, r->getPositionX());
        right = std::max(right, r->getPositionX());
        EXPECT_GT(r->getRotation(), 0.f) << "every ribbon turns";
    }
    // The starting places are random, so the test asks just for one ribbon near each side. By 1.6
    // s into the fall enough of them have to be out for that.
    EXPECT_LT(left, 200.f) << "the finale's ribbons may start left of the party's edge";
    EXPECT_GT(right, 1598.f);
}

TEST_F(FinaleReward, TappingAllFiveCoinsLeavesForTheHubHalfASecondAfterTheLast) {
    setCoins(0);
    const std::uint64_t started = openAndWaitForTheReward(2);
    waitForReward(started, kFinaleReward, RewardStep::Fall);
    seconds(1.6);  // every coin has landed
    for (int n = 1; n <= 5; ++n) tapRewardCoin(n);
    // Looks 0.4 s after the last tap, when the finale must still be there, and then 0.9 s after
    // it, when the change of scene has begun. The half second lies between the two.
    seconds(0.4);
    EXPECT_EQ(coins(), 5);
    // Tapped coins are credited at once and counted here, so this number rises from 0 to 5 with
    // them.
    EXPECT_EQ(store().getInt("goldCoins_getNum", -1), 5);
    EXPECT_EQ(shownClass(), "GameOver");
    seconds(0.5);
    EXPECT_TRUE(inTransition());
    expectTiledFadeTo("MainInterface");
    EXPECT_EQ(coins(), 5) << "the crediting step credits nothing more";
}

// With a card the reward starts 5.8 s after the touch, against 5.5 s with a gift. From there on it
// takes the same steps: 3 coins become 3 + 5 = 8.
TEST_F(FinaleReward, TheCardsRewardStartsWhenTheLightsGoOut) {
    setCoins(3);
    enterWithCard(1, 1);
    const std::uint64_t touched = openTheEnvelope();
    runUntil(touched, 5.8);
    ASSERT_TRUE(finale()->reward().isStarted());
    const std::uint64_t started = director().getFrameCount() + 1;
    waitForReward(started, kFinaleReward, RewardStep::HubAfterCrediting);
    EXPECT_EQ(coins(), 8);
    expectTiledFadeTo("MainInterface");
}

// With no gift number there is neither a show nor a voice line, but the box still opens. The
// reward must start at the usual 5.5 s, or the child would be stuck in the finale.
TEST_F(FinaleReward, AVisitWithoutAGiftNumberPlaysNoShowButStillEndsWithTheReward) {
    expectLogLine("box 0 is not one of 1 to 6");
    expectLogLine("gift 0 is not one of 1 to 6");
    setCoins(1);
    enterWithGift(0, 0);
    const std::uint64_t touched = openTheBox();
    forgetSounds();
    runUntil(touched, 5.5);
    ASSERT_TRUE(finale()->reward().isStarted());
    for (const std::string& line : soundLines())
        EXPECT_EQ(line.find("giftThank_"), std::string::npos) << "no thanks for no gift: " << line;
    // Long enough for the rest of the reward and for the change of scene, so that the hub is the
    // scene shown: 1 + 5 = 6 coins.
    seconds(10.0);
    EXPECT_EQ(coins(), 6);
    EXPECT_EQ(shownClass(), "MainInterface");
}

class FinaleReturn : public FinaleTest {};

TEST_F(FinaleReturn, TheReturnButtonLeavesForTheHubBeforeAPresentIsOpened) {
    enterWithGift(1, 1);
    // At 1.8 s the box is ready and wiggling but not yet opened, which is the state in which the
    // button is still offered.
    waitFromEntry(1.8);
    expectPressFeedback("returnBtn", kReturnPress);
    forgetSounds();
    tapNode("returnBtn");
    const std::vector<std::string> heard = soundLines();
    // Effects stopped, then the music, then the button's own sound.
    EXPECT_EQ(indexOf(heard, "stopEffects"), 0);
    // The order counts: if the button's own sound came before the effects are stopped, it would be
    // cut off.
    EXPECT_EQ(indexOf(heard, "stopMusic"), 1);
    EXPECT_EQ(indexOf(heard, kButtonSound), 2);
    // The finale stops its music, then the hub stops whatever plays as it starts its own.
    EXPECT_EQ(count(heard, "stopMusic"), 2);
    EXPECT_EQ(count(heard, kButtonSound), 1);
    expectTiledFadeTo("MainInterface");
    EXPECT_EQ(coins(), 30) << "no coins are credited";
}

TEST_F(FinaleReturn, AfterTheEnvelopeIsOpenedTheReturnButtonIsGone) {
    enterWithCard(2, 2);
    openTheEnvelope();
    // Hidden or untouchable, either will do. The tap that follows is made all the same, to show
    // that nothing answers it.
    EXPECT_FALSE(touchable("returnBtn") && need("returnBtn")->isVisible());
    tapNode("returnBtn");
    seconds(1.0);
    EXPECT_EQ(shownClass(), "GameOver");
    EXPECT_FALSE(inTransition());
}

class FinaleLifetime : public FinaleTest, public ::testing::WithParamInterface<bool> {};

// Runs once for a gift and once for a card. The level's steps on the present have to be ended at
// the handover, because they could otherwise move it, or reach back into a level that no longer
// exists.
TEST_P(FinaleLifetime, NothingTheLevelLeftOnThePresentRunsInTheFinale) {
    const bool fromGift = GetParam();
    if (fromGift) {
        enterWithGift(3, 1);
    } else {
        enterWithCard(1, 1);
    }
    waitFromEntry(1.5);
    EXPECT_EQ(levelStepsRun_, 0) << "a step of the level ran on the handed-over present";
    EXPECT_FALSE(level_) << "the level that made the present is gone";
    Node* present = finale()->present().get();
    // The present outlives the level that made it, so the finale must own it from the handover on.
    ASSERT_TRUE(present) << "the finale keeps the present";
    EXPECT_TRUE(present->isRunning());
}

INSTANTIATE_TEST_SUITE_P(GiftAndCard, FinaleLifetime, ::testing::Bool());

// At 0.6 s the card has not yet been put into its envelope, which happens at 1 s, so it depends on
// the finale's own hold. Leaving now must free it and must not run the step that is still waiting.
TEST_F(FinaleReturn, LeavingDuringTheCardsWaitDropsTheCardQuietly) {
    enterWithCard(2, 1);
    waitFromEntry(0.6);
    // These references do not keep the nodes alive and turn false once the nodes are destroyed.
    // They have to be taken before the button is tapped, while there still is a finale to ask.
    engine::Ref<Node> card(finale()->present().get());
    engine::Ref<Node> left(finale());
    tapNode("returnBtn");
    seconds(2.0);
    EXPECT_EQ(shownClass(), "MainInterface");
    EXPECT_FALSE(left) << "the finale is gone";
    EXPECT_FALSE(card) << "and the card it held with it";
}

// Gifts 1, 4 and 5 are the shows with work that repeats: flowers, notes and the moving scenery.
// Two seconds after the touch each is in full swing, and the closing and the reward are still to
// come.
TEST_F(FinaleReturn, ScenesReplacedWhileShowsAndStepsArePendingEndThemAll) {
    for (const int gift : {1, 4, 5}) {
        SCOPED_TRACE(gift);
        enterWithGift(gift, 1);
        const std::uint64_t touched = openTheBox();
        runUntil(touched, 2.0);
        engine::Ref<Node> left(finale());
        ASSERT_TRUE(enterScene(MainInterface::createScene(), SceneEntry::tiledFade,
                               MainInterface::kSceneFile, "a test"));
        // The reward would have started 3.5 s from here. Ten seconds give any step that outlived
        // its scene time to run, and it would then show in the coins.
        seconds(10.0);
        EXPECT_EQ(shownClass(), "MainInterface");
        EXPECT_FALSE(left) << "the finale and its steps are gone";
        EXPECT_EQ(coins(), 30);
    }
}

}  // namespace
