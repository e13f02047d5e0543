// Two fingers on the card: what one finger carries is placed (or put back) when that finger
// lifts, whatever the other finger pressed meanwhile, and no other finger takes it over.

#include <gtest/gtest.h>

#include <string>

#include "engine/node/sprite.h"
#include "levels/card/card_tables.h"
#include "tests/game/levels/card/card_test.h"

namespace {

using engine::Vec2;

class CardTwoFingers : public CardTest, public testing::WithParamInterface<const char*> {
protected:
    /// A tap of a finger other than the first one.
    void tapWithFinger(int finger, Vec2 at) {
        touchDown(finger, at.x, at.y);
        touchUp(finger, at.x, at.y);
    }

    /// The world point of a piece's middle.
    static Vec2 middleInWorld(const engine::Node& piece) {
        const engine::Size size = piece.getContentSize();
        return piece.nodeToWorld({size.width / 2, size.height / 2});
    }
};

TEST_P(CardTwoFingers, APieceCarriedWhileAnotherFingerPressesAToolLandsWhereItsFingerLifts) {
    const std::string button = GetParam();
    reachPatternStep();
    tapNode("randomBtn");
    frames(2);
    ASSERT_FALSE(level()->cardPieces().empty());

    // Finger 1 lifts a new piece out of the list and carries it over the card.
    const int n = reachablePatternCell();
    ASSERT_NE(n, 0);
    const Vec2 cell = middleOf(*need(path(kPatternCells, n)));
    touchDown(1, cell.x, cell.y);
    touchMove(1, 900, 500);
    touchMove(1, 600, 400);
    engine::Node* carried = nullptr;
    for (const auto& child : level()->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()))
            if (sprite->getTexture() &&
                sprite->getTexture()->getPath() ==
                    "Image/GiveGreetingCard/img_pattern_" + std::to_string(n) + ".png")
                carried = sprite;
    ASSERT_NE(carried, nullptr) << "the new piece is on the finger";
    const std::shared_ptr<engine::Node> keep = carried->shared_from_this();

    // Finger 2 presses the tool; finger 3 lands on the list, moves along it and lifts.
    tapWithFinger(2, centreOf(button));
    touchDown(3, 1395, 700);
    touchMove(3, 1395, 640);
    EXPECT_EQ(carried->getPosition(), (Vec2{600, 400})) << "finger 3 moved finger 1's piece";
    touchUp(3, 1395, 640);
    EXPECT_EQ(carried->getParent(), level()) << "finger 3 dropped finger 1's piece";

    // Finger 1 goes on carrying it and lifts over the card: the piece is on the card there.
    touchMove(1, 700, 450);
    EXPECT_EQ(carried->getPosition(), (Vec2{700, 450}));
    touchUp(1, 700, 450);
    EXPECT_EQ(carried->getParent(), need("cardClipper/notepaper"));
    const Vec2 at = middleInWorld(*carried);
    EXPECT_NEAR(at.x, 700, 0.01);
    EXPECT_NEAR(at.y, 450, 0.01);
    EXPECT_TRUE(need(path(kPatternCells, n) + "/1")->isVisible());
    if (button == "holdBtn") {
        // The card is finished: the camera of the pattern step stays away.
        EXPECT_EQ(level()->currentStep(), 3);
        EXPECT_FALSE(need("photographBtn")->isVisible());
    } else {
        EXPECT_EQ(level()->cardPieces().back().get(), carried);
        EXPECT_TRUE(need("photographBtn")->isVisible());
    }
    seconds(1.0);
}

// Delete is not among them: it acts on the selected piece only, and the press on a cell that
// lifts a new piece deselects, so delete never meets the carried piece.
INSTANTIATE_TEST_SUITE_P(EveryTool, CardTwoFingers,
                         testing::Values("holdBtn", "randomBtn", "resettingBtn"));

TEST_F(CardTest, AStickerCarriedByOneFingerIsNotDroppedByAnother) {
    reachPatternStep();
    reachStickerStep();
    const Vec2 cell = middleOf(*need(path(kStickerCells, 1)));
    touchDown(1, cell.x, cell.y);
    touchMove(1, cell.x - 300, cell.y);
    engine::Node* icon = level()->getChildByName("icon");
    ASSERT_TRUE(icon);

    // A second finger lands on the sticker panel and lifts; the first keeps the sticker.
    touchDown(2, cell.x, cell.y + 150);
    touchMove(1, 900, 500);
    EXPECT_EQ(icon->getPosition(), (Vec2{900, 500}));
    touchUp(2, cell.x, cell.y + 150);
    EXPECT_EQ(icon->getParent(), level());
    touchMove(1, 665, 326);
    touchUp(1, 665, 326);
    EXPECT_EQ(pictureOf("bgSpr/paster"), "Image/GiveGreetingCard/paster_1.png");
    EXPECT_TRUE(need("bgSpr/paster")->isVisible());
    EXPECT_EQ(store().getInt("dijige"), 1);
}

}  // namespace
