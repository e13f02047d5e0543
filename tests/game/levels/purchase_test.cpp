// Buying a locked item, in every place a level sells one: with enough coins, with exactly five,
// with four, with a second tap while the coins fly, and with a touch the system cancels. Every
// level buys through one routine; this checks each place that calls it, in the level as a child
// plays it.

#include <string>

#include "services/numbered.h"
#include "services/progress_keys.h"
#include "tests/game/levels/card/card_test.h"
#include "tests/game/levels/dressup/dressup_test.h"
#include "tests/game/levels/gifts/gift_shop_test.h"
#include "tests/game/levels/party/party_test.h"

namespace {

// Each place: how a child gets there, the item tapped, its lock key and the level's cover.

struct PartyCakeOption : PartyTest {
    void reach() {
        enterParty();
        waitForPlatePanel();
    }
    static std::string item() { return cakeButton(1, 2); }
    static std::string lockKey() { return keys::item(keys::isLockPlate, 2); }
    static constexpr const char* kCover = "cover_layer";
};

struct PartyWallpaper : PartyTest {
    void reach() {
        enterParty();
        buildCake();
    }
    static std::string item() { return numbered("wallpaperNode/scroll/panel/spr_", 2); }
    static std::string lockKey() { return keys::item(keys::isLockWallpaper, 2); }
    static constexpr const char* kCover = "cover_layer";
};

struct GiftOnTheRack : GiftShopTest {
    void reach() { enterLevel(GiveGifts::createScene); }
    static std::string item() { return "rack_2/btn_4"; }
    static std::string lockKey() { return keys::item(keys::isLockGift, 4); }
    static constexpr const char* kCover = "panel_";
};

struct GiftWrapping : GiftShopTest {
    void reach() {
        enterLevel(GiveGifts::createScene);
        startWrapping(1);
    }
    static std::string item() { return numbered("packagingNode_1/scroll/panel/spr_", 2); }
    static std::string lockKey() { return "isLockPackaging1_a_2"; }
    static constexpr const char* kCover = "panel_";
};

struct GiftBox : GiftShopTest {
    void reach() {
        enterLevel(GiveGifts::createScene);
        startWrapping(1);
        driveToCarousel();
        // Box 4 in the middle of the strip, the others 240 apart around it.
        for (int n = 1; n <= 6; ++n)
            need(entry(n))->setPositionY(-604.5f + 240 * static_cast<float>(n % 6));
    }
    static std::string item() { return entry(4); }
    static std::string lockKey() { return keys::item(keys::isLockGiftBox, 4); }
    static constexpr const char* kCover = "panel_";
};

struct CardNotepaper : CardTest {
    void reach() { enterCard(); }
    static std::string item() { return path(kNotepaperButtons, 4); }
    static std::string lockKey() { return keys::item(keys::isLockNotepaper, 4); }
    static constexpr const char* kCover = "panel_";
};

struct CardEnvelope : CardTest {
    void reach() {
        reachPatternStep();
        tapNode("randomBtn");
        frames(2);
        tapNode("holdBtn");
        seconds(6.6);
    }
    static std::string item() { return path(kEnvelopeButtons, 2); }
    static std::string lockKey() { return keys::item(keys::isLockEnvelope, 2); }
    static constexpr const char* kCover = "panel_";
};

struct CardSticker : CardTest {
    void reach() {
        reachPatternStep();
        reachStickerStep();
    }
    static std::string item() { return path(kStickerCells, 3); }
    static std::string lockKey() { return keys::item(keys::isLockPaster, 3); }
    static constexpr const char* kCover = "panel_";
};

struct DressUpCell : DressUpTest {
    void reach() {
        enter();
        openTab(2);
    }
    static std::string item() { return cellPath(2, 4); }
    static std::string lockKey() { return keys::item(keys::isLockHair, 4); }
    static constexpr const char* kCover = "cover_layer";
};

template <class Place>
class Purchase : public Place {};

using Places = ::testing::Types<PartyCakeOption, PartyWallpaper, GiftOnTheRack, GiftWrapping,
                                GiftBox, CardNotepaper, CardEnvelope, CardSticker, DressUpCell>;
TYPED_TEST_SUITE(Purchase, Places);

TYPED_TEST(Purchase, FiveCoinsOrMoreBuyTheItemOnceAndFourAreTooFew) {
    for (const int total : {30, 5, 4}) {
        SCOPED_TRACE(total);
        this->setCoins(total);
        this->store().setBool(TypeParam::lockKey(), false);
        this->reach();
        this->expectLockLook(TypeParam::item(), true);
        this->forgetSounds();
        this->tapNode(TypeParam::item());
        if (total < LevelTest::kPrice) {
            this->expectNotEnoughVoice();
            EXPECT_FALSE(this->store().getBool(TypeParam::lockKey(), false));
            EXPECT_EQ(this->coins(), total);
            this->expectCounterShows(total);
            EXPECT_FALSE(this->need(TypeParam::kCover)->isVisible());
            this->expectLockLook(TypeParam::item(), true);
            continue;
        }
        EXPECT_TRUE(this->store().getBool(TypeParam::lockKey(), false));
        EXPECT_EQ(this->coins(), total - LevelTest::kPrice);
        this->expectCounterShows(total - LevelTest::kPrice);
        EXPECT_TRUE(this->need(TypeParam::kCover)->isVisible()) << "the cover is up while they fly";

        // A second tap while the coins fly lands on the cover: nothing is bought twice.
        this->frames(30);
        this->tapNode(TypeParam::item());
        this->waitForSpendAnimation();
        EXPECT_EQ(this->coins(), total - LevelTest::kPrice);
        this->expectCounterShows(total - LevelTest::kPrice);
        EXPECT_FALSE(this->need(TypeParam::kCover)->isVisible());
        this->expectLockLook(TypeParam::item(), false);
    }
}

// A touch the system takes away (a call, the exit window opening) is no tap: it buys nothing,
// and the item is bought by the next real tap.
TYPED_TEST(Purchase, ACancelledTouchOnALockedItemBuysNothing) {
    this->setCoins(30);
    this->store().setBool(TypeParam::lockKey(), false);
    this->reach();
    const engine::Vec2 at = this->centreOf(TypeParam::item());
    this->touchDown(1, at.x, at.y);
    this->frames(2);
    this->touchCancel(1, at.x, at.y);
    this->frames(2);
    EXPECT_FALSE(this->store().getBool(TypeParam::lockKey(), false));
    EXPECT_EQ(this->coins(), 30);
    EXPECT_FALSE(this->need(TypeParam::kCover)->isVisible());
    this->expectLockLook(TypeParam::item(), true);

    this->tapNode(TypeParam::item());
    EXPECT_TRUE(this->store().getBool(TypeParam::lockKey(), false));
    EXPECT_EQ(this->coins(), 30 - LevelTest::kPrice);
}

}  // namespace
