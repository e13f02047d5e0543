// Entering the dress-up level: what it writes to the store, what it shows and plays, the
// wardrobe's slide, the clipped item panels, and a scene file that cannot be loaded.

#include <gtest/gtest.h>

#include "engine/node/clipping_node.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/widget.h"
#include "services/lockable.h"
#include "tests/game/levels/dressup/dressup_test.h"

namespace {

using engine::Vec2;

// The order matches the family numbers used in node names and picture folders: 1 headwear, 2 hair,
// 3 clothes.
constexpr const char* kFamilies[] = {keys::isLockHeadwear, keys::isLockHair, keys::isLockCloth};

TEST_F(DressUpTest, EnteringResetsTheVisitsKeysAndGrantsTheFirstThreeItemsOfEachFamily) {
    // What an earlier visit may have left: a reward half collected, a tab and a cell, an
    // unconfirmed choice, and free items that a damaged store says are locked.
    store().setInt(keys::goldCoinsGetNum, 3);
    store().setInt(keys::goldCoinsOverplusNum, 1);
    store().setInt(keys::partId, 2);
    store().setInt(keys::currentSprId, 6);
    store().setInt(keys::headwearId, 7);
    store().setInt(keys::clothId, 8);
    // Despite the names of these keys, true means that the item is owned and false that it is
    // locked.
    for (const char* family : kFamilies) store().setBool(keys::item(family, 2), false);
    // A bought item beyond the free three, which shows that entering adds the free items without
    // taking others away.
    own(keys::isLockHair, 6);
    wear(2, 5, 4);
    setCoins(17);

    enter();

    // The default of -1 tells a key that was written as 0 from one that is missing.
    EXPECT_EQ(store().getInt(keys::goldCoinsGetNum, -1), 0);
    EXPECT_EQ(store().getInt(keys::goldCoinsOverplusNum, -1), 5);
    // These two must be gone altogether. A stored 0 would still count as a remembered tab or cell.
    EXPECT_FALSE(holds(keys::partId));
    EXPECT_FALSE(holds(keys::currentSprId));
    for (const char* family : kFamilies) {
        SCOPED_TRACE(family);
        // With hair 6 owned beforehand, headwear and clothes give items 1 to 3, and hair gives 1,
        // 2, 3 and 6.
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(owns(family, n), n <= 3 || (family == keys::isLockHair && n == 6)) << n;
    }
    // The working keys are the worn dress again, and the child wears it.
    EXPECT_EQ(store().getInt(keys::headwearId), 2);
    EXPECT_EQ(store().getInt(keys::hairId), 5);
    EXPECT_EQ(store().getInt(keys::clothId), 4);
    EXPECT_EQ(pictureOf("bg/figure/headwear"), "Image/Reload/1/headwear_2.png");
    EXPECT_EQ(pictureOf("bg/figure/hair"), "Image/Reload/2/hair_5.png");
    EXPECT_EQ(pictureOf("bg/figure/cloth"), "Image/Reload/3/a_4.png");
    EXPECT_EQ(pictureOf("bg/figure/cloth_shadow"), "Image/Reload/3/b_4.png");
    expectCounterShows(17);
    EXPECT_EQ(level()->getStage(), 1);
}

TEST_F(DressUpTest, EnteringPlaysTheGameMusicAndTheWelcomeAndShowsOnlyTheRoomsControls) {
    enter();
    // Taken right after entering, so the list holds what the entry itself played.
    const std::vector<std::string> heard = soundLines();
    for (const char* line :
         {"preload Music/Voice/English/voice_clothes_1.mp3",
          "preload Music/Voice/English/voice_clothes_2.mp3", "music Music/bgm_game.mp3",
          "voice Music/Voice/English/voice_clothes_1.mp3"})
        EXPECT_EQ(count(heard, line), 1) << line;

    for (const char* hidden : {"album", "cover_layer", "sure_btn", "bg/zhaoXiang", "dress_1",
                               "dress_2", "dress_3", "bg/figure/eye_copy"})
        EXPECT_FALSE(need(hidden)->isVisible()) << hidden;
    for (const char* shown : {"returnBtn", "photographBtn", "goldCoins", "bg_2", "bg/figure/eye"})
        EXPECT_TRUE(need(shown)->isShown()) << shown;
    // The confirm button is hidden but can already be touched, so showing it after a change is
    // enough to make it work.
    EXPECT_TRUE(touchable("sure_btn"));
    for (int n = 1; n <= 3; ++n) {
        // The tag equals the family number, which ties a tab to its panel dress_n.
        EXPECT_EQ(need(tabPath(n))->getTag(), n);
        EXPECT_FALSE(need(tabPath(n) + "/redK")->isVisible());
    }
    EXPECT_FALSE(find<engine::ui::ScrollView>("bg_2/scroll")->isScrollBarEnabled());
}

TEST_F(DressUpTest, TheWardrobeBouncesInToItsPlaceInHalfASecond) {
    enter();
    // The slide starts with the scene's first frame.
    const std::uint64_t started = director().getFrameCount() + 1;
    engine::Node* wardrobe = need("bg_2");
    ASSERT_TRUE(wardrobe);
    EXPECT_FLOAT_EQ(wardrobe->getPositionX(), 2100.f) << "it waits right of the screen";
    runUntil(started, 0.5 - 1.0 / 60);
    // A bounce may bring the wardrobe close to its end several times, so the test asks only that
    // it is not exactly there one frame early.
    EXPECT_NE(wardrobe->getPositionX(), 1765.f);
    frames(1);
    EXPECT_FLOAT_EQ(wardrobe->getPositionX(), 1765.f);
    EXPECT_FLOAT_EQ(wardrobe->getPositionY(), 390.f);
    // No action may be left running, or it could still move the wardrobe from its place.
    EXPECT_EQ(wardrobe->runningActionCount(), 0u);
}

TEST_F(DressUpTest, EachItemListIsClippedByTheStencilInTheMiddleOfItsPanel) {
    enter();
    for (int family = 1; family <= 3; ++family) {
        SCOPED_TRACE(family);
        auto clipper = find<engine::ClippingNode>(panelPath(family) + "/clipper");
        ASSERT_TRUE(clipper);
        // The clipper must hang directly in the panel, since its position is given in the panel's
        // own space.
        EXPECT_EQ(clipper->getParent(), need(panelPath(family)));
        EXPECT_EQ(clipper->getPosition(), (Vec2{297, 304}));
        // Not inverted means that the cells show inside the stencil's shape and are cut off
        // outside it.
        EXPECT_FALSE(clipper->isInverted());
        EXPECT_FLOAT_EQ(clipper->getAlphaThreshold(), 0.f);
        ASSERT_TRUE(clipper->getStencil());
        auto* stencil = dynamic_cast<engine::Sprite*>(clipper->getStencil());
        ASSERT_TRUE(stencil);
        EXPECT_EQ(stencil->getTexture()->getPath(), "Image/Reload/bg_4.png");

        auto list = find<engine::ui::Panel>(panelPath(family) + "/clipper/panel");
        ASSERT_TRUE(list);
        // The list sits at the clipper's origin, so the clipper's position alone decides where the
        // cells appear.
        EXPECT_EQ(list->getPosition(), (Vec2{0, 0}));
        EXPECT_FALSE(list->isTouchEnabled());
        // The list has to be moved into the clipper, not left in the panel as well, where it would
        // be drawn unclipped.
        EXPECT_FALSE(findNode(panelPath(family) + "/panel")) << "the list left the frame";
    }
}

TEST_F(DressUpTest, OnceInPlaceTheListCoversThePanelAreaOfTheScreen) {
    enter();
    openTab(1);
    // The list's own space is the panel area: its lower-left corner is (65, 115).
    engine::Node* list = need(panelPath(1) + "/clipper/panel");
    ASSERT_TRUE(list);
    // Maps the list's origin through all its parents, so a wrong offset in the panel, the clipper
    // or the list shows up here. This needs the slide to be over, which openTab() waits for.
    const Vec2 corner = list->nodeToWorld({0, 0});
    EXPECT_NEAR(corner.x, 65.f, 0.01f);
    EXPECT_NEAR(corner.y, 115.f, 0.01f);
}

TEST_F(DressUpTest, ALevelWhoseSceneFileCannotBeLoadedIsNotMade) {
    useOwnResources();
    // The text breaks off after its first key, so the file exists but cannot be parsed.
    writeResource("Scene/Reload.csb", "{ \"format\": ");
    expectLogLine("Scene/Reload.csb");
    // create() is called directly because there is no level to enter: the result must be null, not
    // a half-built scene.
    EXPECT_EQ(Reloading::create(), nullptr);
}

}  // namespace
