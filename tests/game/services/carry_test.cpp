/*
 * Checks what happens to a piece while a finger carries it: when a touch becomes a drag, how the
 * piece passes from its option to another parent and back, how a target pulses, and when piece and
 * target overlap. The fixture nests the piece in an option inside a scaled panel, so a lift has to
 * convert coordinates instead of copying them. A lift returns a PieceHome, which putBack needs in
 * order to undo it. The piece is held by a handle that owns nothing, so a slip in ownership during
 * the trip shows as an empty handle.
 */
#include "services/carry.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/action/interval_actions.h"
#include "engine/node/scene.h"
#include "tests/game/game_test.h"
#include "tests/support/probes.h"

namespace {

using engine::Rect;
using engine::Vec2;
using testing_support::Box;

// Compares with a tolerance because the positions have been through several scales and back, which
// leaves float rounding behind.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(CarryTapTolerance, FiveUnitsAlongEitherAxisMakeADrag) {
    struct Case {
        Vec2 moved;
        bool drag;
    };
    const Case cases[] = {
        {{0, 0}, false},
        {{4.9f, 0}, false},
        {{5, 0}, true},
        {{5.1f, 0}, true},
        {{-4.9f, 0}, false},
        {{-5, 0}, true},
        {{0, 4.9f}, false},
        {{0, 5}, true},
        {{0, -5.1f}, true},
        {{4.9f, -4.9f}, false},  // nearly 7 units away, but under 5 on each
                                 // axis
        {{-3, 5}, true},
    };
    // Halves and quarters are exact in a float, so adding 5 and subtracting the start again gives
    // exactly 5. The boundary rows therefore test "5 or more" and not a rounding error.
    const Vec2 start{812.5f, 300.25f};
    for (const Case& c : cases) {
        EXPECT_EQ(carry::leftTapTolerance(start, start + c.moved), c.drag)
            << "moved by (" << c.moved.x << ", " << c.moved.y << ")";
    }
}

// A strip of options inside a panel that is moved and scaled, as the levels' panels are; each
// option holds its piece "1".
class Carry : public GameTest {
protected:
    // On the screen the piece starts at (424.9, 178.8): (188, 146) plus the option's (100, 40) is
    // (288, 186), times 0.8 is (230.4, 148.8), plus the panel's (194.5, 30).
    void SetUp() override {
        GameTest::SetUp();
        scene_ = engine::Scene::create();
        panel_ = Box::create({600, 300});
        panel_->setPosition(194.5f, 30);
        panel_->setScale(0.8f);
        scene_->addChild(panel_);
        option_ = Box::create({200, 200});
        option_->setPosition(100, 40);
        panel_->addChild(option_);
        auto lock = Box::create({20, 20});
        // The lock is added before the piece but with a higher z-order, so the order of drawing
        // can only come from the z-orders 3 and 2, not from the order of adding.
        option_->addChild(lock, 3);
        auto piece = Box::create({120, 80});
        piece->setAnchorPoint({0.5f, 0.5f});
        piece->setPosition(188, 146);
        piece->setScale(0.45f);
        option_->addChild(piece, 2);
        // The local shared pointer ends with SetUp; from then on the option alone keeps the piece
        // alive.
        piece_ = piece;
        runScene(scene_);
    }

    std::shared_ptr<engine::Scene> scene_;
    // These are owning pointers: a test that wants the option destroyed has to reset both of them
    // as well as detach the panel.
    std::shared_ptr<Box> panel_;
    std::shared_ptr<Box> option_;
    engine::Ref<engine::Node> piece_;  // owned by whichever node holds it
};

TEST_F(Carry, LiftingAndPuttingBackKeepThePieceWhereItWasOnTheScreen) {
    const Vec2 onScreen = option_->nodeToWorld(piece_->getPosition());
    const carry::PieceHome home = carry::lift(*piece_, *scene_, 1.f);
    EXPECT_EQ(piece_->getParent(), scene_.get());
    expectNear(piece_->getPosition(), onScreen, "lifted");
    EXPECT_FLOAT_EQ(piece_->getScale(), 1.f);
    EXPECT_EQ(home.parent.get(), option_.get());

    piece_->setPosition(1500, 700);  // carried by the finger
    ASSERT_TRUE(carry::putBack(*piece_, home));
    EXPECT_EQ(piece_->getParent(), option_.get());
    // Compared exactly, unlike the screen positions: the home place has to come back as it was
    // stored, not be worked out again from the screen.
    EXPECT_EQ(piece_->getPosition(), Vec2(188, 146));
    EXPECT_FLOAT_EQ(piece_->getScaleX(), 0.45f);
    EXPECT_FLOAT_EQ(piece_->getScaleY(), 0.45f);
    EXPECT_EQ(piece_->getLocalZOrder(), 2);
    expectNear(option_->nodeToWorld(piece_->getPosition()), onScreen, "back home");
    EXPECT_EQ(option_->getChildren().front().get(), piece_.get()) << "drawn below the lock";
}

TEST_F(Carry, LiftingIntoAMovedAndScaledNodeKeepsThePlaceOnTheScreen) {
    auto cart = Box::create({400, 200});
    cart->setPosition(1200, 300);
    // Different scales on the two axes catch a conversion that uses one factor for both. The place
    // (424.9, 178.8) becomes (-1550.2, -173.14) here: -775.1 / 0.5 and -121.2 / 0.7.
    cart->setScale(0.5f, 0.7f);
    scene_->addChild(cart);
    const Vec2 onScreen = option_->nodeToWorld(piece_->getPosition());
    carry::lift(*piece_, *cart);
    EXPECT_EQ(piece_->getParent(), cart.get());
    expectNear(cart->nodeToWorld(piece_->getPosition()), onScreen, "in the cart");
    EXPECT_FLOAT_EQ(piece_->getScale(), 0.45f) << "no scale asked: its own is kept";
}

TEST_F(Carry, ThePieceAndItsActionsLiveThroughTheTrip) {
    piece_->runAction(engine::MoveBy::create(1.0, {60, 0}));
    frames(30);
    carry::PieceHome home = carry::lift(*piece_, *scene_, 1.4f);
    frames(2);  // removed nodes would be destroyed at the end of a frame
    ASSERT_TRUE(piece_) << "the piece died while carried";
    EXPECT_EQ(piece_->runningActionCount(), 1u);
    // The third argument replaces the remembered place and scale, so the piece comes to rest at
    // (97, 97) with 0.6 instead of (188, 146) with 0.45.
    ASSERT_TRUE(carry::putBack(*piece_, home, {{97, 97}, 0.6f}));
    // Read before another frame runs, since the move that is still active would shift the piece
    // again.
    EXPECT_EQ(piece_->getPosition(), Vec2(97, 97));
    EXPECT_FLOAT_EQ(piece_->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(piece_->getScaleY(), 0.6f);
    // 30 + 2 + 40 = 72 frames exceed the 60 of the one-second move, so it can only still be
    // running if the change of parent paused or restarted it.
    frames(40);
    EXPECT_EQ(piece_->runningActionCount(), 0u) << "the move went on and ended";
}

TEST_F(Carry, APieceWhoseOptionIsGoneStaysInTheScene) {
    expectLogLine("the piece stays where it is");
    carry::PieceHome home = carry::lift(*piece_, *scene_, 1.f);
    piece_->setPosition(640, 480);
    panel_->removeFromParent();
    panel_.reset();
    option_.reset();
    // The handle in `home` empties only when the option is really destroyed, which takes the end
    // of a frame.
    frames(1);
    ASSERT_FALSE(home.parent);
    // Cleared here so that the count below covers putBack alone.
    logged().clear();
    EXPECT_FALSE(carry::putBack(*piece_, home));
    EXPECT_EQ(piece_->getParent(), scene_.get());
    EXPECT_EQ(piece_->getPosition(), Vec2(640, 480));
    EXPECT_EQ(logged().tagged("carry").size(), 1u) << logged().joined();
}

TEST_F(Carry, APieceWithoutAParentIsNotLifted) {
    expectLogLine("has no option to be lifted from");
    auto loose = Box::create({10, 10});
    logged().clear();
    const carry::PieceHome home = carry::lift(*loose, *scene_, 1.f);
    // An empty home tells the caller that nothing was lifted; the piece must not have been added
    // to the scene either.
    EXPECT_FALSE(home.parent);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(logged().tagged("carry").size(), 1u) << logged().joined();
}

TEST_F(Carry, TheTargetPulsesUntilStopped) {
    auto target = Box::create({100, 100});
    scene_->addChild(target);
    carry::startPulse(*target);
    carry::startPulse(*target);  // a second press restarts it rather than stacking a second one
    EXPECT_EQ(target->runningActionCount(), 1u);
    struct Mark {
        int frame;
        float scale;
    };
    // One pulse lasts 48 frames, 24 up to 1.05 and 24 back. Frame 72 is the second peak, and 624
    // is 13 whole pulses, where any drift would have added up.
    const Mark marks[] = {{12, 1.025f}, {24, 1.05f}, {48, 1.f}, {72, 1.05f}, {624, 1.f}};
    int at = 0;
    for (const Mark& m : marks) {
        frames(m.frame - at);
        at = m.frame;
        EXPECT_NEAR(target->getScale(), m.scale, 1e-4f) << "frame " << m.frame;
    }
    // Stops the target halfway up. If the pulse were still alive, the 30 frames after the stop
    // would take it over the peak and most of the way down, so the scale would differ.
    frames(12);
    carry::stopPulse(*target);
    EXPECT_EQ(target->runningActionCount(), 0u);
    const float stoppedAt = target->getScale();
    frames(30);
    EXPECT_FLOAT_EQ(target->getScale(), stoppedAt);
}

// A target whose hit box is (1000, 500, 200, 100), against pieces placed so that their box just
// touches, just misses or overlaps it.
TEST_F(Carry, APieceOverlapsATargetWhenTheBoxesTouch) {
    auto target = Box::create({400, 200});
    target->setScale(0.5f);
    target->setPosition(1000, 500);
    scene_->addChild(target);
    // The rows below are worked out from this box, so they mean nothing if it is different.
    ASSERT_EQ(target->hitBox(), Rect(1000, 500, 200, 100));

    struct Case {
        const char* what;
        carry::PieceBoxDef box;
        // The enlarged box reaches from x - 40 to x + 25. At x = 975 its right edge is 1000 and
        // touches the target; at 974.9 it ends at 999.9 and misses. At 1240 its left edge is 1200,
        // the target's right edge.
        Vec2 lowerLeft;  // the piece's lower-left corner on the screen
        bool over;
    };
    // The piece: content 100 × 60 at scale 0.5, so a plain box of 50 × 30. Its enlarged box
    // starts 40 and 24 units to the lower left and is 65 × 39.
    const Case cases[] = {
        {"plain, left edges touch", carry::kPlainPieceBox, {950, 520}, true},
        {"plain, just left of it", carry::kPlainPieceBox, {949.9f, 520}, false},
        {"plain, right edge touches", carry::kPlainPieceBox, {1200, 520}, true},
        {"plain, just right of it", carry::kPlainPieceBox, {1200.1f, 520}, false},
        {"plain, top edge touches", carry::kPlainPieceBox, {1100, 600}, true},
        {"plain, just above", carry::kPlainPieceBox, {1100, 600.1f}, false},
        {"plain, bottom edge touches", carry::kPlainPieceBox, {1100, 470}, true},
        {"plain, corner to corner", carry::kPlainPieceBox, {1200, 600}, true},
        {"plain, inside", carry::kPlainPieceBox, {1050, 520}, true},
        {"enlarged, reaches left", carry::kEnlargedPieceBox, {975, 520}, true},
        {"enlarged, short of left", carry::kEnlargedPieceBox, {974.9f, 520}, false},
        {"enlarged, reaches right", carry::kEnlargedPieceBox, {1240, 520}, true},
        {"enlarged, beyond right", carry::kEnlargedPieceBox, {1240.1f, 520}, false},
        {"enlarged, reaches bottom", carry::kEnlargedPieceBox, {1100, 485}, true},
        {"enlarged, below", carry::kEnlargedPieceBox, {1100, 484.9f}, false},
        {"enlarged, reaches top", carry::kEnlargedPieceBox, {1100, 624}, true},
        {"enlarged, above", carry::kEnlargedPieceBox, {1100, 624.1f}, false},
    };
    auto piece = Box::create({100, 60});
    piece->setAnchorPoint({0.5f, 0.5f});
    piece->setScale(0.5f);
    scene_->addChild(piece);
    for (const Case& c : cases) {
        // The anchor is the middle of the piece, so half of its 50 × 30 box is added to the wanted
        // corner.
        piece->setPosition(c.lowerLeft + Vec2(25, 15));
        expectNear(piece->hitBox().origin, c.lowerLeft, c.what);
        EXPECT_EQ(carry::overTarget(*piece, *target, c.box), c.over) << c.what;
    }
}

}  // namespace
