// Leaving a level by its return button while the level still has a step of its own to come: the
// fade to the hub runs to its end and nothing the level had planned happens meanwhile, neither
// another scene change (the card's hand-over to the finale) nor a voice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/node/scene.h"
#include "tests/game/finale/finale_test.h"
#include "tests/game/levels/card/card_test.h"
#include "tests/game/levels/gifts/gift_shop_test.h"
#include "tests/game/levels/party/party_test.h"

namespace {

/// Each row is a level's fixture with the way to a moment when a step of the level is pending,
/// its return button, and what would be heard if that step came.
struct CardHandOver : CardTest {
    static constexpr const char* kReturn = "btnNode/returnBtn";
    /// The finale, entered with the card, says this a second after it starts.
    static constexpr const char* kPlanned = "voice Music/Voice/English/voice_card_6.mp3";
    void reachPendingStep() {
        reachPatternStep();
        reachStickerStep(1);
        drag(middleOf(*need(path(kStickerCells, 1))), {665, 326}, 8);
        seconds(0.6);
        tapNode("sureBtn_3");
        seconds(2.2);  // the hand-over to the finale comes 2.5 s after the confirm
    }
};

struct PartyBlowButton : PartyTest {
    static constexpr const char* kReturn = "btnNode/returnBtn";
    static constexpr const char* kPlanned = "voice Music/Voice/English/voice_party_13.mp3";
    void reachPendingStep() {
        enterParty();
        playToOpenBox();
        seconds(0.7);  // the blow button comes 1 s after the box opens
    }
};

struct GiftShopCarousel : GiftShopTest {
    static constexpr const char* kReturn = "returnBtn";
    static constexpr const char* kPlanned = "voice Music/Voice/English/voice_gift_4.mp3";
    void reachPendingStep() {
        enterShop();
        startWrapping(1);
        wrapUpTo(3);
        seconds(3.7);
        tapNode("skipBtn");
        seconds(1.7);  // the cart reaches the carousel 2 s after the skip button
    }
};

struct FinaleBoxReady : FinaleTest {
    static constexpr const char* kReturn = "returnBtn";
    static constexpr const char* kPlanned = "voice Music/Voice/English/voice_gift_6.mp3";
    void reachPendingStep() {
        enterWithGift(1, 1);
        waitFromEntry(1.5);  // the box is ready, and says so, 1.7 s after the finale starts
    }
};

template <class Level>
class ReturnWhileAStepIsPending : public Level {};

using Levels = testing::Types<CardHandOver, PartyBlowButton, GiftShopCarousel, FinaleBoxReady>;
TYPED_TEST_SUITE(ReturnWhileAStepIsPending, Levels);

TYPED_TEST(ReturnWhileAStepIsPending, LeavesForTheHubAndNothingPlannedHappens) {
    this->store().setBool("isConversionEnglish", true);
    this->reachPendingStep();
    this->forgetSounds();
    this->tapNode(TypeParam::kReturn);
    this->expectTiledFadeTo("MainInterface");  // the whole fade, to the hub

    std::vector<std::string> heard;
    int sceneChanges = 0;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    for (int f = 0; f < 150; ++f) {
        this->frames(1);
        for (std::string& line : this->soundLines()) heard.push_back(std::move(line));
        engine::Scene* now = engine::Director::getInstance()->getRunningScene();
        if (now != running) ++sceneChanges;
        running = now;
    }
    EXPECT_EQ(this->shownClass(), "MainInterface");
    EXPECT_EQ(sceneChanges, 0) << "the hub is left for something the level planned";
    EXPECT_EQ(this->count(heard, TypeParam::kPlanned), 0);
}

}  // namespace
