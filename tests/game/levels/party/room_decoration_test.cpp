// The room: the wallpaper and balloon drags with their tap tolerance, the overlap tints, the
// dish conveyor and the table spots.

#include <string>

#include "app/host_events.h"
#include "engine/base/types.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "tests/game/levels/party/party_test.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// Plays the room phase with simulated fingers: dragging a wallpaper onto the wall, buying locked
// options by tapping, and carrying dishes from a moving conveyor to four table spots. Each test
// walks through the earlier phases first, since a panel takes touches once its step is reached.
// The checks read three things: the room step, the nodes of the scene and the store, which holds
// coins, ownership and filled spots. A piece is a child of its option that is lifted out while
// carried and must be back in place, at its own scale, whichever way the drag ends.
constexpr Color3B kWhite{255, 255, 255};
// The tint of the wallpaper target while the carried piece is over it.
constexpr Color3B kRed{255, 0, 0};
// The tint of a table spot while a dish is over it.
constexpr Color3B kYellow{255, 255, 0};

class RoomDecoration : public PartyTest {
protected:
    // Gives the path of option n in the panel. Under it, "/wallpaper" is the picture seen in the
    // panel and "/1" the piece that is carried, so a drag hides the first and a failed drop shows
    // it again.
    static std::string wallpaperOption(int n) {
        return numbered("wallpaperNode/scroll/panel/spr_", n);
    }
};

TEST_F(RoomDecoration, AWallpaperDraggedOntoItsTargetDecoratesTheRoomAndBringsTheBalloons) {
    enterParty();
    buildCake();
    const Vec2 from = kRoomOption1;
    touchDown(1, from.x, from.y);
    EXPECT_TRUE(need("layNode/wallpaper")->isVisible()) << "an owned option shows its target";
    // This point is clear of both the panel and the target: the option's own picture is gone, yet
    // the target stays white until the piece reaches it.
    touchMove(1, 1100, 300);
    EXPECT_FALSE(need(wallpaperOption(1) + "/wallpaper")->isVisible());
    EXPECT_EQ(need("layNode/wallpaper")->getColor(), kWhite);
    touchMove(1, kWallpaperTarget.x, kWallpaperTarget.y);
    EXPECT_EQ(need("layNode/wallpaper")->getColor(), kRed);
    forgetSounds();
    touchUp(1, kWallpaperTarget.x, kWallpaperTarget.y);

    EXPECT_TRUE(need("effectNode/wallpaper_1")->isVisible());
    EXPECT_FALSE(need("layNode/wallpaper")->isVisible());
    EXPECT_EQ(party()->getRoomStep(), 2);
    EXPECT_FALSE(need("wallpaperNode")->isVisible());
    EXPECT_EQ(need("wallpaperNode")->getPosition(), (Vec2{194.5f, -400}));
    // A placed wallpaper is a separate node under effectNode. The carried piece itself returns to
    // its option, hidden, with its position and scale restored.
    engine::Node* piece = need(wallpaperOption(1) + "/1");
    ASSERT_TRUE(piece);
    EXPECT_FALSE(piece->isVisible());
    EXPECT_EQ(piece->getPosition(), (Vec2{188, 146}));
    EXPECT_FLOAT_EQ(piece->getScale(), 0.45f);
    EXPECT_EQ(count(soundLines(), "effect Music/Sound/sound_star.wav"), 1);

    waitAfterRelease(2.5);
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_party_9.mp3"), 1);
    // The balloon panel starts to slide at 2.5 s and needs 0.5 s; the extra frame lets the slide's
    // last step run.
    waitAfterRelease(3.0 + 1.0 / 60);
    EXPECT_EQ(need("balloonNode")->getPosition(), (Vec2{194.5f, 30}));
}

TEST_F(RoomDecoration, APieceReleasedAwayFromItsTargetGoesBack) {
    enterParty();
    buildCake();
    drag(kRoomOption1, {1000, 800}, 8);
    EXPECT_EQ(party()->getRoomStep(), 1);
    EXPECT_FALSE(need("effectNode/wallpaper_1")->isVisible());
    EXPECT_TRUE(need(wallpaperOption(1) + "/wallpaper")->isVisible());
    EXPECT_FALSE(need(wallpaperOption(1) + "/1")->isVisible());
    EXPECT_FALSE(need("layNode/wallpaper")->isVisible());
    // The scale is checked too, so a release that leaves the option at a pressed size fails here.
    EXPECT_FLOAT_EQ(need(wallpaperOption(1))->getScale(), 1.f);

    // The panel takes the next touch: the drag ended cleanly.
    drag(kRoomOption1, kWallpaperTarget, 8);
    EXPECT_EQ(party()->getRoomStep(), 2);
}

TEST_F(RoomDecoration, AWallpaperCarriedWhenTheExitWindowOpensIsNotPlacedUnderIt) {
    enterParty();
    buildCake();
    touchDown(1, kRoomOption1.x, kRoomOption1.y);
    touchMove(1, 1100, 300);
    // The back key opens the window in the middle of the drag. From then on the carried piece may
    // not be placed, even though the finger goes on to the target and lifts there.
    onHostBackKey();
    frames(1);
    ASSERT_TRUE(findNode("KeepOut")) << "the window is open";
    forgetSounds();
    touchMove(1, kWallpaperTarget.x, kWallpaperTarget.y);
    touchUp(1, kWallpaperTarget.x, kWallpaperTarget.y);
    EXPECT_EQ(party()->getRoomStep(), 1);
    EXPECT_FALSE(need("effectNode/wallpaper_1")->isVisible());
    EXPECT_TRUE(need(wallpaperOption(1) + "/wallpaper")->isVisible()) << "back in its panel";
    EXPECT_EQ(count(soundLines(), "effect Music/Sound/sound_star.wav"), 0);

    // The second press closes the window again. The same drag must then succeed, which it could
    // not if the interrupted one still held the panel.
    onHostBackKey();
    frames(1);
    drag(kRoomOption1, kWallpaperTarget, 8);
    EXPECT_EQ(party()->getRoomStep(), 2) << "the panel takes the next touch";
}

// The tolerance is taken on each axis by itself and is strict: (4, 4) is about 5.7 units away and
// still buys, while a slip of exactly 5 along one axis does not.
TEST_F(RoomDecoration, ATouchThatStaysWithinFiveUnitsIsATapAndBuys) {
    const struct {
        float dx, dy;
        bool bought;
    } cases[] = {{0, 0, true}, {4, 4, true}, {-4.9f, 0, true}, {5, 0, false}, {0, -5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // False means not owned, whatever the key's name suggests. It is written on each pass
        // because a purchase in the row before would still be in the store.
        store().setBool(keys::item(keys::isLockWallpaper, 2), false);
        setCoins(30);
        enterParty();
        buildCake();
        const Vec2 at = centreOf(wallpaperOption(2));
        touchDown(1, at.x, at.y);
        EXPECT_FALSE(need("layNode/wallpaper")->isVisible()) << "a locked option has no target";
        touchMove(1, at.x + c.dx, at.y + c.dy);
        touchUp(1, at.x + c.dx, at.y + c.dy);
        EXPECT_EQ(owns(keys::isLockWallpaper, 2), c.bought);
        // The option costs 5, so 30 coins become 25; a press that slipped too far costs nothing.
        EXPECT_EQ(coins(), c.bought ? 25 : 30);
        EXPECT_EQ(need(wallpaperOption(2))->getPosition(), (Vec2{765, 185}))
            << "a locked option never leaves its panel";
    }
}

TEST_F(RoomDecoration, ASecondFingerIsIgnoredWhileTheFirstIsHeld) {
    enterParty();
    buildCake();
    touchDown(1, kRoomOption1.x, kRoomOption1.y);
    const Vec2 other = centreOf(wallpaperOption(3));
    // Option 3 is pressed while finger 1 holds option 1. It must not react at all, and finger 1's
    // drag must still end in a placed wallpaper.
    touchDown(2, other.x, other.y);
    EXPECT_FLOAT_EQ(need(wallpaperOption(3))->getScale(), 1.f);
    touchUp(2, other.x, other.y);
    touchMove(1, kWallpaperTarget.x, kWallpaperTarget.y);
    touchUp(1, kWallpaperTarget.x, kWallpaperTarget.y);
    EXPECT_EQ(party()->getRoomStep(), 2);
    EXPECT_TRUE(need("effectNode/wallpaper_1")->isVisible());
    EXPECT_FALSE(owns(keys::isLockWallpaper, 3)) << "the second finger bought nothing";
}

TEST_F(RoomDecoration, TheConveyorMovesFourUnitsAFrameAndWrapsAtItsEdge) {
    enterParty();
    buildCake();
    decorateWalls();
    EXPECT_EQ(party()->getRoomStep(), 3);
    const float x = need(dish(1))->getPositionX();
    frames(1);
    // The conveyor runs to the left, so x falls by 4 with each frame.
    EXPECT_FLOAT_EQ(need(dish(1))->getPositionX(), x - 4);
    // Every dish keeps to the band the wrap allows.
    frames(400);
    // 400 frames move the conveyor 1600 units. The band is open at the left and closed at the
    // right: a dish that gets to -242.5 must already have moved 2910 units over, to 2667.5.
    for (int n = 1; n <= 6; ++n) {
        const float at = need(dish(n))->getPositionX();
        EXPECT_GT(at, -242.5f) << n;
        EXPECT_LE(at, 2667.5f) << n;
    }
}

TEST_F(RoomDecoration, ABuyInTheDishPhaseHoldsTheConveyorUntilTheUnlock) {
    setCoins(30);
    enterParty();
    buildCake();
    decorateWalls();
    // Bring the locked dish 4 into view by pushing the conveyor with a finger, then tap it.
    for (int tries = 0; tries < 200 && centreOf(dish(4)).x > 1300; ++tries) frames(1);
    const Vec2 at = centreOf(dish(4));
    // The loop gives up after 200 frames, or 800 units of travel. This stops the test there if
    // dish 4 is still too far right to be tapped.
    ASSERT_LT(at.x, 1500.f);
    tap(at.x, at.y);
    EXPECT_TRUE(owns(keys::isLockFood, 4));
    const float held = need(dish(1))->getPositionX();
    // Both waits count from the release, so the two checks stand one frame before and two frames
    // after the unlock at 2.6 s.
    waitAfterRelease(2.6 - 1.0 / 60);
    EXPECT_FLOAT_EQ(need(dish(1))->getPositionX(), held) << "stands still during the spend";
    waitAfterRelease(2.6 + 2.0 / 60);
    EXPECT_LT(need(dish(1))->getPositionX(), held) << "moves again after the unlock";
    expectLockLook(dish(4), false);
}

TEST_F(RoomDecoration, DishesFillTheSpotsOnceEachAndTheFourthLeadsOnToTheCake) {
    enterParty();
    buildCake();
    decorateWalls();
    forgetSounds();
    // Which owned dish is in view depends on how far the conveyor has run, so the sound and
    // picture names below are built from the number that comes back.
    const int first = carryDishTo(1);
    ASSERT_GT(first, 0);
    EXPECT_EQ(count(soundLines(), numbered("voice Music/Voice/English/food_", first, ".mp3")), 1)
        << "the dish says its name as it leaves the conveyor";
    EXPECT_TRUE(need("layNode/food_1")->isVisible());
    EXPECT_EQ(pictureOf("layNode/food_1"), numbered("Image/BirthdayParth/food_", first, ".png"));
    EXPECT_TRUE(store().getBool(keys::item(keys::isLockFoodLocation, 1), false));
    engine::Node* piece = need(dish(first) + "/1");
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->getPosition(), (Vec2{188, 146}));
    EXPECT_FLOAT_EQ(piece->getScale(), 0.7f);

    // A dish on a spot that holds one already goes back; the spot keeps its dish.
    const int again = carryDishTo(1);
    // The dish carried the second time may be any owned one; what counts is that the picture on
    // the spot is still that of the first.
    ASSERT_GT(again, 0);
    EXPECT_EQ(pictureOf("layNode/food_1"), numbered("Image/BirthdayParth/food_", first, ".png"));

    // With three spots filled the step must stay at 3; only the fourth dish moves it to 4.
    for (int j = 2; j <= 3; ++j) carryDishTo(j);
    EXPECT_EQ(party()->getRoomStep(), 3);
    carryDishTo(4);
    EXPECT_EQ(party()->getRoomStep(), 4);
    EXPECT_FALSE(need("foodNode")->isVisible());
    EXPECT_EQ(need("foodNode")->getPosition(), (Vec2{194.5f, 1500}));
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_party_11.mp3"), 1);
    // The figure holds its place until 5 s after the last dish, then walks to x 960 within 0.7 s.
    // The first check catches a start that comes too early.
    const float figureX = need("figure")->getPositionX();
    waitAfterRelease(5.0 - 1.0 / 60);
    EXPECT_FLOAT_EQ(need("figure")->getPositionX(), figureX);
    waitAfterRelease(5.0 + 0.7 + 1.0 / 60);
    EXPECT_FLOAT_EQ(need("figure")->getPositionX(), 960);
}

TEST_F(RoomDecoration, ACarriedDishSaysItsNameInTheLanguageTheStoreHoldsNow) {
    const struct {
        bool english;
        const char* folder;
    } languages[] = {{true, "English"}, {false, "Chinese"}};
    // Each pass enters a new party and flips the flag after entering, so a language remembered
    // from the start of the level, or from the pass before, would give the wrong folder.
    for (const auto& language : languages) {
        SCOPED_TRACE(language.folder);
        enterParty();
        // The language is read when the dish leaves the conveyor, not when the level began.
        store().setBool(keys::isConversionEnglish, language.english);
        buildCake();
        decorateWalls();
        forgetSounds();
        const int n = carryDishTo(1);
        ASSERT_GT(n, 0);
        EXPECT_EQ(count(soundLines(),
                        numbered(std::string("voice Music/Voice/") + language.folder + "/food_", n,
                                 ".mp3")),
                  1);
    }
}

TEST_F(RoomDecoration, ADishLiftedWithinTheTapToleranceGoesBackOnRelease) {
    enterParty();
    buildCake();
    decorateWalls();
    // A finger that lands on a dish just inside the strip's left edge and slips 4 units out of
    // the strip lifts the dish while the press still counts as a tap.
    constexpr float kInside = 238, kOutside = 234;
    const float y = centreOf(dish(1)).y;
    int n = 0;
    // 800 frames carry the conveyor 3200 units, more than its whole band of 2910, so each dish
    // passes the edge at least once. Dishes 1 to 3 are tried because they are owned; a locked one
    // could not be lifted.
    for (int tries = 0; tries < 800 && n == 0; ++tries) {
        for (int k = 1; k <= 3 && n == 0; ++k)
            if (need(dish(k))->hitBox().containsPoint({kInside, y})) n = k;
        if (n == 0) frames(1);
    }
    ASSERT_GT(n, 0) << "no owned dish reached the strip's left edge";
    engine::Node* piece = need(dish(n) + "/1");
    ASSERT_TRUE(piece);
    touchDown(1, kInside, y);
    touchMove(1, kOutside, y);
    // Lifting moves the piece out of its dish to another parent, so the parent tells a lifted
    // piece from one at rest.
    EXPECT_NE(piece->getParent(), need(dish(n))) << "the dish is lifted";
    touchUp(1, kOutside, y);
    EXPECT_EQ(piece->getParent(), need(dish(n))) << "no dish is left behind in the room";
    EXPECT_EQ(piece->getPosition(), (Vec2{188, 146}));
    EXPECT_FLOAT_EQ(piece->getScale(), 0.7f);

    // The next press scrolls the conveyor rather than carrying the old piece about.
    const float x = need(dish(1))->getPositionX();
    touchDown(1, 1000, 900 - 40);
    touchMove(1, 1100, 900 - 40);
    // Inside the strip the conveyor follows the finger one to one: from 1000 to 1100 is 100 units.
    // The piece must stay with its dish meanwhile.
    EXPECT_FLOAT_EQ(need(dish(1))->getPositionX(), x + 100);
    touchUp(1, 1100, 900 - 40);
    EXPECT_EQ(piece->getParent(), need(dish(n)));
}

TEST_F(RoomDecoration, ADishOverTwoSpotsLightsBothAndLandsOnTheHigher) {
    enterParty();
    buildCake();
    decorateWalls();
    const int n = dishInView();
    ASSERT_GT(n, 0);
    const Vec2 from = centreOf(dish(n));
    // Halfway between spots 1 and 2 is x = (220 + 490) / 2 = 355, where the dish overlaps both and
    // is clear of spot 3 at 760.
    const Vec2 between{(kSpots[0].x + kSpots[1].x) / 2, kSpots[0].y};
    touchDown(1, from.x, from.y);
    // Straight down first: the dish has to leave the strip to be lifted, since a sideways move
    // inside it would scroll the conveyor.
    touchMove(1, from.x, 400);
    touchMove(1, between.x, between.y);
    EXPECT_EQ(need("layNode/foodLocation_1")->getColor(), kYellow);
    EXPECT_EQ(need("layNode/foodLocation_2")->getColor(), kYellow);
    EXPECT_EQ(need("layNode/foodLocation_3")->getColor(), kWhite);
    touchUp(1, between.x, between.y);
    EXPECT_FALSE(need("layNode/food_1")->isVisible());
    EXPECT_TRUE(need("layNode/food_2")->isVisible());
}

TEST_F(RoomDecoration, ADishLeftOverNoSpotGoesBackEvenAfterCrossingOne) {
    enterParty();
    buildCake();
    decorateWalls();
    const int n = dishInView();
    ASSERT_GT(n, 0);
    const Vec2 from = centreOf(dish(n));
    touchDown(1, from.x, from.y);
    touchMove(1, from.x, 400);
    touchMove(1, kSpots[1].x, kSpots[1].y);
    touchMove(1, 1200, 420);
    touchUp(1, 1200, 420);
    // The store still names spot 2 although the dish has moved on, so the id alone can't decide a
    // drop: the dish must be over a spot when the finger lifts.
    EXPECT_EQ(store().getInt(keys::beCollideFoodId), 2);
    for (int j = 1; j <= 4; ++j) {
        EXPECT_FALSE(need(numbered("layNode/food_", j))->isVisible()) << j;
        EXPECT_FALSE(need(numbered("layNode/foodLocation_", j))->isVisible()) << j;
    }
    EXPECT_EQ(need(dish(n) + "/1")->getParent(), need(dish(n)));
}

TEST_F(RoomDecoration, ASceneFileWithoutTheWallpaperTargetIsToldOnceAndThePartyGoesOn) {
    // The scene file has to be shadowed before the party is entered, as the scene is built from it
    // on entry.
    shadowWithoutNode(BirthdayParty::kSceneFile, "layNode/wallpaper");
    expectLogLine("missing node \"layNode/wallpaper\" in Scene/BirthdayParty.csb");
    enterParty();
    buildCake();
    // Pressed, carried over where the target would be, and let go: with nothing to land on, the
    // wallpaper goes back to its panel.
    drag(kRoomOption1, kWallpaperTarget, 10);
    seconds(1.0);
    EXPECT_TRUE(need(wallpaperOption(1) + "/wallpaper")->isVisible());
    EXPECT_EQ(party()->getRoomStep(), party::kWallpaperStep);
    // A plain tap presses the option once more, giving the missing target another chance to be
    // reported.
    tap(kRoomOption1.x, kRoomOption1.y);
    seconds(1.0);
    int lines = 0;
    // Counts each logged line that mentions the node, whatever its wording, over the entry, the
    // drag and the tap together; a report repeated on every press would make it more than 1.
    for (const auto& line : logged().lines())
        lines += line.text().find("layNode/wallpaper") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1) << logged().joined();
}

}  // namespace
