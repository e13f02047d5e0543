/*
 * Plays the coin reward in a running scene one frame at a time and compares what happens with a
 * table of expected times, places and stored numbers. Each run begins with a total of 30, so 35
 * means that all five coins have been credited. Since a reward runs once per visit, the tests that
 * loop over rewards restart the scene before each start. Most then advance the clock, by frames or
 * seconds, and read the result from the nodes, the store and the recorded sounds. The last tests
 * cover repeated taps, overlapping coins, a total near its limit and a reward that disappears
 * early.
 */
#include "services/coin_reward.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "services/progress_keys.h"
#include "tests/game/services/coin_scene.h"

namespace {

using engine::Vec2;

constexpr const char* kCoinSound = "effect Music/Sound/sound_goldCoin.mp3";
constexpr const char* kCelebrateSound = "effect Music/Sound/sound_celebrate.mp3";
constexpr const char* kBlinkSound = "effect Music/Sound/sound_blink.wav";

// Rounds instead of truncating, because a product such as 8.7 * 60 may come out just under a whole
// number and lose a frame. At 60 frames a second, 0.2 s is frame 12 and 8.7 s is frame 522.
int frameOf(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// Each scene's reward and its timeline, in seconds after the call.
struct Variant {
    const char* name;
    const coins::RewardDef* def;
    // `credit` is when coins nobody tapped reach the total. In each variant the gathering starts 5
    // s after the fall and the credit follows 0.5 s later.
    double opening, fall, gather, credit;
    // The wait between the fifth credit and the change to the hub when a tap brought that credit;
    // with no such tap the wait is 0.5 s in each variant.
    double hubAfterLastTap;
    bool stopsMusic;
    std::array<float, 5> landedY;  // where each coin lies after its fall (from y 1900)
};
const Variant kParty{"party", &coins::kPartyReward,     0.2, 3.2, 8.2, 8.7, 1.0,
                     true,    {420, 470, 420, 470, 320}};
const Variant kFinale{"finale", &coins::kFinaleReward,    0.5, 4.0, 9.0, 9.5, 0.5,
                      true,     {320, 420, 370, 320, 370}};
const Variant kDressUp{"dress-up", &coins::kDressUpReward,   0.5, 2.0, 7.0, 7.5, 0.5,
                       false,      {320, 420, 370, 320, 370}};
// Holds pointers, not copies: the tests tell the variants apart by address, as in `v == &kParty`.
const Variant* const kVariants[] = {&kParty, &kFinale, &kDressUp};

class CoinRewardTest : public CoinSceneTest {
protected:
    // The last call throws away the sounds of entering the scene, so that a test hears only what
    // its reward plays.
    void SetUp() override {
        CoinSceneTest::SetUp();
        runCoinScene();
        soundLines();
    }

    /// The first node under the scene's root, at any depth, that is a particle system made
    /// from `file`; null if none.
    engine::ParticleSystem* burstOf(const char* file) {
        for (engine::ParticleSystem* p : particlesUnder(*scene))
            if (p->getSourcePath() == file) return p;
        return nullptr;
    }
};

// Records the first frame at which each event is seen and compares it with the timeline. Frames
// count from 1, so 0 can stand for "not seen yet".
TEST_F(CoinRewardTest, EachSceneFollowsItsTimelineFrameByFrame) {
    for (const Variant* v : kVariants) {
        SCOPED_TRACE(v->name);
        runCoinScene();
        soundLines();
        scene->confetti = v == &kParty ? effects::kPartyConfetti : effects::kTurningConfetti;
        scene->goldCoinsScattering(*v->def);

        const bool dressUp = v == &kDressUp;
        // Checked before any frame runs: the dress-up reward must hide these nodes in the starting
        // call itself, while the other two leave them visible.
        EXPECT_EQ(node("bg_2").isVisible(), !dressUp);
        EXPECT_EQ(node("photographBtn").isVisible(), !dressUp);
        EXPECT_EQ(node("dress_1").isVisible(), !dressUp);

        // The party opens with two fireworks; the left one stands for both here.
        const char* openingFile =
            v == &kParty ? effects::kFireworksLeft : v->def->openingBurst.file;
        int openingAt = 0, fallAt = 0, gatherAt = 0, creditAt = 0, leaveAt = 0;
        bool fell = false;
        std::vector<int> confettiAt;
        int confettiCalls = 0;
        std::vector<std::string> heardAtFall, heardAtOpening, heardAtLeave;
        // The frame on which the scene should be left, 552 for the party (9.2 s). A later
        // departure is not seen and leaves `leaveAt` at 0.
        const int last = frameOf(v->credit + 0.5);
        for (int f = 1; f <= last; ++f) {
            frames(1);
            const std::vector<std::string> heard = soundLines();
            if (!openingAt && burstOf(openingFile)) {
                openingAt = f;
                heardAtOpening = heard;
            }
            // A coin has running actions only while it falls or is gathered, so movement, rest and
            // movement again mark the two phases.
            const bool coinMoves = coin(1).runningActionCount() > 0;
            if (!fallAt && coinMoves) {
                fallAt = f;
                heardAtFall = heard;
            }
            // The rest between the phases has to be seen first; otherwise the fall itself would be
            // taken for the gathering.
            if (fallAt && !coinMoves) fell = true;
            if (fell && !gatherAt && coinMoves) gatherAt = f;
            // The last frame on which the coins still lie where they fell, 491 for the party.
            if (f == frameOf(v->gather) - 1) {
                for (int n = 1; n <= 5; ++n) {
                    SCOPED_TRACE("coin " + std::to_string(n));
                    EXPECT_NEAR(coin(n).nodeToWorld({60, 60}).y, v->landedY[n - 1], 0.01);
                }
            }
            if (!creditAt && store().getInt(keys::goldCoinsNum) == 35) creditAt = f;
            // Two calls within one frame would add one entry only, leaving the list too short for
            // the comparison below.
            if (scene->confettiCalls > confettiCalls) {
                confettiCalls = scene->confettiCalls;
                confettiAt.push_back(f);
            }
            if (leftTheCoinScene()) {
                leaveAt = f;
                heardAtLeave = heard;
                break;
            }
        }
        // An event that never came leaves 0 here, which no timeline expects.
        EXPECT_EQ(openingAt, frameOf(v->opening));
        EXPECT_EQ(fallAt, frameOf(v->fall));
        EXPECT_EQ(gatherAt, frameOf(v->gather));
        EXPECT_EQ(creditAt, frameOf(v->credit));
        EXPECT_EQ(leaveAt, frameOf(v->credit + 0.5));
        EXPECT_TRUE(has(heardAtFall, kCelebrateSound));
        EXPECT_EQ(has(heardAtOpening, kBlinkSound), dressUp);
        // The level stops its music before the hub is made (which starts its own track).
        ASSERT_FALSE(heardAtLeave.empty());
        // Looks at the first sound of the frame, not at any of them, because the order is what
        // counts.
        EXPECT_EQ(heardAtLeave.front() == "stopMusic", v->stopsMusic)
            << testing::PrintToString(heardAtLeave);

        std::vector<int> everyHalfSecond;
        // Six confetti calls, half a second apart, the first half a second after the fall starts:
        // frames 222 to 372 for the party. Comparing whole lists catches a missing, extra or late
        // call.
        for (int k = 1; k <= 6; ++k) everyHalfSecond.push_back(frameOf(v->fall + 0.5 * k));
        EXPECT_EQ(confettiAt, everyHalfSecond);

        seconds(0.5);
        EXPECT_EQ(shownScene()->getTypeName(), "MainInterface");
        EXPECT_EQ(store().getInt(keys::goldCoinsNum), 35);
        EXPECT_EQ(store().getInt(keys::goldCoinsGetNum), 0);
        EXPECT_EQ(store().getInt(keys::goldCoinsOverplusNum), 0);
    }
}

TEST_F(CoinRewardTest, EachOpeningHappensWhereItsSceneSays) {
    struct Case {
        const Variant* v;
        const char* file;
        const char* parent;  // a path below the scene's root; "" for the scene itself
        // In the parent's coordinates, since it is compared with the burst's own position.
        Vec2 at;
        float scale, rotation, emitting;
    };
    const Case cases[] = {
        {&kParty, effects::kFireworksLeft, "salvoNode/salvo_1", {345, 165}, 1.5f, 12.f, 1.5f},
        {&kParty, effects::kFireworksRight, "salvoNode/salvo_2", {95, 165}, 1.5f, -12.f, 1.5f},
        {&kFinale, "Image/Particle/aiXin_2.plist", "figure", {180, 150}, 1.5f, 0.f, 3.f},
        {&kDressUp, "Image/Particle/clothes_changed.plist", "", {960, 500}, 1.1f, 0.f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        runCoinScene();
        scene->goldCoinsScattering(*c.v->def);
        seconds(c.v->opening);
        engine::ParticleSystem* burst = burstOf(c.file);
        ASSERT_TRUE(burst);
        // An empty path is recognised by its first character being the terminator, and then the
        // scene itself is the expected parent.
        engine::Node* parent = *c.parent ? &node(c.parent) : scene.get();
        EXPECT_EQ(burst->getParent(), parent);
        EXPECT_EQ(burst->getPosition(), c.at);
        EXPECT_FLOAT_EQ(burst->getScale(), c.scale);
        EXPECT_FLOAT_EQ(burst->getRotation(), c.rotation);
        EXPECT_FLOAT_EQ(burst->getDuration(), c.emitting);
        if (c.v == &kParty) {
            EXPECT_TRUE(node("salvoNode").isVisible());
            // The party opens at 0.2 s, so this reaches 3.2 s, when the coins begin to fall and
            // the salvo must be hidden again.
            seconds(3.0);
            EXPECT_FALSE(node("salvoNode").isVisible());
        }
    }
}

/// One tap of a reward: at a time after the call, on a coin (1 to 5, wherever it is then) or
/// on the counter where collected coins are parked (0).
struct Tap {
    double at;
    int coin;
};

// Replays a list of taps against each reward and checks the sounds, the stored counts and the one
// change to the hub, whether the fifth coin is credited by a tap or by the gathering.
TEST_F(CoinRewardTest, EveryRewardCreditsFiveCoinsAndEntersTheHubOnce) {
    struct Case {
        const char* name;
        const Variant* v;
        std::vector<Tap> taps;
        int heardCoins;     // taps that collected a coin
        int tappedCredits;  // "goldCoins_getNum" at the end
        // With 0 the exact frame is not checked; the hub's delay is still measured from the frame
        // on which the total reached 35.
        double lastCredit;  // when the fifth coin is credited (0: by its tap, measured)
        bool lastByTap;
    };
    // In the last case coin 3 is tapped at 8.4 s, between the party's gathering at 8.2 s and its
    // credit at 8.7 s. Its credit then comes last, so the longer wait of a tap applies.
    const std::vector<Case> cases = {
        {"party, all five tapped",
         &kParty,
         {{4.8, 1}, {4.9, 2}, {5.0, 3}, {5.1, 4}, {5.2, 5}},
         5,
         5,
         0,
         true},
        {"finale, all five tapped",
         &kFinale,
         {{5.6, 1}, {5.7, 2}, {5.8, 3}, {5.9, 4}, {6.0, 5}},
         5,
         5,
         0,
         true},
        {"dress-up, all five tapped",
         &kDressUp,
         {{3.6, 5}, {3.7, 4}, {3.8, 3}, {3.9, 2}, {4.0, 1}},
         5,
         5,
         0,
         true},
        {"party, none tapped", &kParty, {}, 0, 0, 8.7, false},
        {"finale, two tapped", &kFinale, {{6.0, 2}, {6.5, 4}}, 2, 2, 9.5, false},
        {"dress-up, a collected coin tapped again",
         &kDressUp,
         {{4.0, 1}, {4.6, 0}},
         1,
         1,
         7.5,
         false},
        {"party, a coin tapped while it is gathered", &kParty, {{8.4, 3}}, 1, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runCoinScene();
        soundLines();
        scene->goldCoinsScattering(*c.v->def);
        int heardCoins = 0, fifthAt = 0, leaveAt = 0, transitions = 0;
        engine::Scene* lastRunning = engine::Director::getInstance()->getRunningScene();
        // Runs well past the expected departure so that a second change of scene would be counted
        // too.
        const int end = frameOf(c.v->credit + 3);
        for (int f = 1; f <= end; ++f) {
            for (const Tap& t : c.taps) {
                if (frameOf(t.at) != f) continue;
                // The position is read just before the frame runs, so a moving coin is hit where
                // it is at that moment. Coin 0 aims at the corner of the counter where collected
                // coins are parked.
                const Vec2 at = t.coin ? coin(t.coin).worldBoundingBox().center()
                                       : node("goldCoins").nodeToWorld(coins::kRewardCorner);
                queueTouch(engine::TouchPhase::Began, 1, at.x, at.y);
                queueTouch(engine::TouchPhase::Ended, 1, at.x, at.y);
            }
            frames(1);
            for (const std::string& line : soundLines()) heardCoins += line == kCoinSound;
            if (!fifthAt && store().getInt(keys::goldCoinsNum) == 35) fifthAt = f;
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            if (running != lastRunning) {
                lastRunning = running;
                // The end of a transition also changes the running scene, but to one that is not a
                // transition, so each departure counts once.
                if (running && running->isTransition()) {
                    ++transitions;
                    if (!leaveAt) leaveAt = f;
                }
            }
        }
        EXPECT_EQ(heardCoins, c.heardCoins);
        EXPECT_EQ(store().getInt(keys::goldCoinsNum), 35);
        EXPECT_EQ(store().getInt(keys::goldCoinsGetNum), c.tappedCredits);
        EXPECT_EQ(store().getInt(keys::goldCoinsOverplusNum), 0);
        if (c.lastCredit > 0) {
            EXPECT_EQ(fifthAt, frameOf(c.lastCredit));
        }
        ASSERT_GT(fifthAt, 0);
        // For the party, a last credit by tap leaves 60 frames later; with none tapped, the credit
        // at frame 522 leads to a departure at 552.
        EXPECT_EQ(leaveAt, fifthAt + frameOf(c.lastByTap ? c.v->hubAfterLastTap : 0.5));
        EXPECT_EQ(transitions, 1);
        EXPECT_EQ(shownScene()->getTypeName(), "MainInterface");
    }
}

TEST_F(CoinRewardTest, CollectedCoinsLandOnTheCounterInEveryReward) {
    // The counter is moved away from where the scene file put it: the coins follow it.
    for (const Variant* v : kVariants) {
        SCOPED_TRACE(v->name);
        runCoinScene();
        node("goldCoins").setPosition({1500, 950});
        scene->goldCoinsScattering(*v->def);
        seconds(v->fall + 1.6);
        EXPECT_EQ(scene->reward.collectAt(coin(2).worldBoundingBox().center()), 1);
        // Waits out the rest of the time until the gathering, then one flight and a small margin,
        // so the four untapped coins have arrived as well.
        seconds(v->gather - v->fall - 1.6 + coins::kCollectFlight + 0.1);
        const engine::Rect counter = node("goldCoins").worldBoundingBox();
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE("coin " + std::to_string(n) + (n == 2 ? ", tapped" : ", gathered"));
            // This position is local to the coin's parent and holds wherever the counter stands;
            // the box test below compares world positions and so proves that the coins followed
            // it.
            EXPECT_EQ(coin(n).getPosition(), coins::kRewardCorner);
            EXPECT_FLOAT_EQ(coin(n).getScale(), coins::kCollectedScale);
            const Vec2 centre = coin(n).worldBoundingBox().center();
            EXPECT_TRUE(counter.containsPoint(centre))
                << "lands at " << centre.x << ", " << centre.y << ", off the counter";
        }
    }
}

TEST_F(CoinRewardTest, ACollectedCoinStaysParkedAndIsNeverCollectedAgain) {
    scene->goldCoinsScattering(coins::kDressUpReward);
    seconds(3.6);
    const Vec2 lying = coin(2).worldBoundingBox().center();
    EXPECT_EQ(scene->reward.collectAt(lying), 1);
    seconds(0.5);
    EXPECT_FALSE(coin(2).isVisible());
    EXPECT_EQ(store().getInt(keys::goldCoinsNum), 31);
    const Vec2 parked = coin(2).worldBoundingBox().center();
    // Tries both the parked place and the spot where the coin lay, as neither may yield it again.
    for (const Vec2 at : {parked, lying}) EXPECT_EQ(scene->reward.collectAt(at), 0);
    // Long enough for a wrongly started second flight to be credited, yet at 5.1 s still before
    // the gathering at 7 s, which would credit the other four.
    seconds(1);
    EXPECT_EQ(store().getInt(keys::goldCoinsNum), 31);
    EXPECT_EQ(store().getInt(keys::goldCoinsGetNum), 1);
    EXPECT_EQ(store().getInt(keys::goldCoinsOverplusNum), 4);
}

TEST_F(CoinRewardTest, OneTouchCollectsEveryCoinUnderIt) {
    scene->goldCoinsScattering(coins::kDressUpReward);
    seconds(3.6);
    // The coins have landed by now, so no action moves coin 3 away from coin 4 before the touch.
    coin(3).setPosition(coin(4).getPosition());
    EXPECT_EQ(scene->reward.collectAt(coin(4).worldBoundingBox().center()), 2);
    EXPECT_EQ(scene->reward.collectAt({0, 0}), 0);
}

TEST_F(CoinRewardTest, ARewardRunsOncePerVisit) {
    expectLogLine("a reward runs once per visit; this one has started");
    // Before the start there is nothing to collect, even at a coin's own place.
    EXPECT_EQ(scene->reward.collectAt(coin(1).worldBoundingBox().center()), 0);
    scene->goldCoinsScattering(coins::kPartyReward);
    // Cleared so that the count below covers the second start alone.
    logged().clear();
    scene->goldCoinsScattering(coins::kPartyReward);
    EXPECT_EQ(logged().tagged("coins").size(), 1u);
    seconds(8.7);
    // A second reward running beside the first would have brought the total to 40.
    EXPECT_EQ(store().getInt(keys::goldCoinsNum), 35);
}

TEST_F(CoinRewardTest, ADamagedTotalNeverWrapsRound) {
    expectLogLine("the coin total 2147483647 cannot change by 1; it stops at 2147483647");
    // Room for two coins: the first two are added, and the other three each log a line and leave
    // the total at its limit.
    store().setInt(keys::goldCoinsNum, INT32_MAX - 2);
    scene->goldCoinsScattering(coins::kDressUpReward);
    seconds(7.5);
    EXPECT_EQ(store().getInt(keys::goldCoinsNum), INT32_MAX);
    EXPECT_EQ(logged().tagged("coins").size(), 3u);
    EXPECT_EQ(scene->money->getString(), std::to_string(INT32_MAX));
}

TEST_F(CoinRewardTest, NothingIsCreditedOnceTheRewardOrItsSceneIsGone) {
    struct Case {
        const char* name;
        bool sceneReplaced;  // else the reward object goes and the scene stays
    };
    for (const Case c : {Case{"scene replaced", true}, Case{"reward gone", false}}) {
        SCOPED_TRACE(c.name);
        runCoinScene();
        {
            // A local reward, started directly and not through the scene, so that the closing
            // brace ends its life while a coin is still flying.
            coins::CoinReward reward;
            reward.start({*scene, *scene->root, scene->root->find<engine::Node>("figure"),
                          [this](float elapsed) { scene->createCaiDai(elapsed); }},
                         coins::kFinaleReward);
            seconds(5.6);
            EXPECT_EQ(reward.collectAt(coin(1).worldBoundingBox().center()), 1);
            if (c.sceneReplaced) {
                engine::Director::getInstance()->replaceScene(engine::Scene::create());
                // The replacement takes effect with the next frame. The reward then outlives its
                // scene until the end of the block.
                frames(1);
                EXPECT_FALSE(scene);
            }
        }
        // Reaches 11.6 s, past the finale's credit at 9.5 s and its departure at 10 s, so anything
        // still scheduled would have shown itself.
        seconds(6);
        // Even the coin tapped before the end is not credited: the total and the five outstanding
        // coins stay as they were.
        EXPECT_EQ(store().getInt(keys::goldCoinsNum), 30);
        EXPECT_EQ(store().getInt(keys::goldCoinsOverplusNum), 5);
        EXPECT_FALSE(leftTheCoinScene() && shownScene()->getTypeName() == "MainInterface");
    }
}

}  // namespace
