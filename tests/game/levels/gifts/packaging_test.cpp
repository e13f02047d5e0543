// Wrapping the gift: pressing, carrying and dropping the options of the three strips, the art each
// option puts on the gift, buying a locked option, and confirming a part.

#include <gtest/gtest.h>

#include <string>

#include "engine/node/node.h"
#include "engine/node/sprite.h"
#include "engine/particle/particle_system.h"
#include "engine/render/texture.h"
#include "services/carry.h"
#include "services/progress_keys.h"
#include "tests/game/levels/gifts/gift_shop_test.h"

namespace {

using GiftWrapping = GiftShopTest;

// Builds the path of a cell, the slot in a strip: cell(1, 2) is
// "packagingNode_1/scroll/panel/spr_2". The piece that the player carries is the cell's child
// named "1", whatever the option number.
std::string cell(int p, int i) {
    return numbered(numbered("packagingNode_", p, "/scroll/panel/spr_"), i);
}

TEST_F(GiftWrapping, APressWithoutMovingPulsesTheTargetAndPlacesNothing) {
    enterShop();
    startWrapping(1);
    forgetSounds();
    const engine::Vec2 at = optionAt(1, 1);
    touchDown(1, at.x, at.y);
    // Drop targets are children of the gift named after the part, so "1" here means part 1 and not
    // an option.
    engine::Node* target = gift()->getChildByName("1");
    EXPECT_TRUE(target->isVisible());
    EXPECT_GT(target->runningActionCount(), 0u) << "the target pulses";
    EXPECT_FLOAT_EQ(need(cell(1, 1))->getScale(), 0.95f);
    EXPECT_EQ(count(soundLines(), kTouchSound), 1);
    // The press alone already stores which option of the part is held. Placing it is recorded
    // separately, under "dijige".
    EXPECT_EQ(store().getInt("currentPart_1"), 1);
    // Four units each way is too small a movement to pick the piece up, so the release still
    // counts as a press.
    touchMove(1, at.x + 4, at.y - 4);
    touchUp(1, at.x + 4, at.y - 4);
    EXPECT_FALSE(target->isVisible());
    EXPECT_EQ(target->runningActionCount(), 0u);
    EXPECT_FLOAT_EQ(need(cell(1, 1))->getScale(), 1.0f);
    // The key is absent as long as no option lies on the gift, so its absence is what proves that
    // nothing was placed.
    EXPECT_FALSE(store().contains("dijige"));
    EXPECT_FALSE(need("sureBtn")->isVisible());
    EXPECT_FALSE(gift()->find<engine::Node>("a")->isVisible());
}

TEST_F(GiftWrapping, AnOptionDroppedOnItsTargetDressesTheGiftAndWaitsForTheConfirm) {
    enterShop();
    startWrapping(1);
    placeOption(1, 1);
    EXPECT_TRUE(gift()->find<engine::Node>("a")->isVisible());
    EXPECT_EQ(pictureOf("gift/a"), "Image/GiveGifts/1/a-1.png");
    // The piece itself does not stay on the gift, which shows the option through its own node "a".
    // It goes back to its cell, hidden, at its usual place and size, so that it only has to be
    // shown again when another option replaces it.
    engine::Node* piece = need(cell(1, 1) + "/1");
    EXPECT_FALSE(piece->isVisible()) << "the slot stays empty while the option lies on the gift";
    EXPECT_EQ(piece->getPosition(), (engine::Vec2{97, 97}));
    EXPECT_FLOAT_EQ(piece->getScale(), 0.3f);
    EXPECT_TRUE(need("sureBtn")->isVisible());
    EXPECT_TRUE(touchable("sureBtn"));
    EXPECT_EQ(store().getInt("dijige"), 1);
}

TEST_F(GiftWrapping, AnOptionDroppedElsewhereGoesBackToItsCell) {
    enterShop();
    startWrapping(2);
    // A point away from the target, so the release must undo the carry.
    dragOption(1, 1, {1200, 900});
    engine::Node* piece = need(cell(1, 1) + "/1");
    // The parent matters because a carried piece hangs in the scene. One left there would no
    // longer belong to its strip.
    EXPECT_EQ(piece->getParent(), need(cell(1, 1)));
    EXPECT_TRUE(piece->isVisible());
    EXPECT_EQ(piece->getPosition(), (engine::Vec2{97, 97}));
    EXPECT_FLOAT_EQ(piece->getScale(), 0.3f);
    EXPECT_FALSE(need("sureBtn")->isVisible());
    EXPECT_FALSE(store().contains("dijige"));
}

TEST_F(GiftWrapping, TheEnlargedBoxOfACarriedPieceLandsJustOffTheTarget) {
    enterShop();
    startWrapping(1);
    const engine::Vec2 at = optionAt(1, 1);
    touchDown(1, at.x, at.y);
    // A move this long starts the carry: the piece leaves its cell, becomes a child of the scene
    // and grows to 1.4.
    touchMove(1, at.x - 200, at.y);
    engine::Node* piece = shop()->getChildByName("1");
    ASSERT_TRUE(piece) << "the piece is carried in the scene";
    EXPECT_FLOAT_EQ(piece->getScale(), 1.4f);
    engine::Node* target = gift()->getChildByName("1");
    // Put the piece so that its enlarged box just touches the target's left edge.
    const engine::Rect hit = target->hitBox();
    // Uses the same enlarged box as the carrying code, so the test measures the area that decides
    // the hit and not the size of the picture.
    const engine::Rect box = carry::pieceBox(*piece, carry::kEnlargedPieceBox);
    // The distance that brings the box's right edge exactly onto the target's left edge. With the
    // edges at 700 and 1000, say, the shift is 300.
    const float shift = hit.minX() - box.maxX();
    const engine::Vec2 now = piece->getPosition();
    // The finger goes to the piece's position plus the shift, which works because a carried piece
    // is centred on the finger.
    touchMove(1, now.x + shift, hit.center().y);
    EXPECT_EQ(target->getColor(), (engine::Color3B{255, 255, 0})) << "the target lights up";
    touchUp(1, now.x + shift, hit.center().y);
    EXPECT_EQ(store().getInt("dijige"), 1) << "touching the edge counts as placed";
}

TEST_F(GiftWrapping, PlacingAnotherOptionBringsTheFirstBackToItsCell) {
    // Options 2 and 3 have to be owned first, because a locked option cannot be carried. Option 1
    // needs no such step.
    own("isLockPackaging1_a_", 2);
    own("isLockPackaging1_a_", 3);
    enterShop();
    startWrapping(1);
    placeOption(1, 2);
    placeOption(1, 3);
    EXPECT_TRUE(need(cell(1, 2) + "/1")->isVisible());
    EXPECT_FALSE(need(cell(1, 3) + "/1")->isVisible());
    // The key holds the option that lies on the gift now, so the second placing overwrites 2 with
    // 3.
    EXPECT_EQ(store().getInt("dijige"), 3);
    EXPECT_EQ(pictureOf("gift/a"), "Image/GiveGifts/1/a-3.png");
    // The empty slot of the option on the gift does not react, not even with a sound.
    forgetSounds();
    const engine::Vec2 at = optionAt(1, 3);
    touchDown(1, at.x, at.y);
    touchUp(1, at.x, at.y);
    EXPECT_EQ(count(soundLines(), kTouchSound), 0);
    EXPECT_FLOAT_EQ(need(cell(1, 3))->getScale(), 1.0f);
}

TEST_F(GiftWrapping, EachOptionPutsItsOwnArtOnTheGift) {
    const struct {
        int gift, part, option;
        const char* node;
        const char* picture;  // "" for a node that is only shown
        engine::Vec2 place;   // checked when not (0, 0)
    } cases[] = {
        {1, 2, 1, "b", "Image/GiveGifts/1/d-1.png", {}},
        {2, 1, 1, "a", "Image/GiveGifts/2/g-1.png", {}},
        {2, 1, 1, "a_1", "Image/GiveGifts/2/f-1.png", {}},
        {2, 2, 1, "a_1/b_1", "Image/GiveGifts/2/d-1.png", {}},
        {2, 2, 1, "b", "Image/GiveGifts/2/e-1.png", {}},
        {2, 3, 2, "c", "Image/GiveGifts/2/c-2.png", {-6.5f, -21}},
        {3, 3, 1, "c", "Image/GiveGifts/3/e-1.png", {}},
        {4, 1, 3, "a-3", "", {}},
        {5, 2, 1, "b", "Image/GiveGifts/5/b-1.png", {}},
        {6, 3, 1, "c", "Image/GiveGifts/6/c-1.png", {}},
    };
    // Every case enters the shop anew, so art from the gift before cannot satisfy a later check.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gift) + " " + c.node);
        enterShop();
        // The option is owned for all three parts, whichever part the case is about. This has to
        // be done before the strips are used.
        own(numbered("isLockPackaging", c.gift, "_a_").c_str(), c.option);
        own(numbered("isLockPackaging", c.gift, "_b_").c_str(), c.option);
        own(numbered("isLockPackaging", c.gift, "_c_").c_str(), c.option);
        startWrapping(c.gift);
        // Earlier parts are confirmed with option 1 to reach the wanted strip. For part 3 this
        // wraps parts 1 and 2, and for part 1 the loop does not run at all.
        wrapUpTo(c.part - 1);
        placeOption(c.part, c.option);
        // Stops here if the drop missed its target, since the checks of the art below would then
        // say nothing about the option.
        ASSERT_EQ(store().getInt("dijige"), c.option);
        engine::Node* node = gift()->find<engine::Node>(c.node).get();
        ASSERT_TRUE(node);
        EXPECT_TRUE(node->isVisible());
        if (*c.picture) {
            EXPECT_EQ(pictureOf(std::string("gift/") + c.node), c.picture);
        }
        if (c.place != engine::Vec2{}) {
            EXPECT_EQ(node->getPosition(), c.place);
        }
        // This part of gift 4 shows one of several ready nodes instead of changing a picture, so
        // the nodes of the other options must stay hidden.
        if (c.gift == 4 && c.part == 1) {
            for (const char* other : {"a-1", "a-2"})
                EXPECT_FALSE(gift()->find<engine::Node>(other)->isVisible()) << other;
        }
    }
}

TEST_F(GiftWrapping, MusicBoxRibbonAndDomeAreDrawnInFront) {
    enterShop();
    startWrapping(4);
    wrapUpTo(1);
    placeOption(2, 1);
    // Children of equal order are drawn in list order, so the last one lies on top of the rest of
    // the gift.
    EXPECT_EQ(gift()->getChildren().back().get(), gift()->getChildByName("b"));
}

TEST_F(GiftWrapping, TheDollsRibbonShowsItsFullArtWhileCarried) {
    enterShop();
    startWrapping(3);
    wrapUpTo(1);
    const engine::Vec2 at = optionAt(2, 1);
    touchDown(1, at.x, at.y);
    // The art is swapped when the carry starts, so the piece has to be moved and not just pressed.
    touchMove(1, at.x - 300, at.y);
    engine::Node* piece = shop()->getChildByName("1");
    ASSERT_TRUE(piece) << "the piece is carried in the scene";
    auto* carried = dynamic_cast<engine::Sprite*>(piece);
    ASSERT_TRUE(carried && carried->getTexture());
    EXPECT_EQ(carried->getTexture()->getPath(), "Image/GiveGifts/3/d-1.png");
    // Released away from the target, so the piece returns and must take its strip picture b-1 back
    // in place of d-1.
    touchUp(1, 1200, 900);
    EXPECT_EQ(pictureOf(cell(2, 1) + "/1"), "Image/GiveGifts/3/b-1.png")
        << "back with its strip picture";
    // This strip shows its pieces at full size, unlike part 1 of gifts 1 and 2, where they return
    // to 0.3.
    EXPECT_FLOAT_EQ(need(cell(2, 1) + "/1")->getScale(), 1.0f);
}

TEST_F(GiftWrapping, ALockedOptionIsBoughtByATap) {
    const struct {
        int coins;
        bool bought;
    } cases[] = {{5, true}, {4, false}};
    // The option costs 5 coins, so the two cases sit on either side of the price: 5 coins leave 0,
    // and 4 buy nothing and stay 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // The first case buys the option, so it has to be locked again before the second.
        store().remove("isLockPackaging1_a_2");
        enterShop(c.coins);
        startWrapping(1);
        forgetSounds();
        const engine::Vec2 at = optionAt(1, 2);
        touchDown(1, at.x, at.y);
        EXPECT_FALSE(gift()->getChildByName("1")->isVisible()) << "a locked option shows no target";
        touchMove(1, at.x - 100, at.y);
        EXPECT_FALSE(shop()->getChildByName("1")) << "a locked option is never carried";
        touchUp(1, at.x - 100, at.y);
        // Only a tap may buy. A player who tries to drag a locked option must not lose coins by
        // it.
        EXPECT_FALSE(owns("isLockPackaging1_a_", 2)) << "a drag buys nothing";
        tap(at.x, at.y);
        EXPECT_EQ(owns("isLockPackaging1_a_", 2), c.bought);
        if (c.bought) {
            expectCounterShows(0);
            // The lock's look is checked after the spending animation, although the option is
            // owned as soon as the tap is over.
            waitForSpendAnimation();
            expectLockLook(cell(1, 2), false);
        } else {
            expectNotEnoughVoice();
            expectCounterShows(4);
        }
    }
}

TEST_F(GiftWrapping, ConfirmingAPartSparklesAndSwapsTheStrips) {
    const struct {
        int gift, part;
        float sparkle;
    } cases[] = {{2, 1, 0.9f}, {5, 1, 0.7f}, {1, 2, 0.7f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gift) + "/" + std::to_string(c.part));
        enterShop();
        startWrapping(c.gift);
        wrapUpTo(c.part - 1);
        placeOption(c.part, 1);
        // Counted before the confirm, so that exactly one added child can be taken for the star
        // shower, which is then found at the end of the list.
        const std::size_t before = gift()->getChildrenCount();
        forgetSounds();
        tapNode("sureBtn");
        EXPECT_EQ(shop()->currentStep(), c.part + 1);
        // The placed option is forgotten with the confirm, so the next part starts with nothing on
        // its target.
        EXPECT_FALSE(store().contains("dijige"));
        EXPECT_FALSE(need("sureBtn")->isVisible());
        const auto heard = soundLines();
        EXPECT_EQ(count(heard, "effect Music/Sound/sound_star.wav"), 1);
        ASSERT_EQ(gift()->getChildrenCount(), before + 1) << "one star shower";
        auto* burst = dynamic_cast<engine::ParticleSystem*>(gift()->getChildren().back().get());
        ASSERT_TRUE(burst);
        EXPECT_FLOAT_EQ(burst->getScale(), c.sparkle);
        // The stars appear on the target of the part just confirmed, not on that of the next one.
        EXPECT_EQ(burst->getPosition(),
                  gift()->getChildByName(std::to_string(c.part))->getPosition());
        // The old strip is already out at x = 300 right after the tap, while the next one is given
        // 0.4 s to reach x = 0.
        EXPECT_EQ(need(numbered("packagingNode_", c.part))->getPosition(), (engine::Vec2{300, 0}));
        waitAfterRelease(0.4);
        EXPECT_EQ(need(numbered("packagingNode_", c.part + 1))->getPosition(),
                  (engine::Vec2{0, 0}));
        EXPECT_TRUE(need(cell(c.part + 1, 1) + "/1")->isVisible());
    }
}

TEST_F(GiftWrapping, TouchesOutsideTheStripDoNothing) {
    enterShop();
    startWrapping(1);
    forgetSounds();
    // Starts and ends away from the cells. No sound and no "currentPart_1" together show that no
    // option took the touch.
    drag({600, 500}, {900, 600});
    EXPECT_TRUE(soundLines().empty());
    EXPECT_FALSE(store().contains("currentPart_1"));
}

}  // namespace
