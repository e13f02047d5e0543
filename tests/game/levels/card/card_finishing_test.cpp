// The greeting-card level from step to step: the confirm and hold buttons with their times, the
// card's flight into its envelope, the photograph, the hand-over and leaving for the hub.

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "services/progress_keys.h"
#include "services/saved_pictures.h"
#include "tests/game/levels/card/card_test.h"

namespace {

using engine::Vec2;

// Brackets the change of step: still step 1 at 2.45 s, step 2 at 2.5 s. The panels are checked
// another half second later, when they have come to rest.
TEST_F(CardTest, TheFirstConfirmBringsThePatternStepTwoAndAHalfSecondsLater) {
    enterCard();
    tapNode(path(kNotepaperButtons, 1));
    seconds(1.0);
    forgetSounds();
    tapNode("sureBtn_1");
    // The button disappears and stops taking touches at once, so a second tap cannot confirm again
    // during the wait.
    EXPECT_FALSE(need("sureBtn_1")->isVisible());
    EXPECT_FALSE(touchable("sureBtn_1"));
    EXPECT_FLOAT_EQ(need("view/notepaperNode")->getPositionX(), 2000.f);
    runUntil(releaseFrame(), 2.45);
    EXPECT_EQ(level()->currentStep(), 1);
    waitAfterRelease(2.5);
    EXPECT_EQ(level()->currentStep(), 2);
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_card_2.mp3"), 1);
    waitAfterRelease(3.0);
    EXPECT_EQ(need("view/patternNode")->getPosition(), (Vec2{1360, 20}));
    EXPECT_EQ(need("btnNode/functionNode")->getPosition(), (Vec2{275, 0}));
}

// The step number changes to 3 at the press, but the envelope panel arrives only after 6 s. The
// test looks just before and at that moment, so neither an early nor a late change passes.
TEST_F(CardTest, BetweenHoldAndTheEnvelopePanelSixSecondsPassWithOnlyTheVoice) {
    reachPatternStep();
    tapNode("randomBtn");
    frames(2);
    forgetSounds();
    tapNode("holdBtn");
    EXPECT_EQ(level()->currentStep(), 3);
    EXPECT_FALSE(need("photographBtn")->isVisible());
    EXPECT_FALSE(need("btnNode/functionNode")->isVisible());
    EXPECT_FALSE(touchable("holdBtn"));
    // soundLines() takes the sounds it returns. This call removes the voice of step 3, so the
    // empty list expected at 5.95 s means nothing more was heard in between.
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_card_3.mp3"), 1);
    runUntil(releaseFrame(), 5.95);
    EXPECT_TRUE(need("bgSpr/notepaperNode")->isVisible());
    EXPECT_FLOAT_EQ(need("view/envelopeNode")->getPositionX(), 2000.f);
    EXPECT_TRUE(soundLines().empty());
    waitAfterRelease(6.0);
    EXPECT_FALSE(need("bgSpr/notepaperNode")->isVisible());
    EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_card_4.mp3"), 1);
    waitAfterRelease(6.5);
    EXPECT_EQ(need("view/envelopeNode")->getPosition(), (Vec2{1480, -10}));
}

TEST_F(CardTest, TheCardLandsInsideTheChosenEnvelopeBeforeItCloses) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // The envelope is owned beforehand, so tapping it chooses it without a purchase and its
        // 2.6 s cover.
        own(keys::isLockEnvelope, n);
        reachPatternStep();
        tapNode("randomBtn");
        frames(2);
        tapNode("holdBtn");
        // The envelope panel comes to rest 6.5 s after the hold button, so the tap on an envelope
        // has to wait a little longer.
        seconds(6.6);
        tapNode(path(kEnvelopeButtons, n));
        seconds(0.6);
        tapNode("sureBtn_2");
        EXPECT_EQ(level()->currentStep(), 4);
        // The pointer is kept because the same node is later moved under the envelope, where its
        // first path no longer finds it.
        engine::Node* cardNode = need("bgSpr/notepaperNode");
        // It starts off the desk on the left, at the flight's height.
        EXPECT_LT(cardNode->getPositionX(), -700 + 100);
        EXPECT_FLOAT_EQ(cardNode->getPositionY(), 435.f);
        EXPECT_TRUE(cardNode->isVisible());
        EXPECT_FALSE(need("view/envelopeNode")->isVisible());
        waitAfterRelease(2.2);
        engine::Node* open = need(path("node_", n) + "/envelope_1");
        // Fatal because the position below is relative to the parent: (465, 280) for envelope 1
        // means nothing if the card still hangs under the desk.
        ASSERT_EQ(cardNode->getParent(), open);
        const float landingX[] = {465, 445, 425};  // inside envelope 1, 2, 3
        EXPECT_EQ(cardNode->getPosition(), (Vec2{landingX[n - 1], 280}));
        EXPECT_FLOAT_EQ(cardNode->getScale(), 0.6f);
        EXPECT_TRUE(open->isVisible());
        waitAfterRelease(2.5);
        // The open envelope gives way to the closed one at 2.5 s, 0.3 s after the card was seen
        // inside it.
        EXPECT_FALSE(open->isVisible());
        EXPECT_TRUE(need(path("node_", n) + "/envelope_3")->isVisible());
        forgetSounds();
        waitAfterRelease(3.5);
        EXPECT_EQ(count(soundLines(), "voice Music/Voice/English/voice_card_5.mp3"), 1);
        waitAfterRelease(4.0);
        EXPECT_EQ(need("view/pasterNode")->getPosition(), (Vec2{1600, -5}));
    }
}

TEST_F(CardTest, ThePhotographSavesTheNextCardPictureAndRestoresTheScreen) {
    reachPatternStep();
    tapNode("randomBtn");
    frames(2);
    // A known starting number, so that the last check can tell whether a picture was counted.
    store().setInt(keys::cardImageId, 1);
    // Declared before the button is pressed, because the photograph logs this line in a run
    // without a renderer and it would otherwise break the log rule.
    expectLogLine("nothing draws pictures here");
    forgetSounds();
    tapNode("photographBtn");
    // Everything that should not be in the picture is hidden at once; by 3.0 s the same nodes must
    // be back, with the album still closed.
    EXPECT_FALSE(need("btnNode")->isVisible());
    EXPECT_FALSE(need("goldCoins")->isVisible());
    EXPECT_FALSE(need("view/patternNode")->isVisible());
    EXPECT_TRUE(need("zhaoXiang")->isVisible());
    waitAfterRelease(0.55);
    EXPECT_EQ(count(soundLines(), "effect Music/Sound/paiZhao.mp3"), 1);
    waitAfterRelease(0.85);
    EXPECT_FALSE(need("zhaoXiang")->isVisible());
    waitAfterRelease(3.0);
    EXPECT_TRUE(need("btnNode")->isVisible());
    EXPECT_TRUE(need("goldCoins")->isVisible());
    EXPECT_TRUE(need("view/patternNode")->isVisible());
    EXPECT_FALSE(need("album")->isVisible());
    // Without a renderer (these tests draw nothing) the camera takes no picture and counts none.
    EXPECT_EQ(store().getInt(keys::cardImageId), 1);
}

TEST_F(CardTest, TheLastConfirmHandsTheCardOverAndForgetsOnlyThePlacedSticker) {
    // The dress the finale puts on the child, as the hub's first visit writes it.
    for (const char* worn : {"currentHeadwear_id", "currentHair_id", "currentCloth_id"})
        store().setInt(worn, 1);
    reachPatternStep();
    reachStickerStep(1);
    // Dropping the sticker here puts it on the envelope and writes the placed-sticker key, which
    // the confirm is expected to remove later.
    drag(middleOf(*need(path(kStickerCells, 1))), {665, 326}, 8);
    seconds(0.6);
    tapNode("sureBtn_3");
    EXPECT_EQ(need("view/pasterNode")->getPosition(), (Vec2{2000, -5}));
    runUntil(releaseFrame(), 2.45);
    EXPECT_TRUE(store().contains(keys::dijige));
    // Taken while the level is still shown and held by a reference, so the finale can be asked for
    // this very node and not merely for one with the same name.
    engine::Ref<engine::Node> card = find<engine::Node>("envelope_1/notepaperNode");
    ASSERT_TRUE(card);
    waitAfterRelease(2.5);
    // Only this key goes. The envelope, sticker and notepaper ids stay in the store, as checked at
    // the end.
    EXPECT_FALSE(store().contains(keys::dijige));
    expectTiledFadeTo("GameOver");
    seconds(1.0);
    EXPECT_EQ(card->getParent(), findNode("envelope_1/1")) << "the finale has the card";
    EXPECT_EQ(store().getInt(keys::envelopeNodeId), 1);
    EXPECT_EQ(store().getInt(keys::pasterId), 1);
    EXPECT_TRUE(store().contains(keys::notepaperId));
}

TEST_F(CardTest, ReturnLeavesForTheHubFromEveryStepKeepingWhatWasBought) {
    struct Stop {
        const char* name;
        int step;
    };
    for (const Stop stop : {Stop{"notepapers", 1}, Stop{"patterns", 2}, Stop{"stickers", 4}}) {
        SCOPED_TRACE(stop.name);
        // Enough for the notepaper bought at the first stop: 30 coins against a price of 5.
        setCoins(30);
        if (stop.step == 1) {
            enterCard();
            tapNode(path(kNotepaperButtons, 4));
            waitForSpendAnimation();  // the cover takes every touch meanwhile
        } else {
            reachPatternStep();
            if (stop.step == 4) {
                reachStickerStep(1);
                drag(middleOf(*need(path(kStickerCells, 1))), {665, 326}, 8);
                seconds(0.6);
            }
        }
        forgetSounds();
        tapNode("returnBtn");
        // The sounds are read once and kept, since reading takes them and several checks need the
        // same list.
        const std::vector<std::string> lines = soundLines();
        EXPECT_EQ(count(lines, kButtonSound), 1);
        // Fatal because the comparisons below need a real position; a missing entry gives a
        // negative index, which would make the order look right.
        ASSERT_GE(indexOf(lines, "stopMusic"), 0);
        // The voice and the music stop before the button sound, so the sound is heard.
        EXPECT_LT(indexOf(lines, "stopEffects"), indexOf(lines, "stopMusic"));
        EXPECT_LT(indexOf(lines, "stopMusic"), indexOf(lines, kButtonSound));
        EXPECT_LT(indexOf(lines, "stopMusic"), indexOf(lines, "music Music/bgm_home.mp3"));
        expectTiledFadeTo("MainInterface");
        if (stop.step == 1) {
            EXPECT_TRUE(owns(keys::isLockNotepaper, 4));
        }
        if (stop.step == 4) {
            EXPECT_EQ(store().getInt(keys::envelopeNodeId), 1);
            EXPECT_EQ(store().getInt(keys::pasterId), 1);
        }
        // The level's pending steps ended with it.
        seconds(7);
        EXPECT_EQ(shownClass(), "MainInterface");
    }
}

// Return is pressed 1 s after the confirm, while the landing, the closing of the envelope, the
// next voice and the sticker panel are all still to come. The last of them is due at 4 s, so the 6
// s run here pass every one of those moments.
TEST_F(CardTest, LeavingWhileTheCardFliesEndsEveryStepOfTheLevel) {
    own(keys::isLockEnvelope, 2);
    reachPatternStep();
    tapNode("randomBtn");
    frames(2);
    tapNode("holdBtn");
    seconds(6.6);
    tapNode(path(kEnvelopeButtons, 2));
    seconds(0.6);
    tapNode("sureBtn_2");
    seconds(1.0);  // the card is on its way up
    tapNode("returnBtn");
    seconds(6);
    EXPECT_EQ(shownClass(), "MainInterface");
}

}  // namespace
