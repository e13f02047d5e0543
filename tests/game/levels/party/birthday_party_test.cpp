// The party's set-up and opening, the cake's five panels, and leaving by the return button.

#include <string>
#include <vector>

#include "engine/node/sprite.h"
#include "engine/ui/button.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "tests/game/levels/party/party_test.h"

namespace {

using engine::Vec2;

class PartySetUp : public PartyTest {};

TEST_F(PartySetUp, CreationResetsTheVisitAndKeepsWhatWasBought) {
    // What an earlier visit may have left behind.
    store().setInt(keys::reckonByTime, 14);
    // The two coin counters start from values other than the expected ones, so 0 and 5 below can
    // only come from the set-up.
    store().setInt(keys::goldCoinsGetNum, 3);
    store().setInt(keys::goldCoinsOverplusNum, 1);
    store().setInt(keys::wallpaperId, 2);
    store().setInt(keys::cakeUpId, 3);
    store().setInt(keys::dijige, 1);
    store().setBool(keys::item(keys::isLockFoodLocation, 2), true);
    own(keys::isLockFood, 5);
    own(keys::isLockPlate, 2);
    setCoins(12);
    enterParty();

    // The default of -1 tells a stored zero from a missing key: these counters are rewritten,
    // while the choices below are erased.
    EXPECT_EQ(store().getInt(keys::reckonByTime, -1), 0);
    EXPECT_EQ(store().getInt(keys::goldCoinsGetNum, -1), 0);
    EXPECT_EQ(store().getInt(keys::goldCoinsOverplusNum, -1), 5);
    for (const char* key :
         {keys::wallpaperId, keys::balloonId, keys::foodId, keys::dijige, keys::cakeUpId})
        EXPECT_FALSE(store().contains(key)) << key;
    // Here the default is true, so a missing key fails too. Location 2 was set to true above and
    // has to be put back to false.
    for (int j = 1; j <= 4; ++j)
        EXPECT_FALSE(store().getBool(keys::item(keys::isLockFoodLocation, j), true)) << j;
    expectCounterShows(12);

    // The table mixes what is free from the start with the two purchases made above, plate 2 and
    // dish 5. Their neighbours, plate 3 and dishes 4 and 6, stay locked, which shows that a
    // purchase opens only its own entry.
    const struct {
        std::string path;
        bool locked;
    } looks[] = {
        {cakeButton(1, 1), false},
        {cakeButton(1, 2), false},
        {cakeButton(1, 3), true},
        {cakeButton(2, 1), false},
        {cakeButton(2, 2), true},
        {cakeButton(5, 1), false},
        {cakeButton(5, 3), true},
        {"wallpaperNode/scroll/panel/spr_1", false},
        {"wallpaperNode/scroll/panel/spr_2", true},
        {"balloonNode/scroll/panel/spr_1", false},
        {"balloonNode/scroll/panel/spr_3", true},
        {dish(1), false},
        {dish(3), false},
        {dish(4), true},
        {dish(5), false},
        {dish(6), true},
    };
    for (const auto& look : looks) expectLockLook(look.path, look.locked);

    for (const char* hidden :
         {"cover_layer", "makeCake/sure_btn", "figure/dt", "figure/blow", "effectNode/wallpaper_1",
          "effectNode/balloon_3", "layNode/wallpaper", "layNode/balloon", "layNode/foodLocation_4",
          "layNode/food_1", "salvoNode", "wallpaperNode/scroll/panel/spr_2/1"})
        EXPECT_FALSE(need(hidden)->isVisible()) << hidden;
    // Child 1 of the second entry is visible in the balloon strip but hidden in the wallpaper
    // strip, so the two strips cannot share one rule for it.
    EXPECT_TRUE(need("balloonNode/scroll/panel/spr_2/1")->isVisible());
    EXPECT_FALSE(touchable("wallpaperNode/scroll"));
    EXPECT_FALSE(touchable("foodNode/scroll"));
    // The tag equals the option's number within its own panel, counted from 1.
    EXPECT_EQ(need(cakeButton(3, 2))->getTag(), 2);
    EXPECT_EQ(need(dish(6))->getTag(), 6);
    EXPECT_EQ(party()->getCakeStep(), 1);
    EXPECT_EQ(party()->getRoomStep(), 1);
}

TEST_F(PartySetUp, TheOpeningSpeaksAtHalfASecondAndBringsThePlatePanelAtFivePointTwo) {
    enterParty();
    // The scene's steps count from its first frame.
    const std::uint64_t start = director().getFrameCount() + 1;
    std::vector<std::string> heard = soundLines();
    EXPECT_GE(indexOf(heard, "music Music/bgm_game.mp3"), 0);

    const std::string first = "voice Music/Voice/English/voice_party_1.mp3";
    // At 60 frames a second the line is due on frame 30. The run stops one frame before, finds
    // nothing, and one more frame has to bring it, so a step that is early or late by a single
    // frame is caught.
    runUntil(start, 0.5 - 1.0 / 60);
    EXPECT_EQ(count(soundLines(), first), 0);
    frames(1);
    EXPECT_EQ(count(soundLines(), first), 1);

    const std::string second = "voice Music/Voice/English/voice_party_2.mp3";
    runUntil(start, 5.2 - 1.0 / 60);
    EXPECT_EQ(count(soundLines(), second), 0);
    EXPECT_FLOAT_EQ(need("makeCake/bg_1")->getPositionX(), 2100);
    frames(1);
    EXPECT_EQ(count(soundLines(), second), 1);
    // The panel slides from 2100 to 1760 in half a second, 5.2 to 5.7, and one frame is added so
    // that the move has ended. The second panel has to stay parked at 2100.
    runUntil(start, 5.7 + 1.0 / 60);
    EXPECT_EQ(need("makeCake/bg_1")->getPosition(), (Vec2{1760, 520}));
    EXPECT_FLOAT_EQ(need("makeCake/bg_2")->getPositionX(), 2100);
}

TEST_F(PartySetUp, LeavingDuringTheCakeStopsItsStepsAndAComebackStartsAtThePlate) {
    enterParty();
    waitForPlatePanel();
    tapNode(cakeButton(1, 1));
    seconds(0.5);  // the choice's cover
    tapNode("btnNode/returnBtn");
    const std::vector<std::string> heard = soundLines();
    EXPECT_LT(indexOf(heard, "stopMusic"), indexOf(heard, kButtonSound));
    expectTiledFadeTo("MainInterface");
    seconds(6);  // the party's pending steps (the cover's end, the blink) died with it
    EXPECT_EQ(shownClass(), "MainInterface");

    // The second visit uses the same store, in which a plate was chosen before leaving. It has to
    // begin at step 1 with the plate layer hidden all the same.
    enterParty();
    EXPECT_EQ(party()->getCakeStep(), 1);
    EXPECT_FALSE(need("birthdayCake/cake/1")->isVisible());
    waitForPlatePanel();
    EXPECT_FLOAT_EQ(need("makeCake/bg_1")->getPositionX(), 1760);
}

class CakeAssembly : public PartyTest {
protected:
    // The result is null when the node is not a sprite, so a test asserts it before using the
    // layer.
    engine::Sprite* layer(const char* name) const {
        return dynamic_cast<engine::Sprite*>(need(std::string("birthdayCake/cake/") + name));
    }
};

TEST_F(CakeAssembly, AChoiceDropsItsLayerAndAnotherChoiceTakesItsPlace) {
    // Plates 2 and 3 are locked on a fresh install, and a tap on a locked one would buy it or be
    // refused.
    own(keys::isLockPlate, 2);
    own(keys::isLockPlate, 3);
    enterParty();
    waitForPlatePanel();

    tapNode(cakeButton(1, 2));
    ASSERT_TRUE(layer("1"));
    EXPECT_TRUE(layer("1")->isVisible());
    EXPECT_EQ(pictureOf("birthdayCake/cake/1"), "Image/BirthdayParth/cake/plate_2.png");
    EXPECT_TRUE(need(cakeButton(1, 2) + "/redK")->isVisible());
    EXPECT_FALSE(touchable(cakeButton(1, 2)));
    EXPECT_TRUE(need("makeCake/sure_btn")->isVisible());
    EXPECT_TRUE(coverUp());
    waitAfterRelease(0.4);
    // The layer lands 0.4 seconds after the tap, while the cover stays until 0.5, so no second
    // choice can be made during the fall.
    EXPECT_EQ(layer("1")->getPosition(), (Vec2{0, 295}));
    waitAfterRelease(0.5);
    EXPECT_FALSE(coverUp());

    tapNode(cakeButton(1, 3));
    // The same layer node is used again: it gets the new picture and starts once more from above
    // 1600, and no second plate is added.
    EXPECT_EQ(pictureOf("birthdayCake/cake/1"), "Image/BirthdayParth/cake/plate_3.png");
    EXPECT_GT(layer("1")->getPositionY(), 1600) << "falls again from the top";
    EXPECT_TRUE(touchable(cakeButton(1, 2)));
    EXPECT_FALSE(need(cakeButton(1, 2) + "/redK")->isVisible());
    EXPECT_TRUE(need(cakeButton(1, 3) + "/redK")->isVisible());
    EXPECT_EQ(party()->getCakeStep(), 1) << "only the confirm moves on";
}

TEST_F(CakeAssembly, TheDecorationSitsLowerOnTheThirdTop) {
    // The last top chosen decides, not the first: tops 3 then 1 give 560, tops 1 then 3 give 545.
    // The third top puts the decoration 15 lower.
    const struct {
        std::vector<int> tops;  // the tops chosen, in order
        float lands;
    } cases[] = {{{1}, 560}, {{2}, 560}, {{3}, 545}, {{3, 1}, 560}, {{1, 3}, 545}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tops.back());
        for (int n = 2; n <= 3; ++n) own(keys::isLockCakeUp, n);
        enterParty();
        waitForPlatePanel();
        chooseAndConfirm(1);
        chooseAndConfirm(2);
        // The third step is played by hand because several tops may be tapped before the one
        // confirm. The 0.6 seconds let the cover of each choice go down, or the next tap would be
        // lost.
        for (int top : c.tops) {
            tapNode(cakeButton(3, top));
            seconds(0.6);
        }
        EXPECT_EQ(store().getInt(keys::cakeUpId), c.tops.back());
        tapNode("makeCake/sure_btn");
        // The praise takes 3 seconds before the fourth panel starts to slide in, and its buttons
        // are in place only after the slide.
        seconds(3.0 + kSlide);
        tapNode(cakeButton(4, 1));
        seconds(0.2 + 0.25 + 0.05);
        EXPECT_EQ(layer("4")->getPosition(), (Vec2{0, c.lands}));
        EXPECT_EQ(layer("4")->getScaleX(), 1.f) << "the squash is over";
    }
}

TEST_F(CakeAssembly, EachConfirmPraisesParksThePanelAndBringsTheNextOneInTime) {
    enterParty();
    waitForPlatePanel();
    const char* nextVoices[] = {"voice_party_3", "voice_party_4", "voice_party_5", "voice_party_7",
                                "voice_party_8"};
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        // The first option of each panel is used because it needs no purchase.
        tapNode(cakeButton(step, 1));
        seconds(0.6);
        // The sounds of the choice are dropped here so that the order check below sees only those
        // of the confirm.
        forgetSounds();
        tapNode("makeCake/sure_btn");
        const std::vector<std::string> heard = soundLines();
        EXPECT_LT(indexOf(heard, kButtonSound),
                  indexOf(heard, "effect Music/Sound/sound_star.wav"));
        EXPECT_FALSE(need("makeCake/sure_btn")->isVisible());
        EXPECT_FALSE(need(numbered("makeCake/bg_", step))->isVisible());
        EXPECT_FLOAT_EQ(need(numbered("makeCake/bg_", step))->getPositionX(), 2100);
        // The step stops at 5: the last confirm leads out of the cake and not to a sixth panel.
        EXPECT_EQ(party()->getCakeStep(), step < 5 ? step + 1 : 5);

        // The wait differs by step, and the fifth takes one second more. Checking one frame before
        // the end and then at the end pins the voice to a single frame.
        const double wait = kConfirmWaits[step - 1] + (step == 5 ? 1.0 : 0.0);
        const std::string voice =
            std::string("voice Music/Voice/English/") + nextVoices[step - 1] + ".mp3";
        waitAfterRelease(wait - 1.0 / 60);
        EXPECT_EQ(count(soundLines(), voice), 0);
        waitAfterRelease(wait);
        EXPECT_EQ(count(soundLines(), voice), 1);
        waitAfterRelease(wait + kSlide + 1.0 / 60);
        if (step < 5) {
            EXPECT_FLOAT_EQ(need(numbered("makeCake/bg_", step + 1))->getPositionX(), 1760);
        }
    }
    // After the fifth confirm the cake has moved aside to -450 and the wallpaper strip has come in
    // where a next panel would have been.
    EXPECT_FLOAT_EQ(need("birthdayCake/cake")->getPositionX(), -450);
    EXPECT_EQ(need("wallpaperNode")->getPosition(), (Vec2{194.5f, 30}));
}

TEST_F(CakeAssembly, ALockedOptionIsBoughtButNotChosen) {
    // The order of the totals matters, as both rounds share one store. With 4 coins nothing is
    // bought, so plate 3 is still locked for the round with 5; the other way round it would
    // already be owned.
    for (int total : {4, 5}) {
        SCOPED_TRACE(total);
        setCoins(total);
        enterParty();
        waitForPlatePanel();
        forgetSounds();
        tapNode(cakeButton(1, 3));
        EXPECT_FALSE(need("birthdayCake/cake/1")->isVisible());
        EXPECT_FALSE(need("makeCake/sure_btn")->isVisible());
        if (total < kPrice) {
            expectNotEnoughVoice();
            EXPECT_FALSE(owns(keys::isLockPlate, 3));
            expectCounterShows(4);
            expectLockLook(cakeButton(1, 3), true);
            continue;
        }
        EXPECT_TRUE(owns(keys::isLockPlate, 3));
        expectCounterShows(0);
        EXPECT_TRUE(coverUp());
        waitForSpendAnimation();
        EXPECT_FALSE(coverUp());
        expectLockLook(cakeButton(1, 3), false);
        EXPECT_FALSE(need(cakeButton(1, 3) + "/redK")->isVisible());
        // Only now, with the cover down and the lock gone, does a tap choose the plate. The
        // purchase itself left both the cake and the confirm button hidden.
        tapNode(cakeButton(1, 3));
        EXPECT_EQ(pictureOf("birthdayCake/cake/1"), "Image/BirthdayParth/cake/plate_3.png");
    }
}

}  // namespace
