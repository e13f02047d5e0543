// After the wrapping: the fireworks and the flight into the cart, the drive to the box carousel,
// the carousel's drift and finger scrolling, choosing and buying a box, carrying the gift into
// the box, the return button, and leaving while timed steps are still pending.

#include <gtest/gtest.h>

#include <string>

#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "services/progress_keys.h"
#include "tests/game/levels/gifts/gift_shop_test.h"

namespace {

using GiftDelivery = GiftShopTest;

// Both cases trace the same two-leg flight to different spots: gift 1 is first set at (220, 420)
// in the cart at scale 0.7 and sinks to (320, 245) at 0.5, while gift 6 goes from (250, 440) to
// (320, 285). The positions are in the cart's own space, since the gift is already a child of
// carNode/car-1 when they are read.
TEST_F(GiftDelivery, TheLastConfirmFiresTheSalvoAndTheGiftRidesIntoTheCart) {
    const struct {
        int gift;
        engine::Vec2 approach;
        engine::Vec2 slot;
    } cases[] = {{1, {220, 420}, {320, 245}}, {6, {250, 440}, {320, 285}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gift);
        enterShop();
        startWrapping(c.gift);
        // The third part is placed by hand instead of through wrapUpTo(3), so that the sounds can
        // be cleared between the drop and the last confirm. The voice line counted below then
        // belongs to the confirm alone.
        wrapUpTo(2);
        placeOption(3, 1);
        forgetSounds();
        tapNode("sureBtn");
        EXPECT_EQ(shop()->currentStep(), 4);
        EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_gift_3.mp3"), 1);
        EXPECT_TRUE(need("salvoNode")->isVisible());
        EXPECT_FALSE(inputOn()) << "input is off during the fireworks";
        waitAfterRelease(2.0);
        EXPECT_TRUE(inputOn());
        EXPECT_FALSE(need("salvoNode")->isVisible());
        EXPECT_TRUE(need("skipBtn")->isVisible());
        EXPECT_FALSE(need("shadow")->isVisible());
        EXPECT_EQ(gift()->getParent(), shop()) << "lifted off the backdrop";
        EXPECT_EQ(need("packagingNode_3")->getPosition(), (engine::Vec2{300, 0}));
        // The waits are totals from the release of the confirm, not added to each other: the
        // flight starts at 2.3 and its first leg takes 0.8, so this looks at 3.1 seconds. The
        // position there is compared with a tolerance, the resting slot at 3.6 exactly.
        waitAfterRelease(2.3 + 0.8);
        EXPECT_EQ(gift()->getParent(), need("carNode/car-1"));
        EXPECT_NEAR(gift()->getPositionX(), c.approach.x, 0.01f);
        EXPECT_NEAR(gift()->getPositionY(), c.approach.y, 0.01f);
        EXPECT_NEAR(gift()->getScale(), 0.7f, 1e-4f);
        waitAfterRelease(3.6);
        EXPECT_EQ(gift()->getPosition(), c.slot);
        EXPECT_FLOAT_EQ(gift()->getScale(), 0.5f);
    }
}

TEST_F(GiftDelivery, TheCartDrivesOnAndTheCarouselSlidesInAndDrifts) {
    enterShop();
    startWrapping(2);
    wrapUpTo(3);
    seconds(3.7);
    expectPressFeedback("skipBtn", kDriveLook);
    forgetSounds();
    tapNode("skipBtn");
    EXPECT_FALSE(need("skipBtn")->isVisible());
    // More than one action means that the drive and the wheels run side by side. The count of 0
    // after two seconds shows that the endless-looking part was stopped as well.
    EXPECT_GT(need("carNode")->runningActionCount(), 1u) << "driving with turning wheels";
    waitAfterRelease(2.0);
    EXPECT_EQ(need("carNode")->getPositionX(), 2200);
    EXPECT_EQ(need("bg")->getPositionX(), 0);
    EXPECT_EQ(need("carNode")->runningActionCount(), 0u) << "the wheels stop";
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_gift_4.mp3"), 1);
    waitAfterRelease(2.4);
    EXPECT_EQ(need("viewNode/boxNode")->getPosition(), (engine::Vec2{0, 0}));
    const float y = need(entry(3))->getPositionY();
    frames(1);
    EXPECT_FLOAT_EQ(need(entry(3))->getPositionY(), y + 2) << "two units a frame";
    // The entry is set one frame short of the wrap: 834 + 2 = 836, which puts it at exactly
    // -604.5. Taking the 1440 band off instead would give -604, so the comparison tells the
    // drift's fixed restart from the finger's wrap by the band.
    need(entry(3))->setPositionY(834);
    frames(1);
    EXPECT_FLOAT_EQ(need(entry(3))->getPositionY(), -604.5f) << "836 wraps in the same frame";
}

// Under a finger an entry leaves the bottom and returns 1440 higher, which is six entries at 240
// each. -590 - 10 = -600 stays where it is, and the next 30 units give -630, which becomes 810.
TEST_F(GiftDelivery, AFingerScrollsTheCarouselAndWrapsItByTheBand) {
    enterShop();
    startWrapping(1);
    driveToCarousel();
    const engine::Vec2 start{1700, 400};
    touchDown(1, start.x, start.y);
    const float before = need(entry(1))->getPositionY();
    frames(3);
    EXPECT_FLOAT_EQ(need(entry(1))->getPositionY(), before) << "the drift pauses under a finger";
    // The entry can be placed by hand here because the held finger has stopped the drift, so it is
    // still at -590 when the move arrives.
    need(entry(1))->setPositionY(-590);
    touchMove(1, start.x, start.y - 10);
    const float afterFirst = need(entry(1))->getPositionY();
    EXPECT_FLOAT_EQ(afterFirst, -600);
    touchMove(1, start.x, start.y - 40);
    EXPECT_FLOAT_EQ(need(entry(1))->getPositionY(), -630 + 1440) << "-630 wraps to 810";
    touchUp(1, start.x, start.y - 40);
    frames(1);
    EXPECT_GT(need(entry(1))->getPositionY(), 810) << "the drift goes on after the lift";
    EXPECT_FALSE(store().contains("giftBox_id"));
}

// The limit lies between 4 and 5 units of travel. The touch itself already records currentBox_id
// and shrinks the entry, so both rounds see those; giftBox_id and the red frame need a real tap.
// The second round starts without giftBox_id because entering the shop removes the first round's
// choice.
TEST_F(GiftDelivery, ATapChoosesABoxAndAMoveOfFiveScrollsInstead) {
    const struct {
        float move;
        bool chosen;
    } cases[] = {{4, true}, {5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        enterShop();
        startWrapping(1);
        driveToCarousel();
        const engine::Vec2 at = centreOf(entry(2));
        touchDown(1, at.x, at.y);
        EXPECT_FLOAT_EQ(need(entry(2))->getScale(), 0.95f);
        touchMove(1, at.x, at.y + c.move);
        touchUp(1, at.x, at.y + c.move);
        EXPECT_FLOAT_EQ(need(entry(2))->getScale(), 1.0f);
        EXPECT_EQ(store().getInt("currentBox_id"), 2);
        EXPECT_EQ(store().contains("giftBox_id"), c.chosen);
        EXPECT_EQ(need(entry(2) + "/redK")->isVisible(), c.chosen);
    }
}

TEST_F(GiftDelivery, AScrollBegunBetweenEntriesTurnsTheNextTapIntoAScroll) {
    enterShop();
    startWrapping(1);
    driveToCarousel();
    // Box 2 low in the strip, box 3 above it, the others 240 apart around them.
    for (int n = 1; n <= 6; ++n)
        need(entry(n))->setPositionY(-604.5f + 240 * static_cast<float>((n + 2) % 6));
    // With the positions above, box 2 stands at 355.5 and box 3 at 595.5. The touch point is 10
    // above the top edge of box 2, and the assertion makes sure that it does not fall on box 3, as
    // a hit on an entry would test something else.
    const engine::Rect box = need(entry(2))->worldBoundingBox();
    const engine::Vec2 gap{box.center().x, box.maxY() + 10};
    ASSERT_FALSE(need(entry(3))->worldBoundingBox().containsPoint(gap));
    touchDown(1, gap.x, gap.y);
    touchMove(1, gap.x + 10, gap.y);
    touchUp(1, gap.x + 10, gap.y);
    tapNode(entry(2));
    EXPECT_FALSE(store().contains("giftBox_id")) << "the tap only ends the scroll";
    tapNode(entry(2));
    EXPECT_EQ(store().getInt("giftBox_id"), 2) << "the following tap chooses";
}

TEST_F(GiftDelivery, ChoosingABoxDropsItOntoTheTableAndAnotherChoiceSwapsIt) {
    enterShop();
    startWrapping(1);
    driveToCarousel();
    forgetSounds();
    tapNode(entry(1));
    EXPECT_EQ(store().getInt("giftBox_id"), 1);
    EXPECT_TRUE(need(bigBox(1))->isVisible());
    EXPECT_TRUE(need("panel_")->isVisible());
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_gift_5.mp3"), 1);
    // The cover stays up while the box drops, so the second choice has to wait for this moment.
    waitAfterRelease(0.5);
    EXPECT_EQ(need(bigBox(1))->getPosition(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(need("panel_")->isVisible());
    tapNode(entry(2));
    EXPECT_FALSE(need(bigBox(1))->isVisible());
    EXPECT_FALSE(need(entry(1) + "/redK")->isVisible());
    EXPECT_TRUE(need(entry(2) + "/redK")->isVisible());
    EXPECT_EQ(store().getInt("giftBox_id"), 2);
    // Reading soundLines() also empties the log. The line counted once at the first choice is
    // therefore gone, and 0 here covers only what was heard since.
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_gift_5.mp3"), 0)
        << "only the first choice speaks";
}

TEST_F(GiftDelivery, ALockedBoxIsBoughtAndTheDriftPausesMeanwhile) {
    enterShop(5);
    startWrapping(1);
    driveToCarousel();
    // Box 4 in the middle of the strip, the others 240 apart around it.
    for (int n = 1; n <= 6; ++n)
        need(entry(n))->setPositionY(-604.5f + 240 * static_cast<float>(n % 6));
    // Box 4 now stands at -604.5 + 240 * 4 = 355.5, inside the visible strip, where the tap can
    // reach it. The five coins from the start pay for it exactly.
    tapNode(entry(4));
    EXPECT_TRUE(owns("isLockGiftBox_", 4));
    EXPECT_FALSE(store().contains("giftBox_id")) << "bought, not chosen";
    expectCounterShows(0);
    const float y = need(entry(4))->getPositionY();
    // At two units a frame, 30 frames of drift would move the entry by 60, so an unchanged height
    // cannot be a rounding matter.
    frames(30);
    EXPECT_FLOAT_EQ(need(entry(4))->getPositionY(), y) << "the carousel stands still";
    waitForSpendAnimation();
    frames(1);
    EXPECT_GT(need(entry(4))->getPositionY(), y) << "and drifts on after the unlock";
    expectLockLook(entry(4), false);
}

// The drop is tried twice: with the cart still in the shop and no box chosen, then at the carousel
// with box 1 on the table but missed. The same (330, 190) holds both times because it is measured
// inside the cart, wherever the cart has driven.
TEST_F(GiftDelivery, TheGiftLetGoAnywhereButOverTheBoxGoesBackIntoTheCart) {
    enterShop();
    startWrapping(4);
    wrapUpTo(3);
    seconds(3.7);
    // Before the cart has left, with no box chosen.
    drag(handleAt(), {800, 600});
    EXPECT_EQ(gift()->getParent(), need("carNode/car-1"));
    EXPECT_EQ(gift()->getPosition(), (engine::Vec2{330, 190}));
    tapNode("skipBtn");
    seconds(2.5);
    tapNode(entry(1));
    // The wait covers the half second in which the box drops and the cover is up; a drag begun
    // earlier would not meet the finished table.
    seconds(0.6);
    drag(handleAt(), {300, 800});
    EXPECT_EQ(gift()->getParent(), need("carNode/car-1"));
    EXPECT_EQ(gift()->getPosition(), (engine::Vec2{330, 190}));
}

TEST_F(GiftDelivery, TheGiftCarriedIntoItsBoxClosesTheLidAndGoesToTheFinale) {
    // The dress the finale puts on the child, as the hub's first visit writes it.
    for (const char* worn : {"currentHeadwear_id", "currentHair_id", "currentCloth_id"})
        store().setInt(worn, 1);
    enterShop();
    startWrapping(2);
    driveToCarousel();
    tapNode(entry(1));
    seconds(0.6);
    const engine::Vec2 box = centreOf(bigBox(1) + "/img");
    drag(handleAt(), box);
    EXPECT_FALSE(inputOn()) << "input is off while the gift goes in";
    EXPECT_EQ(gift()->getParent(), need(bigBox(1) + "/1"));
    waitAfterRelease(0.6);
    EXPECT_EQ(gift()->getPosition(), (engine::Vec2{145, 145}));
    EXPECT_FLOAT_EQ(gift()->getScale(), 0.4f);
    // Cleared at 0.6 seconds, so the star sound counted later must fall between the gift settling
    // and 1.7 seconds, around the closing of the lid.
    forgetSounds();
    waitAfterRelease(0.7 + 0.7);
    EXPECT_EQ(need(bigBox(1) + "/3")->getPosition(), (engine::Vec2{960, 518}));
    EXPECT_FLOAT_EQ(need(bigBox(1) + "/3")->getRotation(), 0);
    waitAfterRelease(1.7);
    EXPECT_EQ(count(soundLines(), "effect Music/Sound/sound_star.wav"), 1);
    // This handle does not keep the gift alive; it turns false once the node is destroyed. It has
    // to be taken now, because gift() gives null as soon as the shown scene is no longer the shop.
    // Finding it still set in the finale proves that the same node was handed over.
    engine::Ref<engine::Node> wrapped(gift());
    waitAfterRelease(3.2);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(store().getInt("gift_id"), 2);
    EXPECT_EQ(store().getInt("giftBox_id"), 1);
    frames(1);
    EXPECT_EQ(shownClass(), "GameOver") << "the finale follows at once";
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->getParent(), findNode("redBg/boxNode/box_1")) << "with the gift in its box";
}

TEST_F(GiftDelivery, ReturningToTheHubStopsTheMusicAndCreditsNothing) {
    store().setBool(keys::isFirstPlay, true);  // the hub keeps the total as it is
    enterShop(12);
    startWrapping(1);
    wrapUpTo(1);
    expectPressFeedback("returnBtn", kReturnPress);
    forgetSounds();
    tapNode("returnBtn");
    // The lines are read once and kept, since reading empties the log and four checks compare
    // places in the same list. The required order is stopEffects, stopMusic, then the button
    // sound, with the hub's music after the stop.
    const auto heard = soundLines();
    const int stop = indexOf(heard, "stopMusic");
    EXPECT_GE(stop, 0);
    EXPECT_LT(stop, indexOf(heard, "music Music/bgm_home.mp3")) << "stopped before the hub's";
    EXPECT_EQ(count(heard, kButtonSound), 1);
    EXPECT_LT(indexOf(heard, "stopEffects"), stop);
    EXPECT_LT(stop, indexOf(heard, kButtonSound)) << "the music stops before the button sounds";
    expectTiledFadeTo("MainInterface");
    EXPECT_EQ(coins(), 12);
}

TEST_F(GiftDelivery, TheReturnButtonIsDeafWhileTheFireworksFly) {
    enterShop();
    startWrapping(1);
    // wrapUpTo does not wait after the third confirm, so the tap on the return button falls at the
    // very start of the two seconds without input.
    wrapUpTo(3);
    tapNode("returnBtn");
    seconds(1.0);
    EXPECT_EQ(shownClass(), "GiveGifts");
}

TEST_F(GiftDelivery, LeavingWhileTimedStepsArePendingEndsThemWithTheLevel) {
    const struct {
        const char* when;
        int reach;  // 3: during the fireworks; 4: while the cart drives
    } cases[] = {{"fireworks", 3}, {"drive", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        enterShop();
        startWrapping(1);
        wrapUpTo(3);
        if (c.reach == 4) {
            seconds(3.7);
            tapNode("skipBtn");
            seconds(0.5);
        } else {
            seconds(0.5);
        }
        engine::Ref<engine::Node> wrapped(gift());
        // Replacing the scene leaves half a second into the fireworks or the drive. In the first
        // case input is still off, and the step that would turn it on again belongs to the level
        // being left. Five seconds outlast the steps that were pending.
        runScene(engine::Scene::create());
        seconds(5);
        EXPECT_TRUE(inputOn()) << "a pause of the level never outlives it";
        EXPECT_FALSE(wrapped) << "the gift went with its level";
    }
}

TEST_F(GiftDelivery, ASceneFileWithoutABigBoxIsToldOnceAndTheBoxTapHarmsNothing) {
    shadowWithoutNode(GiveGifts::kSceneFile, "boxNode/box_2");
    expectLogLine("missing node \"boxNode/box_2\" in Scene/GiveGifts.csb");
    enterShop();
    startWrapping(1);
    driveToCarousel();
    tapNode(entry(2));
    seconds(1.0);
    EXPECT_EQ(store().getInt("giftBox_id"), 2);
    EXPECT_TRUE(need(entry(2) + "/redK")->isVisible());
    // The missing box is put away again when box 1 (owned) is chosen, once the carousel
    // brings it into sight.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        // Entry 1 may be out of sight at first. A full round takes 1440 / 2 = 720 frames, so the
        // limit of 1200 frames is enough for it to come by.
        const float y = need(entry(1))->worldBoundingBox().center().y;
        if (y > 100 && y < 700) break;
        frames(1);
    }
    tapNode(entry(1));
    seconds(1.0);
    EXPECT_TRUE(need(bigBox(1))->isVisible());
    // The count runs over the whole log, so it covers the set-up, the tap on box 2 and the later
    // choice of box 1. A second message from any of them would make it 2.
    int lines = 0;
    for (const auto& line : logged().lines())
        lines += line.text().find("box_2") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1) << logged().joined();
}

}  // namespace
