// Opening the envelope: the card slides out, sails to the middle of the screen, squashes, and
// shines in the light show; 5.8 s after the touch the lights go out and the reward starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particle/particle_system.h"
#include "tests/game/finale/finale_test.h"

using engine::Node;
using engine::Vec2;

namespace {

// Running to one frame before a time and then calling `frames(1)` lands on the change itself, so a
// check on each side pins it to a single frame.
constexpr double kFrame = 1.0 / 60;

class CardShow : public FinaleTest {};

TEST_F(CardShow, TheCardSlidesOutSailsToTheMiddleAndShinesBeforeTheReward) {
    enterWithCard(3, 2);
    Node* envelope = need("envelope_3");
    Node* open = need("envelope_3/1");
    Node* flap = need("envelope_3/3");
    ASSERT_TRUE(envelope && open && flap);
    // Drops the sounds of the entrance, so that the count below sees only what the tap sets off.
    forgetSounds();
    const std::uint64_t touched = openTheEnvelope();
    Node* card = finale()->present().get();
    ASSERT_TRUE(card);

    EXPECT_FALSE(need("returnBtn")->isVisible());
    EXPECT_TRUE(open->isVisible());
    EXPECT_FALSE(flap->isVisible());
    EXPECT_EQ(count(soundLines(), kTouchSound), 1);

    runUntil(touched, 0.5);
    EXPECT_EQ(card->getParent(), open);
    EXPECT_EQ(card->getPosition(), (Vec2{470, 880}));
    // Taken while the card still hangs in the envelope, where its position is in the envelope's
    // coordinates; once it belongs to the scene, this world point is what its position can be
    // compared with.
    const Vec2 outOfEnvelope = open->nodeToWorld(card->getPosition());
    runUntil(touched, 0.6 - kFrame);
    EXPECT_EQ(card->getParent(), open);
    frames(1);
    ASSERT_EQ(card->getParent(), finale()) << "the card leaves the envelope for the scene";
    // At scale 0.3 where it left the envelope, at most one frame into its flight.
    EXPECT_NEAR(card->getScaleX(), 0.3f, 0.011f);
    // The flight has 48 frames, from 0.6 s to 1.4 s. Growing evenly from 0.3 to 0.8 adds about
    // 0.0104 a frame, just inside the 0.011 allowed above; the 20 units likewise leave room for
    // one frame of travel.
    EXPECT_NEAR(card->getPositionX(), outOfEnvelope.x, 20);
    EXPECT_NEAR(card->getPositionY(), outOfEnvelope.y, 20);
    EXPECT_FALSE(envelope->isVisible());

    runUntil(touched, 1.4);
    EXPECT_EQ(card->getPosition(), (Vec2{960, 450}));
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.8f);
    runUntil(touched, 1.6);
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.77f);

    Node* shadow = need("shadow");
    Node* light = need("cardNode/light_1");
    Node* thorn = need("cardNode/lightThorn");
    ASSERT_TRUE(shadow && light && thorn);
    runUntil(touched, 1.8 - kFrame);
    EXPECT_FALSE(shadow->isVisible());
    // Cleared just before the frame under test, so a sound that plays earlier is not counted and
    // fails the checks below.
    forgetSounds();
    frames(1);
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.8f);
    const std::vector<std::string> heard = soundLines();
    EXPECT_EQ(count(heard, "voice Music/Voice/English/voice_card_7.mp3"), 1);
    EXPECT_EQ(count(heard, "effect Music/Sound/sound_blink.wav"), 1);
    EXPECT_EQ(count(heard, "effect Music/Sound/sound_star.wav"), 1);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_TRUE(light->isVisible());
    EXPECT_TRUE(thorn->isVisible());
    const std::vector<Node*> halo = burstsOf(*shadow, "Image/Particle/star_halo.plist");
    ASSERT_EQ(halo.size(), 1u);
    EXPECT_EQ(halo[0]->getPosition(), (Vec2{960, 450}));
    EXPECT_FLOAT_EQ(halo[0]->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ParticleSystem*>(halo[0])->getDuration(), 3.5f);
    // Baseline at 1.8 s. Turning 200 degrees by 5.8 s is 50 a second, about 0.83 a frame, so the
    // tolerance of 1 covers a single frame.
    const float thornFrom = thorn->getRotation();

    runUntil(touched, 5.8 - kFrame);
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(finale()->reward().isStarted());
    frames(1);
    EXPECT_NEAR(thorn->getRotation() - thornFrom, 200.f, 1.f)
        << "the rays turn by 200 degrees in 4 s";
    for (Node* off : {shadow, light, thorn, card}) EXPECT_FALSE(off->isVisible());
    EXPECT_TRUE(finale()->reward().isStarted());
}

}  // namespace
