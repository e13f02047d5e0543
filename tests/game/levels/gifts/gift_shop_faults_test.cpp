// The gift shop with a child's habits: the gift grabbed on its way into the cart, a touch the
// system cancels mid-drag, and a gift number damaged while the gift is wrapped.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "services/progress_keys.h"
#include "tests/game/levels/gifts/gift_shop_test.h"

namespace {

using engine::Vec2;
using GiftShopFaults = GiftShopTest;

TEST_F(GiftShopFaults, AGiftGrabbedOnItsWayIntoTheCartGoesBackAtTheCartsScale) {
    const struct {
        const char* what;
        double grabbedAfter;  // seconds after the last confirm
    } cases[] = {{"lifted off the backdrop, before its flight", 2.1},
                 {"in the first leg of its flight", 2.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        enterShop();
        startWrapping(4);
        wrapUpTo(3);
        const std::uint64_t confirmed = releaseFrame();
        runUntil(confirmed, c.grabbedAfter);
        const Vec2 handle = handleAt();
        touchDown(1, handle.x, handle.y);
        touchMove(1, 800, 600);
        // Held past the moment the gift would have flown into the cart.
        runUntil(confirmed, 3.0);
        EXPECT_EQ(gift()->getParent(), shop()) << "the flight waits while the gift is held";
        EXPECT_EQ(gift()->getPosition(), (Vec2{800, 600}));
        touchUp(1, 800, 600);
        EXPECT_EQ(gift()->getParent(), need("carNode/car-1"));
        EXPECT_EQ(gift()->getPosition(), (Vec2{330, 190}));
        EXPECT_FLOAT_EQ(gift()->getScale(), 0.5f);
        seconds(1.5);
        EXPECT_EQ(gift()->getParent(), need("carNode/car-1"));
        EXPECT_EQ(gift()->getPosition(), (Vec2{330, 190}));
        EXPECT_FLOAT_EQ(gift()->getScale(), 0.5f);
    }
}

TEST_F(GiftShopFaults, ACancelledTouchIsARelease) {
    store().setBool(keys::packagingLock(1, keys::PackagingStep::a, 2), true);
    enterShop();
    startWrapping(1);
    const std::string piece = "packagingNode_1/scroll/panel/spr_2/1";
    const Vec2 from = optionAt(1, 2);
    touchDown(1, from.x, from.y);
    touchMove(1, from.x - 100, from.y);
    touchMove(1, 1450, 1000);  // away from the gift
    ASSERT_EQ(findNode(piece), nullptr) << "the piece is on the finger";
    EXPECT_EQ(need("gift/1")->getColor(), (engine::Color3B{255, 255, 255})) << "not over it";
    touchCancel(1, 1450, 1000);
    ASSERT_NE(findNode(piece), nullptr) << "the cancelled piece went back to its option";
    EXPECT_EQ(need(piece)->getPosition(), (Vec2{97, 97}));
    EXPECT_TRUE(need(piece)->isVisible());
    EXPECT_FALSE(gift()->getChildByName("1")->isVisible()) << "the target stops pulsing";

    // The next touch, anywhere, does not pick up the piece.
    touchDown(2, 900, 500);
    touchMove(2, 1000, 400);
    touchUp(2, 1000, 400);
    EXPECT_EQ(need(piece)->getPosition(), (Vec2{97, 97}));
    // And the strip answers again.
    placeOption(1, 2);
    EXPECT_TRUE(need("sureBtn")->isVisible());
}

TEST_F(GiftShopFaults, AGiftNumberDamagedMidWrapIsReadThroughTheCheckedTable) {
    expectLogLine("the chosen gift -2147483648 is not one of 1 to 6");
    enterShop();
    startWrapping(3);
    placeOption(1, 1);
    store().setInt(keys::giftId, std::numeric_limits<std::int32_t>::min());
    tapNode("sureBtn");
    seconds(0.5);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(pictureOf(numbered("packagingNode_2/scroll/panel/spr_", i, "/1")),
                  numbered("Image/GiveGifts/1/b-", i, ".png"));
    expectLockLook("packagingNode_2/scroll/panel/spr_1", false);
}

}  // namespace
