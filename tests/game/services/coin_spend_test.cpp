/*
 * Buys a locked item with coins and follows the animation: five coins fly from a corner to the
 * item, the padlock shakes, and an unlock step at 2.6 s lifts the cover, recolours the item and
 * adds a sparkle. A table holds what differs between the four levels' presets, and most tests go
 * through the whole table with a new scene for each row. Time is counted in frames from the
 * purchase, which lets the tests check the frame just before an event and the event itself.
 */
#include "services/coin_spend.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "services/lockable.h"
#include "services/progress_keys.h"
#include "tests/game/services/coin_scene.h"
#include "tests/support/probes.h"

namespace {

using engine::Vec2;

constexpr int kUnlockFrame = 156;  // 2.6 s
constexpr const char* kStarSound = "effect Music/Sound/sound_star.wav";

// Rounds because sums of seconds are not exact: 0.1 + 0.7 is slightly under 0.8, and truncating
// its product with 60 would give 47 instead of 48.
int frameOf(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

/// Each level's spend animation and what it should do.
struct Preset {
    const char* name;
    const coins::SpendDef* def;
    std::array<double, 5> leaves;  // when coin k leaves the corner, in seconds
    bool toAnchor;                 // the coins fly to the item's anchor, not its box centre
    bool sparkleOnItem;            // the sparkle goes on the item at (190, 55), not the padlock
};
// In the first three presets the fifth coin leaves at once and the others wait; the dress-up coins
// leave in order. In all four the last one lands at 0.4 + 0.7 = 1.1 s.
const Preset kPresets[] = {
    {"party", &coins::kPartySpend, {0.1, 0.2, 0.3, 0.4, 0}, false, false},
    {"gifts", &coins::kGiftsSpend, {0.1, 0.2, 0.3, 0.4, 0}, true, false},
    {"card", &coins::kCardSpend, {0.1, 0.2, 0.3, 0.4, 0}, false, false},
    {"dress-up", &coins::kDressUpSpend, {0, 0.1, 0.2, 0.3, 0.4}, false, true},
};

class CoinSpend : public CoinSceneTest {
protected:
    void SetUp() override {
        CoinSceneTest::SetUp();
        runCoinScene();
        soundLines();
    }

    // Looked up again on each call, because a new scene replaces the nodes within a single test.
    engine::Node& item() { return node("item"); }
    engine::Node& lock() { return node("item/lock"); }
    engine::Node& cover() { return node("cover_layer"); }

    /// A purchase of the item, as a level makes it with `def`.
    void buy(const coins::SpendDef& def, std::int32_t total = 5) {
        // The phase is passed as a function, so a test can change `inPhase` between the purchase
        // and the unlock step and the new value is seen.
        coins::spend({*scene, root().find<engine::Node>("cover_layer"), scene->money,
                      [this] { return inPhase; }},
                     item(), total, def);
    }
    engine::Node& root() { return *scene->root; }

    /// The world point where the item's sparkle is born: the padlock's point (60, 65), or the
    /// item's point (190, 55) for the dress-up level.
    Vec2 sparklePoint(const Preset& p) {
        // Converted to world coordinates, so that the check does not depend on which node the
        // sparkle was added to.
        return p.sparkleOnItem ? item().nodeToWorld({190, 55}) : lock().nodeToWorld({60, 65});
    }

    bool inPhase = false;
};

TEST_F(CoinSpend, CoinsLeaveTheCornerAtTheirWaitsAndReachTheItemInFlightTime) {
    struct Case {
        Vec2 itemAt;
        Vec2 anchor;
        float scale;
    };
    // An item with its anchor off its middle and a scale, so that its box centre and its
    // anchor are different points; and an item right at the coins' corner.
    const Case cases[] = {{{400, 300}, {0.25f, 0.75f}, 1.5f}, {{1665, 830}, {0.5f, 0.5f}, 1.f}};
    for (const Preset& p : kPresets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.name) + " item at " + std::to_string(c.itemAt.x));
            runCoinScene();
            item().setPosition(c.itemAt);
            item().setAnchorPoint(c.anchor);
            item().setScale(c.scale);
            const engine::Size size = item().getContentSize();
            // The centre target adds half of the unscaled size to the item's scaled lower-left
            // corner. In the first case that corner is (325, 131.25), so the target is (425,
            // 206.25), while the anchor is at (400, 300).
            const Vec2 target =
                p.toAnchor ? item().nodeToWorld({c.anchor.x * size.width, c.anchor.y * size.height})
                           : item().nodeToWorld({0, 0}) + Vec2{size.width / 2, size.height / 2};
            buy(*p.def);
            // These handles do not keep the coins alive, so an empty one shows that a coin has
            // been removed.
            std::vector<engine::Ref<engine::Sprite>> flying;
            for (engine::Sprite* s : spritesOf(*scene, coins::kCoinPicture)) flying.emplace_back(s);
            // The index of a coin also picks its entry in `leaves`, which has five, so a different
            // number must stop the test here.
            ASSERT_EQ(flying.size(), 5u);
            for (int f = 1; f <= frameOf(0.4 + 0.7); ++f) {
                frames(1);
                for (std::size_t k = 0; k < flying.size(); ++k) {
                    SCOPED_TRACE("coin " + std::to_string(k + 1) + " frame " + std::to_string(f));
                    const int leaves = frameOf(p.leaves[k]);
                    const int lands = frameOf(p.leaves[k] + 0.7);
                    engine::Sprite* coin = flying[k].get();
                    // On the landing frame itself the coin has to be gone already.
                    if (f >= lands) {
                        EXPECT_FALSE(coin);
                        continue;
                    }
                    ASSERT_TRUE(coin);
                    EXPECT_FLOAT_EQ(coin->getScale(), 0.7f);
                    // The leaving frame is included: the first step away from the corner shows one
                    // frame later.
                    if (f <= leaves) {
                        EXPECT_EQ(coin->getPosition(), (Vec2{1665, 830}));
                    }
                    if (f == lands - 1) {
                        const Vec2 left = target - coin->getPosition();
                        const Vec2 all = target - Vec2{1665, 830};
                        // A flight of 0.7 s has 42 frames, so at even speed 1/42 of the way is
                        // left: about 32.7 of 1372 units from the corner to (400, 300). For the
                        // item at the corner the way is 0, yet the coin must still vanish on time.
                        EXPECT_NEAR(std::hypot(left.x, left.y), std::hypot(all.x, all.y) / 42, 0.5);
                    }
                }
            }
        }
    }
}

TEST_F(CoinSpend, TheUnlockStepComesAfterTwoPointSixSecondsUnderTheCover) {
    for (const Preset& p : kPresets) {
        SCOPED_TRACE(p.name);
        runCoinScene();
        soundLines();
        buy(*p.def, 5);
        // The store held 30, but 0 remains: the new total is worked out from the 5 passed to the
        // purchase, not from the stored value.
        EXPECT_EQ(store().getInt(keys::goldCoinsNum), 0);
        EXPECT_EQ(scene->money->getString(), "0");
        // Runs to frame 155, one short of the unlock step, so that a cover lifted too early is
        // caught.
        for (int f = 1; f < kUnlockFrame; ++f) {
            frames(1);
            ASSERT_TRUE(cover().isVisible()) << "frame " << f;
        }
        EXPECT_EQ(item().getColor(), kLockedTint);
        EXPECT_TRUE(particlesUnder(item()).empty());
        for (const std::string& line : soundLines()) EXPECT_NE(line, kStarSound);

        // This single frame is the unlock step; the checks below all belong to it.
        frames(1);
        EXPECT_FALSE(cover().isVisible());
        EXPECT_EQ(item().getColor(), kOwnedTint);
        EXPECT_EQ(soundLines(), std::vector<std::string>{kStarSound});
        EXPECT_FLOAT_EQ(lock().getRotation(), 0);
        // The dress-up level hides its padlock and leaves its opacity alone, while the others fade
        // it to 0 and keep it visible.
        if (p.sparkleOnItem) {
            EXPECT_FALSE(lock().isVisible());
            EXPECT_EQ(lock().getOpacity(), 255);
        } else {
            EXPECT_TRUE(lock().isVisible());
            EXPECT_EQ(lock().getOpacity(), 0);
        }
        const auto sparkles = particlesUnder(item());
        ASSERT_EQ(sparkles.size(), 1u);
        EXPECT_EQ(sparkles[0]->getSourcePath(), effects::kSparkle);
        EXPECT_FLOAT_EQ(sparkles[0]->getDuration(), 0.5f);
        const Vec2 born = sparkles[0]->getParent()->nodeToWorld(sparkles[0]->getPosition());
        EXPECT_NEAR(born.x, sparklePoint(p).x, 0.01);
        EXPECT_NEAR(born.y, sparklePoint(p).y, 0.01);
        EXPECT_FLOAT_EQ(sparkles[0]->worldTransform().a, 0.6f);
    }
}

TEST_F(CoinSpend, ThePadlockShakesThenFades) {
    struct Sample {
        double at;
        float rotation;
        int opacity;
    };
    // The shake starts at 1.3 s, swings between 10 and -10 degrees every 0.2 s and is level again
    // at 2.3 s; the fade takes the remaining 0.3 s.
    const Sample samples[] = {{1.3, 0, 255},   {1.4, 10, 255}, {1.6, -10, 255}, {1.8, 10, 255},
                              {2.0, -10, 255}, {2.2, 10, 255}, {2.3, 0, 255},   {2.6, 0, 0}};
    buy(coins::kPartySpend);
    int done = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // The times count from the purchase, so only the difference to the previous sample is run:
        // 78 frames first, then 6, then 12.
        frames(frameOf(s.at) - done);
        done = frameOf(s.at);
        EXPECT_NEAR(lock().getRotation(), s.rotation, 0.01);
        EXPECT_EQ(lock().getOpacity(), s.opacity);
    }
}

TEST_F(CoinSpend, TheSparkleIsSeenAtFullOpacity) {
    auto record = std::make_shared<testing_support::CapturingRenderer::Record>();
    engine::Director::getInstance()->setRenderer(
        std::make_unique<testing_support::CapturingRenderer>(record));
    for (const Preset& p : kPresets) {
        SCOPED_TRACE(p.name);
        runCoinScene();
        buy(*p.def);
        // Ten frames after the unlock step the sparkle is still emitting, as it lasts 0.5 s, or 30
        // frames.
        frames(kUnlockFrame + 10);
        // The test's particles are green and opaque; only what they are drawn under fades them.
        int sparkleCorners = 0, faded = 0;
        for (const auto& drawn : record->lastFrame) {
            for (const engine::Vertex& v : drawn.vertices) {
                if (v.color.r != 0 || v.color.g != 255 || v.color.b != 0) continue;
                ++sparkleCorners;
                // A lower alpha means that a parent's opacity was applied, as it would be under a
                // padlock faded to 0.
                if (v.color.a != 255) ++faded;
            }
        }
        // Without a drawn sparkle the next check would pass with nothing to look at.
        EXPECT_GT(sparkleCorners, 0) << "no sparkle was drawn";
        EXPECT_EQ(faded, 0);
    }
}

TEST_F(CoinSpend, TheSceneUpdateStopsAndStartsAsItsLevelSays) {
    struct Case {
        const char* name;
        const coins::SpendDef* def;
        bool phaseAtCall, phaseAtUnlock;
        bool updatesDuring, updatesAfter;
    };
    // The phase counts twice. The party stops the update only if the phase holds at the purchase,
    // and a party that has left it by the unlock step stays stopped. The card never stops the
    // update, and the dress-up stops and resumes it outside the phase too.
    const Case cases[] = {
        {"party in its dish phase", &coins::kPartySpend, true, true, false, true},
        {"party before its dish phase", &coins::kPartySpend, false, false, true, true},
        {"party entering it", &coins::kPartySpend, false, true, true, true},
        {"party leaving it", &coins::kPartySpend, true, false, false, false},
        {"gifts at the box step", &coins::kGiftsSpend, true, true, false, true},
        {"gifts at another step", &coins::kGiftsSpend, false, false, true, true},
        {"card", &coins::kCardSpend, true, true, true, true},
        {"dress-up", &coins::kDressUpSpend, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runCoinScene();
        scene->startUpdate();
        frames(1);
        inPhase = c.phaseAtCall;
        buy(*c.def);
        // Read after the purchase, so updates from before it are not counted.
        const int before = scene->updates;
        frames(kUnlockFrame - 1);
        EXPECT_EQ(scene->updates > before, c.updatesDuring);
        inPhase = c.phaseAtUnlock;
        frames(1);
        // Read after the unlock frame, so that only the five frames following it decide whether
        // updates run again.
        const int atUnlock = scene->updates;
        frames(5);
        EXPECT_EQ(scene->updates > atUnlock, c.updatesAfter);
    }
}

TEST_F(CoinSpend, AnItemThatLeavesMidwayStillLiftsTheCoverAndResumesTheUpdate) {
    scene->startUpdate();
    buy(coins::kDressUpSpend);
    frames(60);
    // At 1 s some coins are still in the air and the unlock step is 96 frames away. The step must
    // not depend on the item, or the cover would go on blocking touches and the update would stay
    // stopped.
    item().removeFromParent();
    frames(kUnlockFrame - 60);
    EXPECT_FALSE(cover().isVisible());
    EXPECT_TRUE(scene->isUpdating());
}

}  // namespace
