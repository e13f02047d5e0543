// The greeting-card level's set-up, and choosing (and buying) notepapers, layouts and envelopes.

#include <gtest/gtest.h>

#include "engine/node/clipping_node.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "services/progress_keys.h"
#include "tests/game/levels/card/card_test.h"

namespace {

using engine::Vec2;

// Leftovers of an earlier card are planted first, and notepaper 2 is marked as not owned, so the
// test shows that opening the level really writes the grants and removes the old choices.
TEST_F(CardTest, OpeningGrantsTheFreeItemsAndForgetsThePreviousCard) {
    for (const char* key :
         {keys::notepaperId, keys::patternId, keys::envelopeNodeId, keys::pasterId, keys::dijige})
        store().setInt(key, 2);
    store().setBool(keys::item(keys::isLockNotepaper, 2), false);
    enterLevel(GiveGreetingCard::createScene);

    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(owns(keys::isLockNotepaper, n)) << n;
    EXPECT_FALSE(owns(keys::isLockNotepaper, 4));
    EXPECT_TRUE(owns(keys::isLockEnvelope, 1));
    EXPECT_FALSE(owns(keys::isLockEnvelope, 2));
    EXPECT_TRUE(owns(keys::isLockPaster, 1));
    EXPECT_FALSE(owns(keys::isLockPaster, 2));
    // The keys must be absent, not merely zero, because other checks ask the store whether a
    // choice exists.
    for (const char* key :
         {keys::notepaperId, keys::patternId, keys::envelopeNodeId, keys::pasterId, keys::dijige})
        EXPECT_FALSE(store().contains(key)) << key;
    EXPECT_EQ(level()->currentStep(), 1);
}

TEST_F(CardTest, TheSceneStartsWithItsHiddenNodesHiddenAndTheLockLooksOfTheStore) {
    // Coins and ownership are set before the scene is created, so the counter and locks seen below
    // must come from the store at opening.
    setCoins(12);
    own(keys::isLockPaster, 3);
    enterLevel(GiveGreetingCard::createScene);
    const std::vector<std::string> lines = soundLines();
    EXPECT_EQ(count(lines, "music Music/bgm_game.mp3"), 1);
    EXPECT_EQ(count(lines, "voice Music/Voice/English/voice_card_1.mp3"), 1);

    for (const char* hidden : {"zhaoXiang", "album", "panel_", "bgSpr/paster", "bgSpr/xuK",
                               "bgSpr/notepaperNode/bg", "photographBtn"})
        EXPECT_FALSE(need(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(need("cardClipper/notepaper")->isVisible());
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(need(path("node_", n) + "/envelope_1")->isVisible());
        EXPECT_FALSE(need(path("node_", n) + "/envelope_3")->isVisible());
    }
    expectCounterShows(12);
    for (int n = 1; n <= 6; ++n) {
        expectLockLook(path(kNotepaperButtons, n), n > 3);
        EXPECT_FALSE(need(path(kNotepaperButtons, n) + "/redK")->isVisible());
    }
    for (int n = 1; n <= 3; ++n) expectLockLook(path(kEnvelopeButtons, n), n > 1);
    // Sticker 1 is free and sticker 3 was granted above, which leaves only the second one locked.
    for (int n = 1; n <= 3; ++n) expectLockLook(path(kStickerCells, n), n == 2);

    // Hold, delete and reset wait for a piece; the sticker list and pattern list take no touch.
    for (const char* off : {"holdBtn", "deleteBtn", "resettingBtn"})
        EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(need(off))->isEnabled()) << off;
    EXPECT_TRUE(dynamic_cast<engine::ui::Widget*>(need("randomBtn"))->isEnabled());
    EXPECT_FALSE(touchable("pasterNode/clipper/scroll"));
    EXPECT_FALSE(touchable("pasterNode/clipper/scroll/panel"));
    EXPECT_FALSE(touchable("patternNode/clipper/panel"));
    EXPECT_FALSE(dynamic_cast<engine::ui::ScrollView*>(need("notepaperNode/clipper/scroll"))
                     ->isScrollBarEnabled());
    // Each confirm button carries its own number as its tag.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(need(path("sureBtn_", n))->getTag(), n);
}

TEST_F(CardTest, EachPanelIsClippedToItsWindowWithTheContentAtTheWindowsCorner) {
    struct Clip {
        const char* panel;
        Vec2 clipperAt;
        const char* content;
        Vec2 contentAt;
    };
    // The content offsets are minus half of the window's size: -245.5 and -350.5 belong to a
    // window 491 wide and 701 high. Resizing a window picture therefore means changing its offset
    // too.
    const Clip clips[] = {{"notepaperNode", {267.5f, 371.f}, "scroll", {-245.5f, -350.5f}},
                          {"patternNode", {267.5f, 371.f}, "panel", {-245.5f, -350.5f}},
                          {"envelopeNode", {211.5f, 401.5f}, "scroll", {-182.f, -356.f}},
                          {"pasterNode", {150.5f, 392.f}, "scroll", {-130.5f, -359.f}}};
    enterLevel(GiveGreetingCard::createScene);
    for (const Clip& clip : clips) {
        SCOPED_TRACE(clip.panel);
        auto* clipper =
            dynamic_cast<engine::ClippingNode*>(need(std::string(clip.panel) + "/clipper"));
        ASSERT_TRUE(clipper);
        EXPECT_EQ(clipper->getPosition(), clip.clipperAt);
        // Not inverted means that the content shows inside the stencil and is cut off outside it.
        EXPECT_FALSE(clipper->isInverted());
        EXPECT_FLOAT_EQ(clipper->getAlphaThreshold(), 0.f);
        ASSERT_TRUE(clipper->getStencil());
        engine::Node* content = need(std::string(clip.panel) + "/clipper/" + clip.content);
        EXPECT_EQ(content->getPosition(), clip.contentAt);
        // The window's lower-left corner is the content's.
        const engine::Size window = clipper->getStencil()->getContentSize();
        EXPECT_FLOAT_EQ(clip.contentAt.x, -window.width / 2);
        EXPECT_FLOAT_EQ(clip.contentAt.y, -window.height / 2);
    }
    // The card's clipper is checked apart from the table, since its stencil follows the chosen
    // notepaper and the corner rule does not apply to it.
    auto* card = dynamic_cast<engine::ClippingNode*>(need("notepaperNode/cardClipper"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getPosition(), (Vec2{-3, 5.5f}));
    EXPECT_EQ(need("cardClipper/notepaper")->getPosition(), (Vec2{0, -1}));
}

// At 0.45 s the panel is still parked at x 2000; at 1.05 s it has arrived. The first check would
// catch a slide that starts too early, the second one that ends too late.
TEST_F(CardTest, TheNotepaperPanelSlidesInHalfASecondAfterTheStart) {
    enterLevel(GiveGreetingCard::createScene);
    seconds(0.45);
    EXPECT_FLOAT_EQ(need("view/notepaperNode")->getPositionX(), 2000.f);
    seconds(0.6);
    EXPECT_EQ(need("view/notepaperNode")->getPosition(), (Vec2{1360, 15}));
}

// The purchase itself (coins, voice, lock look) is checked with every level's in purchase_test.
TEST_F(CardTest, ABoughtNotepaperIsNotChosen) {
    // The coins cover the purchase, so the tap changes ownership and nothing else: no notepaper is
    // stored and no paper appears on the card.
    setCoins(5);
    enterCard();
    tapNode(path(kNotepaperButtons, 4));
    ASSERT_TRUE(owns(keys::isLockNotepaper, 4));
    waitForSpendAnimation();
    EXPECT_FALSE(store().contains(keys::notepaperId));
    EXPECT_FALSE(need("bgSpr/notepaperNode/bg")->isVisible());
}

TEST_F(CardTest, ChoosingANotepaperGrowsTheCardWithItsPaperAndBringsTheFirstConfirmIn) {
    // Notepaper 5 is not among the three free ones, so without this the tap would be a purchase
    // instead of a choice.
    own(keys::isLockNotepaper, 5);
    enterCard();
    tapNode(path(kNotepaperButtons, 5));
    EXPECT_EQ(store().getInt(keys::notepaperId), 5);
    EXPECT_TRUE(need("panel_")->isVisible());
    EXPECT_TRUE(need(path(kNotepaperButtons, 5) + "/redK")->isVisible());
    EXPECT_FALSE(touchable(path(kNotepaperButtons, 5)));
    EXPECT_EQ(pictureOf("bgSpr/notepaperNode/bg"), "Image/GiveGreetingCard/notepaper_5.png");
    EXPECT_EQ(pictureOf("cardClipper/notepaper"), "Image/GiveGreetingCard/clipper_5.png");
    // The clipper's stencil and the paper must use the same picture, so that pieces are cut off at
    // the outline of the paper chosen.
    auto* stencil = dynamic_cast<engine::Sprite*>(
        dynamic_cast<engine::ClippingNode*>(need("cardClipper"))->getStencil());
    ASSERT_TRUE(stencil);
    EXPECT_EQ(stencil->getTexture()->getPath(), "Image/GiveGreetingCard/clipper_5.png");
    // The card starts from almost nothing and reaches full size within 0.4 s, so this has to be
    // read straight after the tap.
    EXPECT_LT(need("bgSpr/notepaperNode")->getScale(), 0.1f);

    waitAfterRelease(0.4);
    EXPECT_FLOAT_EQ(need("bgSpr/notepaperNode")->getScale(), 1.0f);
    const std::vector<std::string> lines = soundLines();
    EXPECT_EQ(count(lines, "effect Music/Sound/sound_star.wav"), 1);
    // The covering panel is gone and the first confirm button in place only after the growth,
    // hence the second, longer wait.
    waitAfterRelease(0.9);
    EXPECT_FALSE(need("panel_")->isVisible());
    EXPECT_EQ(need("sureBtn_1")->getPosition(), (Vec2{125, 450}));

    // Another notepaper gives the first one back its touch and takes its frame away.
    tapNode(path(kNotepaperButtons, 2));
    EXPECT_TRUE(touchable(path(kNotepaperButtons, 5)));
    EXPECT_FALSE(need(path(kNotepaperButtons, 5) + "/redK")->isVisible());
    EXPECT_EQ(store().getInt(keys::notepaperId), 2);
}

// Layout numbers come from 4 * (notepaper - 1) + k with k from 1 to 3, so notepaper 2 has 5 to 7.
// The level remembers the last one loaded and steps on when a draw would repeat it.
TEST_F(CardTest, RandomLayoutsNeverRepeatTheOneJustShown) {
    reachPatternStep(2);
    // For notepaper 2 the layouts are 5, 6 and 7; a repeat moves on, and 7 wraps to 5.
    struct Draw {
        int k;
        int loaded;
    };
    // The first 3 loads 7; the second would repeat 7 and wraps to 5. Then 1 means 5 again, so 6 is
    // loaded, and 2 means 6 again, so 7. The next 1 loads 5 directly, as nothing is repeated.
    for (const Draw d : {Draw{3, 7}, Draw{3, 5}, Draw{1, 6}, Draw{2, 7}, Draw{1, 5}, Draw{1, 6},
                         Draw{2, 7}, Draw{2, 6}}) {
        level()->randomStencil(d.k);
        EXPECT_EQ(level()->lastLoadedLayout(), d.loaded) << "k = " << d.k;
    }
    // Each layout replaces the pieces with its own, children of the new notepaper picture.
    engine::Node* paper = need("cardClipper/notepaper");
    // The sizes are compared with the paper's children only after a layout is known to have
    // pieces, since two empty collections would agree as well.
    ASSERT_FALSE(level()->cardPieces().empty());
    EXPECT_EQ(level()->cardPieces().size(), paper->getChildrenCount());
    for (const auto& piece : level()->cardPieces()) {
        EXPECT_EQ(piece->getParent(), paper);
        ASSERT_TRUE(piece->getChildByName("vir"));
        EXPECT_FALSE(piece->getChildByName("vir")->isVisible());
    }
    // The place is the exact opposite of the card clipper's (-3, 5.5), so the two offsets cancel
    // out. Before a layout is loaded the paper sits at (0, -1).
    EXPECT_EQ(paper->getPosition(), (Vec2{3.f, -5.5f}));
}

TEST_F(CardTest, EveryNotepaperLoadsOnlyItsOwnThreeLayouts) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        own(keys::isLockNotepaper, n);
        reachPatternStep(n);
        // The second 3 forces the wrap at the end of each group. For notepaper 6 it would repeat
        // 23 and must go to 21, not on to 24.
        for (int k : {1, 2, 3, 3}) {
            level()->randomStencil(k);
            const int d = level()->lastLoadedLayout();
            EXPECT_GE(d, 4 * (n - 1) + 1);
            EXPECT_LE(d, 4 * (n - 1) + 3);
        }
    }
}

// The bad number is written to the store after the step is reached, as no button could choose it.
// Layout 2 is then what notepaper 1 gives for k = 2, and the log line reports the damage.
TEST_F(CardTest, ADamagedNotepaperNumberFallsBackToTheFirstLayouts) {
    reachPatternStep(1);
    expectLogLine("the chosen notepaper 9 is not one of 1 to 6");
    store().setInt(keys::notepaperId, 9);
    level()->randomStencil(2);
    EXPECT_EQ(level()->lastLoadedLayout(), 2);
}

TEST_F(CardTest, ChoosingASecondEnvelopeSendsTheFirstAway) {
    reachPatternStep();
    // Granted while the level is already open, so the later tap succeeds only if ownership is read
    // from the store at that moment.
    own(keys::isLockEnvelope, 3);
    // The hold button is disabled until there is a piece on the card, so a layout is loaded before
    // it is tapped. The long wait then lets the level move on to the envelopes.
    tapNode("randomBtn");
    frames(2);
    tapNode("holdBtn");
    seconds(6.6);
    tapNode(path(kEnvelopeButtons, 1));
    EXPECT_TRUE(need("panel_")->isVisible());
    waitAfterRelease(0.5);
    EXPECT_FALSE(need("panel_")->isVisible());
    EXPECT_EQ(need("envelopeNode/node_1")->getPosition(), (Vec2{170, 0}));
    EXPECT_EQ(need("sureBtn_2")->getPosition(), (Vec2{1340, 660}));
    EXPECT_EQ(store().getInt(keys::envelopeNodeId), 1);

    tapNode(path(kEnvelopeButtons, 3));
    // The old envelope is already at -1200 right after the tap, while the new one still needs half
    // a second to reach (170, 0).
    EXPECT_FLOAT_EQ(need("envelopeNode/node_1")->getPositionX(), -1200.f);
    EXPECT_TRUE(touchable(path(kEnvelopeButtons, 1)));
    EXPECT_FALSE(need(path(kEnvelopeButtons, 1) + "/redK")->isVisible());
    waitAfterRelease(0.5);
    EXPECT_EQ(need("envelopeNode/node_3")->getPosition(), (Vec2{170, 0}));
    EXPECT_EQ(store().getInt(keys::envelopeNodeId), 3);
}

TEST_F(CardTest, ALockedEnvelopeIsBoughtThroughTheSpendAnimation) {
    // Seven coins less a price of five leaves two, which is too few for the third envelope. The
    // counter must still show 2 after the refusal.
    setCoins(7);
    reachPatternStep();
    tapNode("randomBtn");
    frames(2);
    tapNode("holdBtn");
    seconds(6.6);
    tapNode(path(kEnvelopeButtons, 2));
    EXPECT_TRUE(owns(keys::isLockEnvelope, 2));
    expectCounterShows(2);
    waitForSpendAnimation();
    expectLockLook(path(kEnvelopeButtons, 2), false);
    EXPECT_FALSE(store().contains(keys::envelopeNodeId));

    forgetSounds();
    tapNode(path(kEnvelopeButtons, 3));
    expectNotEnoughVoice();
    EXPECT_FALSE(owns(keys::isLockEnvelope, 3));
    expectCounterShows(2);
}

}  // namespace
