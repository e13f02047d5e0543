// A real wrapped gift handed over by the gift shop: the music box, wrapped and carried into box 3,
// arrives in the finale's box 3, opens, and plays its show with the snow inside its own glass.

#include <gtest/gtest.h>

#include "engine/node/clipping_node.h"
#include "engine/node/sprite.h"
#include "engine/render/texture.h"
#include "finale/game_over.h"
#include "tests/game/levels/gifts/gift_shop_test.h"

namespace {

// The test plays the gift shop through to the finale with a gift that the shop itself has made. It
// wraps gift 4, drags it into box 3, waits for the scene change and then opens the box, following
// the same node all the way.
class FinaleFromTheShop : public GiftShopTest {};

TEST_F(FinaleFromTheShop, TheMusicBoxWrappedInTheShopOpensToItsShowInTheFinale) {
    for (const char* worn : {"currentHeadwear_id", "currentHair_id", "currentCloth_id"})
        store().setInt(worn, 1);
    own("isLockGiftBox_", 3);
    enterShop();
    startWrapping(4);
    driveToCarousel();
    tapNode(entry(3));
    seconds(0.6);
    // A watching reference taken in the shop: it would turn false if the gift were destroyed
    // during the change of scene.
    engine::Ref<engine::Node> wrapped(gift());
    ASSERT_TRUE(wrapped);
    drag(handleAt(), centreOf(bigBox(3) + "/img"));
    seconds(3.3);
    ASSERT_EQ(shownClass(), "GameOver");
    ASSERT_TRUE(wrapped) << "the finale keeps the gift";
    EXPECT_EQ(wrapped->getParent(), findNode("redBg/boxNode/box_1"));
    EXPECT_EQ(wrapped->getPosition(), (engine::Vec2{142, 90}));
    EXPECT_EQ(pictureOf("redBg/boxNode/box_3"), "Image/GiveGifts/giftBox3_3.png");

    seconds(1.8);
    tapNode("redBg/boxNode/box_3");
    // Just past 1.0 s after the touch, when the gift is on the stage and its show has begun.
    seconds(1.1);
    EXPECT_EQ(wrapped->getParent(), findNode("redBg"));
    EXPECT_EQ(wrapped->getPosition(), (engine::Vec2{372, 250}));
    EXPECT_GT(wrapped->runningActionCount(), 0u) << "its own timeline plays";
    auto* glass = dynamic_cast<engine::Sprite*>(wrapped->getChildByName("c"));
    ASSERT_TRUE(glass && glass->getTexture()) << "the music box has its glass";
    engine::ClippingNode* snow = nullptr;
    for (const auto& child : wrapped->getChildren())
        if (auto* clip = dynamic_cast<engine::ClippingNode*>(child.get())) snow = clip;
    ASSERT_TRUE(snow);
    auto* stencil = dynamic_cast<engine::Sprite*>(snow->getStencil());
    ASSERT_TRUE(stencil);
    // The stencil must copy the texture and position of this gift's glass, so that the snow fits
    // the glass actually shown.
    EXPECT_EQ(stencil->getTexture(), glass->getTexture());
    EXPECT_EQ(stencil->getPosition(), glass->getPosition());
    EXPECT_TRUE(findNode("redBg/map_1") && !findNode("redBg/map_1")->isVisible());
}

}  // namespace
