// The gift shop's set-up and the two choices around the wrapping: the gift on the rack (with its
// purchase) and the confirm that starts the wrapping.

#include <gtest/gtest.h>

#include <string>

#include "engine/node/node.h"
#include "engine/ui/button.h"
#include "services/progress_keys.h"
#include "tests/game/levels/gifts/gift_shop_test.h"

namespace {

using GiftShopSetUp = GiftShopTest;
using GiftRack = GiftShopTest;

// The shop gives away gifts 1 and 2, boxes 1 and 2 and option 1 of each wrapping step for each
// gift. Gift 4 is stored as owned before entering, so the rack shows 3, 5 and 6 locked, while the
// carousel, with its own locks, shows 3 to 6 locked.
TEST_F(GiftShopSetUp, AFreshInstallOwnsTheFirstGiftsBoxesAndOptionsAndGreysTheRest) {
    store().setBool("isLockGift_4", true);  // bought in an earlier visit
    enterShop(30);
    EXPECT_EQ(shop()->currentStep(), 0);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        expectLockLook(numbered("rack_2/btn_", n), !(n <= 2 || n == 4));
        expectLockLook(entry(n), n > 2);
        EXPECT_FALSE(need(numbered("rack_2/shade_", n, "/1"))->isVisible());
        EXPECT_FALSE(need(entry(n) + "/redK")->isVisible());
        EXPECT_EQ(pictureOf(entry(n) + "/box"), numbered("Image/GiveGifts/giftBox", n, ".png"));
        for (auto step : {keys::PackagingStep::a, keys::PackagingStep::b, keys::PackagingStep::c})
            EXPECT_TRUE(store().getBool(keys::packagingLock(n, step, 1), false));
        // One second option stands for those that must stay locked: the set-up grants the first
        // option only.
        EXPECT_FALSE(store().getBool(keys::packagingLock(n, keys::PackagingStep::b, 2), false));
    }
    EXPECT_TRUE(owns("isLockGift_", 4)) << "the set-up never relocks anything";
    expectCounterShows(30);
    for (const char* hidden :
         {"skipBtn", "sureSeleteBtn", "sureBtn", "bg_2", "panel_", "shadow", "salvoNode"})
        EXPECT_FALSE(need(hidden)->isVisible()) << hidden;
    // The backdrop is both hidden and fully transparent, because the confirm of a gift later fades
    // it in up to 255.
    EXPECT_EQ(need("bg_2")->getOpacity(), 0);
    const auto heard = soundLines();
    EXPECT_EQ(count(heard, "music Music/bgm_game.mp3"), 1);
    EXPECT_EQ(count(heard, "voice Music/Voice/English/voice_gift_1.mp3"), 1);
    // The prefix test with rfind at position 0 accepts either language folder. The slash before
    // voice_gift_ leaves out the spoken gift names such as gift_5.mp3.
    int preloaded = 0;
    for (const std::string& line : heard)
        if (line.rfind("preload Music/Voice/", 0) == 0 &&
            line.find("/voice_gift_") != std::string::npos)
            ++preloaded;
    EXPECT_EQ(preloaded, 6) << "the six lines of the level are preloaded";
}

TEST_F(GiftShopSetUp, EveryVisitForgetsTheChoicesOfTheLastOne) {
    for (const char* key : {"gift_id", "giftBox_id", "currentBox_id", "dijige", "currentPart_1",
                            "currentPart_2", "currentPart_3"})
        store().setInt(key, 2);
    // The keys have to be gone, not merely zero, because an absent giftBox_id or gift_id is what
    // the tests of this level take as nothing chosen.
    enterShop(0);
    for (const char* key : {"gift_id", "giftBox_id", "currentBox_id", "dijige", "currentPart_1",
                            "currentPart_2", "currentPart_3"})
        EXPECT_FALSE(store().contains(key)) << key;
    expectCounterShows(0);
}

TEST_F(GiftShopSetUp, TheCloudsBobUpAndDown) {
    enterShop();
    const float y1 = need("stageSetNode/cloud_1")->getPositionY();
    const float y2 = need("stageSetNode/cloud_2")->getPositionY();
    seconds(1.0);
    EXPECT_NEAR(need("stageSetNode/cloud_1")->getPositionY(), y1 + 80, 0.5f);
    // The second cloud starts downwards and needs 1.1 seconds for its 70 units. After one second
    // it has covered 70 / 1.1, about 63.6, and is still moving, hence the wider tolerance. The
    // first cloud is just at its turning point then and is back at its start after two seconds.
    EXPECT_NEAR(need("stageSetNode/cloud_2")->getPositionY(), y2 - 70 / 1.1f, 1.5f);
    seconds(1.0);
    EXPECT_NEAR(need("stageSetNode/cloud_1")->getPositionY(), y1, 0.5f);
}

TEST_F(GiftRack, GiftButtonsPressToTheirOwnScales) {
    enterShop();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        // Gift 4 has a smaller pair of scales than the rest, but the step between the two is 0.05
        // for both.
        const PressLook look = n == 4 ? PressLook{0.4f, 0.35f} : PressLook{0.5f, 0.45f};
        expectPressFeedback(numbered("rack_2/btn_", n), look);
    }
}

TEST_F(GiftRack, TappingAnotherOwnedGiftMovesTheChoiceAndSaysItsName) {
    const struct {
        bool english;
        const char* folder;
    } languages[] = {{true, "English"}, {false, "Chinese"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(language.folder);
        // Each language starts from fresh services, so the choice of the previous round is gone
        // and gifts 3 and 5 have to be owned again. The language is stored before entering the
        // shop.
        resetGameServices();
        store().setBool(keys::isFirstSS, false);
        store().setBool(keys::isConversionEnglish, language.english);
        own("isLockGift_", 3);
        own("isLockGift_", 5);
        enterShop();
        forgetSounds();
        tapNode("rack_2/btn_3");
        EXPECT_TRUE(need("sureSeleteBtn")->isVisible()) << "the first choice shows the confirm";
        tapNode("rack_2/btn_5");
        EXPECT_EQ(store().getInt("gift_id"), 5);
        EXPECT_FALSE(need("rack_2/shade_3/1")->isVisible());
        EXPECT_TRUE(need("rack_2/shade_5/1")->isVisible());
        EXPECT_TRUE(touchable("rack_2/btn_3"));
        EXPECT_FALSE(touchable("rack_2/btn_5")) << "a chosen gift cannot be chosen again";
        EXPECT_TRUE(need("sureSeleteBtn")->isVisible());
        const auto heard = soundLines();
        EXPECT_EQ(count(heard, std::string("voice Music/Voice/") + language.folder + "/gift_5.mp3"),
                  1);
    }
}

// Buying and choosing are two separate taps. The five coins are taken at once, down to 0, while
// the button changes its look only after the coin animation; gift_id stays absent until the second
// tap.
TEST_F(GiftRack, ALockedGiftIsBoughtButNotChosen) {
    enterShop(5);
    tapNode("rack_2/btn_4");
    EXPECT_TRUE(owns("isLockGift_", 4));
    expectCounterShows(0);
    EXPECT_FALSE(store().contains("gift_id")) << "bought, not chosen";
    EXPECT_TRUE(need("panel_")->isVisible()) << "the cover is up while the coins fly";
    waitForSpendAnimation();
    EXPECT_FALSE(need("panel_")->isVisible());
    expectLockLook("rack_2/btn_4", false);
    tapNode("rack_2/btn_4");
    EXPECT_EQ(store().getInt("gift_id"), 4) << "a further tap chooses it";
}

TEST_F(GiftRack, TheConfirmBringsTheGiftOntoTheBackdropWithTheFirstStrip) {
    const struct {
        int gift;
        engine::Vec2 place;
        float scale;
    } cases[] = {{1, {614.5f, 360}, 1.4f},
                 {4, {614.5f, 250}, 1.4f},
                 {5, {630, 300}, 1.6f},
                 {6, {630, 540}, 1.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gift);
        enterShop();
        // The gift becomes owned after the shop was set up, and the tap still chooses it. The lock
        // is therefore read at the tap, not remembered from the set-up.
        if (c.gift > 2) own("isLockGift_", c.gift);
        tapNode(numbered("rack_2/btn_", c.gift));
        forgetSounds();
        tapNode("sureSeleteBtn");
        EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_gift_2.mp3"), 1);
        EXPECT_EQ(shop()->currentStep(), 1);
        EXPECT_FALSE(need("sureSeleteBtn")->isVisible());
        ASSERT_TRUE(gift());
        EXPECT_EQ(gift()->getName(), "gift");
        EXPECT_EQ(gift()->getParent(), need("bg_2"));
        EXPECT_EQ(gift()->getPosition(), c.place);
        EXPECT_FLOAT_EQ(gift()->getScale(), c.scale);
        // b and c are wrapping parts that come later, and 1 to 3 are the drop targets of the three
        // parts. A target showing now would invite a drop before its piece is dragged.
        for (const char* part : {"b", "c", "1", "2", "3"})
            EXPECT_FALSE(gift()->find<engine::Node>(part)->isVisible()) << part;
        for (int n = 1; n <= 6; ++n) EXPECT_FALSE(touchable(numbered("rack_2/btn_", n)));
        EXPECT_TRUE(need("shadow")->isVisible());
        // By 0.4 seconds the first strip has slid in and the backdrop is opaque; startWrapping
        // waits 0.5 for the same reason before options are dragged.
        waitAfterRelease(0.4);
        EXPECT_EQ(need("packagingNode_1")->getPosition(), (engine::Vec2{0, 0}));
        EXPECT_EQ(need("bg_2")->getOpacity(), 255);
        for (int i = 1; i <= 3; ++i) {
            const std::string cell = numbered("packagingNode_1/scroll/panel/spr_", i);
            // The inner call builds the folder and the outer one adds the option, so gift 4 with
            // option 2 gives Image/GiveGifts/4/a-2.png.
            EXPECT_EQ(pictureOf(cell + "/1"),
                      numbered(numbered("Image/GiveGifts/", c.gift, "/a-"), i, ".png"));
            expectLockLook(cell, i > 1);
        }
    }
}

// The gifts name their first part differently: gift 3 has a single a, gift 2 adds a_1 with b_1
// nested inside it, and gift 4 uses a-1 to a-3. Hiding only a would leave pieces of gifts 2 and 4
// on show before anything was wrapped, while the toy itself must stay visible.
TEST_F(GiftRack, TheUnwrappedPartsOfEachGiftAreHidden) {
    const struct {
        int gift;
        std::vector<const char*> hidden;
    } cases[] = {{2, {"a", "a_1", "a_1/b_1"}}, {4, {"a-1", "a-2", "a-3"}}, {3, {"a"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gift);
        enterShop();
        startWrapping(c.gift);
        ASSERT_TRUE(gift());
        for (const char* part : c.hidden)
            EXPECT_FALSE(gift()->find<engine::Node>(part)->isVisible()) << part;
        EXPECT_TRUE(gift()->find<engine::Node>("toy")->isVisible());
    }
}

}  // namespace
