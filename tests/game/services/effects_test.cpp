/*
 * Plays confetti and particle bursts in the coin scene frame by frame and checks where they start,
 * when they end and what they leave behind. The confetti tests schedule the scene's own routine
 * inside a wrapper that records the new ribbons of a call. Nodes are watched through handles that
 * turn false once the node is gone, so a test can see a ribbon or burst disappear without keeping
 * it alive. Times are counted in frames, 60 to the second.
 */
#include "services/effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/services/coin_scene.h"

namespace {

using engine::Vec2;

// Asking rfind for a match at position 0 makes this a prefix test on the texture's path. Nodes
// that are no sprite, or a sprite without a texture, are not ribbons.
bool isRibbon(const engine::Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    return sprite && sprite->getTexture() &&
           sprite->getTexture()->getPath().rfind("Image/GiveGifts/IMG/img_caidai_", 0) == 0;
}

class Effects : public CoinSceneTest {
protected:
    void SetUp() override {
        CoinSceneTest::SetUp();
        runCoinScene();
    }

    /// The ribbons of one confetti burst, as they were made.
    struct Burst {
        // The caller's frame count at the time of the burst, from which the interval is checked.
        int frame;
        std::vector<engine::Ref<engine::Node>> ribbons;
        // Copied at once, as the ribbons fall from here on and are gone by the time the starts are
        // checked.
        std::vector<Vec2> startedAt;
    };

    /// Schedules the scene's confetti routine as a reward does, noting every burst it makes.
    void scheduleConfetti(std::vector<Burst>& bursts, const int& frame) {
        // The routine keeps references to bursts and frame, so both must outlive the scheduling.
        // The caller raises frame before it runs one if the bursts are to carry the number of the
        // frame that made them.
        scene->schedule(
            [this, &bursts, &frame](float elapsed) {
                // Ribbons of earlier bursts are still falling when the next one comes, 30 frames
                // later, so the children already present are noted and left out below. The
                // pointers are only compared, and only within this call.
                std::vector<engine::Node*> before;
                for (const auto& c : scene->getChildren()) before.push_back(c.get());
                scene->createCaiDai(elapsed);
                // The reference holds only until the next burst grows the vector, so it must not
                // be kept past this call.
                Burst& b = bursts.emplace_back();
                b.frame = frame;
                for (const auto& c : scene->getChildren()) {
                    if (!isRibbon(*c) ||
                        std::find(before.begin(), before.end(), c.get()) != before.end())
                        continue;
                    b.ribbons.emplace_back(c.get());
                    b.startedAt.push_back(c->getPosition());
                }
            },
            effects::kConfettiInterval, effects::kConfettiKey);
    }
};

TEST_F(Effects, ConfettiFallsInSixBurstsOfTwentyOneRibbonsPerScheduling) {
    struct Case {
        const char* name;
        effects::ConfettiStyle style;
        float minX, maxX;
        bool turning;
    };
    const Case cases[] = {{"party", effects::kPartyConfetti, 200, 1598, false},
                          {"finale and dress-up", effects::kTurningConfetti, 0, 1918, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runCoinScene();
        // Set before anything is scheduled, so that the first burst already has the style under
        // test.
        scene->confetti = c.style;
        std::vector<Burst> bursts;
        int frame = 0;
        // Two schedulings, as two visits would make them: six bursts each, then nothing.
        for (int scheduling = 0; scheduling < 2; ++scheduling) {
            bursts.clear();
            const int from = frame;
            scheduleConfetti(bursts, frame);
            // The sixth burst comes at frame 180 and its ribbons fall for 120 more, so 300 frames
            // are just enough to see them all go.
            for (int f = 0; f < 300; ++f) {
                ++frame;
                frames(1);
                if (bursts.size() == 1 && frame == bursts[0].frame + 95) {
                    // Past 1.5 s after the first burst: the turns are done.
                    for (const auto& ribbon : bursts[0].ribbons) {
                        const float turned = ribbon->getRotation();
                        if (c.turning) {
                            EXPECT_GE(turned, 20);
                            EXPECT_LE(turned, 200);
                            EXPECT_FLOAT_EQ(std::fmod(turned, 20.f), 0);
                        } else {
                            EXPECT_EQ(turned, 0);
                        }
                    }
                }
            }
            ASSERT_EQ(bursts.size(), 6u);
            // The routine has to take itself off the schedule and set its count back to 0, or the
            // second scheduling would not get its own six bursts.
            EXPECT_FALSE(scene->isScheduled(effects::kConfettiKey));
            EXPECT_EQ(scene->confettiCount, 0);
            float lowest = 1e9f, highest = -1e9f;
            for (std::size_t k = 0; k < bursts.size(); ++k) {
                // The first scheduling bursts at frames 30 to 180; the second starts from 300 and
                // bursts at 330 to 480.
                EXPECT_EQ(bursts[k].frame, from + 30 * static_cast<int>(k + 1));
                ASSERT_EQ(bursts[k].ribbons.size(), 21u);
                for (const Vec2 at : bursts[k].startedAt) {
                    EXPECT_GE(at.x, c.minX);
                    EXPECT_LE(at.x, c.maxX);
                    EXPECT_FLOAT_EQ(std::fmod(at.x, 2.f), 0);
                    EXPECT_EQ(at.y, 1200);
                    lowest = std::min(lowest, at.x);
                    highest = std::max(highest, at.x);
                }
                // Each ribbon lands after 2 s and is gone then.
                for (const auto& ribbon : bursts[k].ribbons) EXPECT_FALSE(ribbon);
            }
            // The ribbons spread over the whole band.
            EXPECT_LT(lowest, c.minX + 100);
            EXPECT_GT(highest, c.maxX - 100);
        }
    }
}

TEST_F(Effects, RibbonsLandAtOneOfThreeHeightsAndThenGo) {
    std::vector<Burst> bursts;
    int frame = 0;
    scheduleConfetti(bursts, frame);
    frames(30);
    ASSERT_EQ(bursts.size(), 1u);
    const auto ribbons = bursts[0].ribbons;  // a copy: later bursts grow the list
    // A ribbon is gone in the frame that lands it, so its height is read before each frame and the
    // last one seen is kept.
    std::vector<float> lastY(ribbons.size());
    std::vector<int> goneAfter(ribbons.size(), 0);
    for (int f = 1; f <= 121; ++f) {
        for (std::size_t i = 0; i < ribbons.size(); ++i)
            if (ribbons[i]) lastY[i] = ribbons[i]->getPositionY();
        frames(1);
        for (std::size_t i = 0; i < ribbons.size(); ++i)
            if (!ribbons[i] && !goneAfter[i]) goneAfter[i] = f;
    }
    std::vector<float> landings;
    for (std::size_t i = 0; i < ribbons.size(); ++i) {
        SCOPED_TRACE("ribbon " + std::to_string(i + 1));
        // Gone with the frame that lands it, 2 s after it was made; seen last one step above.
        EXPECT_NEAR(goneAfter[i], 120, 1);
        // The limits 150 and 350 lie midway between the landing heights, far more than one frame's
        // fall from any of them. A ribbon bound for 450 falls (1200 - 450) / 120 = 6.25 a frame,
        // so it is last seen at about 456 and sorted to 450.
        const float landing = lastY[i] < 150 ? 50.f : (lastY[i] < 350 ? 250.f : 450.f);
        EXPECT_GT(lastY[i], landing);
        EXPECT_LE(lastY[i], landing + (1200 - landing) / 120 + 0.01f);
        landings.push_back(landing);
    }
    EXPECT_NE(std::find(landings.begin(), landings.end(), 50.f), landings.end());
    EXPECT_NE(std::find(landings.begin(), landings.end(), 450.f), landings.end());
}

TEST_F(Effects, ABurstLeavesTheTreeOnceItsLastParticleIsGone) {
    writeResource("Test/short.plist", testParticles(0.5));
    auto burst = effects::burst(*scene, {"Test/short.plist", {300, 200}, 2.f, 30.f, 0.25f});
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->getParent(), scene.get());
    EXPECT_EQ(burst->getPosition(), (Vec2{300, 200}));
    EXPECT_FLOAT_EQ(burst->getScale(), 2.f);
    EXPECT_FLOAT_EQ(burst->getRotation(), 30.f);
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.25f);
    // Half a second in, emission is over, but the particles made last have up to a quarter of a
    // second left, so the node must still be there.
    frames(30);
    ASSERT_TRUE(burst);
    EXPECT_GT(burst->getParticleCount(), 0u);
    frames(60);  // emission ended at 0.25 s; the last particle died by 0.75 s
    EXPECT_FALSE(burst);
}

TEST_F(Effects, ABurstEmitsForItsOwnTimeOrForTheFilesWhenAsked) {
    writeResource("Test/short.plist", testParticles(0.5));
    const struct {
        bool fileDuration;
        float emits;
    } cases[] = {{false, 0.25f}, {true, -1.f}};  // the file sets no end: it emits for ever
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileDuration);
        auto burst = effects::burst(
            *scene, {"Test/short.plist", {300, 200}, 1.f, 0.f, 0.25f, c.fileDuration});
        ASSERT_TRUE(burst);
        EXPECT_FLOAT_EQ(burst->getDuration(), c.emits);
    }
}

TEST_F(Effects, ABurstOfAMissingFileIsNothingAndSaysSo) {
    expectLogLine("particles: Test/none.plist: file not found");
    logged().clear();
    // Counted beforehand to show that a failed burst adds no empty node to the scene.
    const std::size_t children = scene->getChildrenCount();
    EXPECT_FALSE(effects::burst(*scene, {"Test/none.plist", {0, 0}}));
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_FALSE(logged().empty());
}

}  // namespace
