// The greeting-card level's hands-on part: the card shapes, new pieces from the drifting list,
// selecting, moving and pinching pieces, the function buttons, and the sticker on the envelope.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/widget.h"
#include "levels/card/card_tables.h"
#include "services/drift_list.h"
#include "services/progress_keys.h"
#include "tests/game/levels/card/card_test.h"

namespace {

using engine::Vec2;

// The points come in near pairs on either side of an edge, so moving an outline by a single unit
// fails a named case. The rectangle holds x 261 but not 260, and y 809 but not 810.
TEST(CardShapes, ATouchIsOnTheCardExactlyWhereItsShapeIs) {
    using card::CardShape;
    struct Case {
        CardShape shape;
        Vec2 p;
        bool on;
    };
    // At y 60 the shield begins at x 700 and the octagon at 451, so those two pairs pin the
    // outline along the card's lower edge, where the shapes differ most from the plain rectangle.
    const Case cases[] = {
        {CardShape::rectangle, {261, 81}, true},   {CardShape::rectangle, {260, 400}, false},
        {CardShape::rectangle, {1314, 809}, true}, {CardShape::rectangle, {800, 810}, false},
        {CardShape::shield, {790, 100}, true},     {CardShape::shield, {600, 100}, false},
        {CardShape::shield, {700, 60}, true},      {CardShape::shield, {699, 60}, false},
        {CardShape::shield, {1315, 350}, true},    {CardShape::shield, {1314, 819}, true},
        {CardShape::shield, {790, 59}, false},     {CardShape::octagon, {451, 60}, true},
        {CardShape::octagon, {450, 60}, false},    {CardShape::octagon, {320, 200}, true},
        {CardShape::octagon, {261, 400}, true},    {CardShape::octagon, {1300, 700}, false},
        {CardShape::octagon, {900, 800}, true},    {CardShape::octagon, {790, 821}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(card::onCardShape(c.shape, c.p), c.on)
            << static_cast<int>(c.shape) << " at " << c.p.x << ", " << c.p.y;
}

// An open limit leaves its own value out: x 1390 misses the pattern panel and 1391 is on it. A
// closed one takes it in: a drop at x 255 or y 810 counts, while 254 and 811 do not.
TEST(CardAreas, ThePanelsAreOpenAndTheDropAreaIsClosed) {
    EXPECT_FALSE(card::inPatternPanel({1390, 400}));
    EXPECT_TRUE(card::inPatternPanel({1391, 400}));
    EXPECT_FALSE(card::inPatternPanel({1500, 750}));
    EXPECT_FALSE(card::inStickerPanel({1610, 400}));
    EXPECT_TRUE(card::inStickerPanel({1611, 779}));
    EXPECT_TRUE(card::inPatternDropArea({255, 60}));
    EXPECT_TRUE(card::inPatternDropArea({1315, 810}));
    EXPECT_FALSE(card::inPatternDropArea({254, 400}));
    EXPECT_FALSE(card::inPatternDropArea({800, 811}));
}

// enterCard stops at the notepaper step, so half a second of frames must leave the cell at exactly
// the same height.
TEST_F(CardTest, PatternCellsDriftOnlyInThePatternStep) {
    enterCard();
    const float before = need(path(kPatternCells, 1))->getPositionY();
    seconds(0.5);
    EXPECT_FLOAT_EQ(need(path(kPatternCells, 1))->getPositionY(), before);
}

// Checks the three states of the list in turn: drifting by itself, held still by a finger, and
// pushed by that finger's movement.
TEST_F(CardTest, PatternCellsDriftAndStopWhileAFingerIsOnThePanel) {
    reachPatternStep();
    engine::Node* cell = need(path(kPatternCells, 2));
    const float y = cell->getPositionY();
    frames(4);
    // One drifted call stands for one frame. Nesting four of them feeds each result into the next,
    // as the level does over four frames, so the comparison also holds if a step is more than a
    // plain addition.
    EXPECT_FLOAT_EQ(
        cell->getPositionY(),
        drift::drifted(drift::drifted(drift::drifted(drift::drifted(y, drift::kCardPatternCells),
                                                     drift::kCardPatternCells),
                                      drift::kCardPatternCells),
                       drift::kCardPatternCells));
    // x 1395 is just inside the panel's open limit of 1390. Pressing between cells matters,
    // because a press on a cell would start a new piece.
    touchDown(1, 1395, 700);  // on the panel, between cells
    const float held = cell->getPositionY();
    frames(5);
    EXPECT_FLOAT_EQ(cell->getPositionY(), held);
    touchMove(1, 1395, 640);  // the finger pushes the list down by 60
    // The finger went from y 700 to 640, and that signed difference, -60, is what the list is
    // scrolled by, counted from the height at which it was held.
    EXPECT_FLOAT_EQ(cell->getPositionY(), drift::scrolled(held, -60, drift::kCardPatternCells));
    touchUp(1, 1395, 640);
    const float released = cell->getPositionY();
    // A single frame after the release is enough to show that the drift has resumed.
    frames(1);
    EXPECT_NE(cell->getPositionY(), released);
}

// Follows one successful drop through everything it changes: the stored number, the piece and its
// parent, the cell, the sounds, the tool buttons and the camera.
TEST_F(CardTest, APieceDroppedOnTheCardStaysAndBringsTheCameraAndTheTools) {
    reachPatternStep();
    // Sounds made on the way to this step are dropped here, so the counts below belong to the drag
    // alone.
    forgetSounds();
    const int n = dragNewPiece({600, 400});
    ASSERT_NE(n, 0);
    EXPECT_EQ(store().getInt(keys::patternId), n);
    ASSERT_EQ(level()->cardPieces().size(), 1u);
    const auto& piece = level()->cardPieces().front();
    EXPECT_EQ(piece->getParent(), need("cardClipper/notepaper"));
    EXPECT_EQ(piece->getTexture()->getPath(),
              "Image/GiveGreetingCard/img_pattern_" + std::to_string(n) + ".png");
    // The piece is a child of the notepaper, so its own position is in paper coordinates. Its
    // middle is converted to world coordinates to compare it with the drop point, with a small
    // tolerance for the float arithmetic.
    const Vec2 world =
        piece->nodeToWorld({piece->getContentSize().width / 2, piece->getContentSize().height / 2});
    EXPECT_NEAR(world.x, 600, 0.01);
    EXPECT_NEAR(world.y, 400, 0.01);
    // The drop gives the cell back its picture and full size; during the drag the picture is
    // hidden, and a press shrinks the cell to 0.95.
    EXPECT_TRUE(need(path(kPatternCells, n) + "/1")->isVisible());
    EXPECT_FLOAT_EQ(need(path(kPatternCells, n))->getScale(), 1.0f);
    const std::vector<std::string> lines = soundLines();
    EXPECT_EQ(count(lines, kTouchSound), 1);
    EXPECT_EQ(count(lines, "effect Music/Sound/sound_star.wav"), 1);
    // The voice line is matched by the start of its name, so whichever of the appreciation lines
    // is played, exactly one must be.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.rfind("voice Music/Voice/English/voice_appreciate_", 0) ==
                                       0;
                            }),
              1);
    EXPECT_TRUE(dynamic_cast<engine::ui::Widget*>(need("holdBtn"))->isEnabled());
    EXPECT_TRUE(dynamic_cast<engine::ui::Widget*>(need("resettingBtn"))->isEnabled());
    EXPECT_TRUE(need("photographBtn")->isVisible());
    // The camera button is visible at once but needs time to slide, so its final place is checked
    // only after half a second.
    waitAfterRelease(0.5);
    EXPECT_EQ(need("photographBtn")->getPosition(), card::kCameraIn);
    EXPECT_TRUE(level()->isScheduled(card::kHoldPulseKey));
}

// The point (200, 900) misses the drop area on both axes, being left of 255 and above 810. The
// cell must still get its picture back, or that pattern would look used up.
TEST_F(CardTest, APieceDroppedOffTheCardVanishesAndBringsNothing) {
    reachPatternStep();
    const int n = dragNewPiece({200, 900});
    ASSERT_NE(n, 0);
    EXPECT_TRUE(level()->cardPieces().empty());
    EXPECT_TRUE(need(path(kPatternCells, n) + "/1")->isVisible());
    EXPECT_FALSE(need("photographBtn")->isVisible());
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(need("holdBtn"))->isEnabled());
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(need("resettingBtn"))->isEnabled());
    EXPECT_FALSE(level()->isScheduled(card::kHoldPulseKey));
}

TEST_F(CardTest, WhileANewPieceIsDraggedItsCellShowsNoPicture) {
    reachPatternStep();
    const int n = reachablePatternCell();
    ASSERT_NE(n, 0);
    const Vec2 from = middleOf(*need(path(kPatternCells, n)));
    touchDown(1, from.x, from.y);
    EXPECT_FLOAT_EQ(need(path(kPatternCells, n))->getScale(), 0.95f);
    touchMove(1, 900, 400);
    EXPECT_FALSE(need(path(kPatternCells, n) + "/1")->isVisible());
    ASSERT_NE(level()->carriedPiece(), nullptr);
    // The carried piece hangs on the level itself and not on the paper, so its position can be
    // compared with the touch point without conversion.
    EXPECT_EQ(level()->carriedPiece()->getPosition(), (Vec2{900, 400}));
    EXPECT_EQ(level()->carriedPiece()->getParent(), level());
    touchUp(1, 900, 400);
}

// Selecting happens on touch down and outlasts the release; only a later touch that misses the
// piece clears it.
TEST_F(CardTest, OneFingerSelectsAPieceAndMovesItKeptInsideThePaper) {
    reachPatternStep();
    ASSERT_NE(dragNewPiece({600, 400}), 0);
    const auto piece = level()->cardPieces().front();
    engine::Node* paper = need("cardClipper/notepaper");
    touchDown(1, 600, 400);
    EXPECT_EQ(level()->selected(), piece.get());
    EXPECT_TRUE(piece->getChildByName("vir")->isVisible());
    touchMove(1, 700, 450);
    EXPECT_EQ(piece->getPosition(), paper->worldToNode({700, 450}));
    touchMove(1, -400, 2000);  // far off the paper
    // The finger is too far left and too high, so x stops at the margin and y at the paper's
    // height less the margin. The piece is clamped in paper coordinates.
    EXPECT_EQ(piece->getPosition(),
              (Vec2{card::kPieceMargin, paper->getContentSize().height - card::kPieceMargin}));
    touchUp(1, -400, 2000);
    EXPECT_EQ(level()->selected(), piece.get());

    // A touch on the card that hits nothing deselects; one off the card too.
    tap(1200, 200);
    EXPECT_EQ(level()->selected(), nullptr);
    EXPECT_FALSE(piece->getChildByName("vir")->isVisible());
}

// A pinch scales the piece by the ratio of the finger spreads and keeps the result between 0.5 and
// 2.
TEST_F(CardTest, TwoFingersPinchTheSelectedPieceWithinItsScaleRange) {
    reachPatternStep();
    ASSERT_NE(dragNewPiece({700, 400}), 0);
    const auto piece = level()->cardPieces().front();
    engine::Node* paper = need("cardClipper/notepaper");
    // The piece is selected first, since a pinch acts on the selected piece.
    tap(700, 400);
    ASSERT_EQ(level()->selected(), piece.get());

    struct Case {
        float from, to;  // finger spread before and after
        float scale;     // the piece's scale after, from 1
    };
    // From 100 to 150 gives 1.5, inside the range. From 100 to 400 would give 4 and stops at 2;
    // from 400 to 10 would give 0.025 and stops at 0.5.
    for (const Case c : {Case{100, 150, 1.5f}, Case{100, 400, 2.0f}, Case{400, 10, 0.5f}}) {
        SCOPED_TRACE(c.to);
        // The first finger lands on the piece, the second beside it on the card.
        piece->setScale(1.0f);
        // The previous round left the piece scaled and at (760, 420). Without putting both back,
        // the expected scales would not start from 1 and the first finger might miss the piece.
        piece->setPosition(paper->worldToNode({700, 400}));
        // The fingers end half the new spread to each side of x 760. For a spread of 150 that is
        // 685 and 835, so the midpoint stays (760, 420) in every case.
        pinch({700, 400}, {700 + c.from, 400}, {760 - c.to / 2, 420}, {760 + c.to / 2, 420});
        EXPECT_NEAR(piece->getScale(), c.scale, 1e-4);
        // The piece follows the midpoint of the two fingers.
        const Vec2 expected = paper->worldToNode({760, 420});
        EXPECT_NEAR(piece->getPosition().x, expected.x, 0.01);
        EXPECT_NEAR(piece->getPosition().y, expected.y, 0.01);
        EXPECT_EQ(level()->selected(), piece.get());
    }
}

// Calls the level's handler directly with both touches in one event. The piece must jump to the
// midpoint with no move following: (600 + 1000) / 2 = 800 and (300 + 500) / 2 = 400.
TEST_F(CardTest, TwoFingersLandingTogetherPutTheSelectedPieceAtTheirMidpoint) {
    reachPatternStep();
    ASSERT_NE(dragNewPiece({700, 400}), 0);
    const auto piece = level()->cardPieces().front();
    tap(700, 400);
    engine::Touch a(1, {600, 300});
    engine::Touch b(2, {1000, 500});
    level()->onTouchesBegan({&a, &b});
    EXPECT_EQ(piece->getPosition(), need("cardClipper/notepaper")->worldToNode({800, 400}));
}

// Guards against the piece jumping to the remaining finger when a pinch ends with one finger
// lifted before the other.
TEST_F(CardTest, AfterAPinchOneFingerNoLongerMovesThePieceUntilEveryFingerIsUp) {
    reachPatternStep();
    ASSERT_NE(dragNewPiece({700, 400}), 0);
    const auto piece = level()->cardPieces().front();
    tap(700, 400);
    queueTouch(engine::TouchPhase::Began, 1, 650, 400);
    queueTouch(engine::TouchPhase::Began, 2, 750, 400);
    frames(1);
    queueTouch(engine::TouchPhase::Moved, 1, 640, 400);
    queueTouch(engine::TouchPhase::Moved, 2, 760, 400);
    frames(1);
    touchUp(2, 760, 400);
    // The place is read after the second finger has gone, so movement from the pinch itself does
    // not count, only what finger 1 does alone.
    const Vec2 at = piece->getPosition();
    touchMove(1, 400, 300);
    EXPECT_EQ(piece->getPosition(), at);
    touchUp(1, 400, 300);
}

TEST_F(CardTest, DeletingTheLastPieceHidesTheCameraAndPutsTheToolsAway) {
    reachPatternStep();
    ASSERT_NE(dragNewPiece({700, 400}), 0);
    tap(700, 400);
    // The delete button's state is read one frame after the selection changes, here and again at
    // the end of the test.
    frames(1);
    EXPECT_TRUE(dynamic_cast<engine::ui::Widget*>(need("deleteBtn"))->isEnabled());
    // This copies the smart pointer instead of taking a reference into the list. The list is empty
    // later on, and the copy keeps the piece alive for the parent check.
    const auto piece = level()->cardPieces().front();
    tapNode("deleteBtn");
    // Deletion takes two stages: the piece first moves from the paper to the level, then loses its
    // parent by the time 0.3 s have passed.
    EXPECT_EQ(piece->getParent(), level());
    waitAfterRelease(0.3);
    EXPECT_TRUE(level()->cardPieces().empty());
    EXPECT_EQ(piece->getParent(), nullptr);
    EXPECT_EQ(level()->selected(), nullptr);
    EXPECT_EQ(need("photographBtn")->getPosition(), card::kCameraParked);
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(need("holdBtn"))->isEnabled());
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(need("resettingBtn"))->isEnabled());
    EXPECT_FALSE(level()->isScheduled(card::kHoldPulseKey));
    frames(1);
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(need("deleteBtn"))->isEnabled());
}

// Mixes pieces from a loaded layout with one dragged in by hand, because reset has to clear both
// kinds.
TEST_F(CardTest, ResetClearsTheLayoutAndThePiecesAdded) {
    reachPatternStep();
    tapNode("randomBtn");
    ASSERT_FALSE(level()->cardPieces().empty());
    EXPECT_TRUE(need("photographBtn")->isVisible());
    ASSERT_NE(dragNewPiece({700, 400}), 0);
    engine::Node* paper = need("cardClipper/notepaper");
    tapNode("resettingBtn");
    EXPECT_TRUE(level()->cardPieces().empty());
    // The level's list and the paper's children must empty together; a piece left in only one of
    // them would be drawn but untouchable, or the reverse.
    EXPECT_EQ(paper->getChildrenCount(), 0u);
    EXPECT_EQ(need("photographBtn")->getPosition(), card::kCameraParked);
    EXPECT_FALSE(level()->isScheduled(card::kHoldPulseKey));
}

// A layout is loaded first because the pulse is scheduled only once there are pieces on the card.
TEST_F(CardTest, TheHoldButtonPulsesEveryThreeSeconds) {
    reachPatternStep();
    tapNode("randomBtn");
    engine::Node* hold = need("holdBtn");
    waitAfterRelease(3.0);
    frames(9);  // 0.15 s into the first pulse: shrinking towards 0.9
    EXPECT_LT(hold->getScale(), 1.0f);
    seconds(0.5);
    EXPECT_FLOAT_EQ(hold->getScale(), 1.0f);
}

TEST_F(CardTest, AStickerNotReachingTheFrameGoesBackToItsCell) {
    reachPatternStep();
    reachStickerStep();
    const Vec2 cell = middleOf(*need(path(kStickerCells, 1)));
    touchDown(1, cell.x, cell.y);
    EXPECT_TRUE(need("bgSpr/xuK")->isVisible());
    touchMove(1, cell.x - 300, cell.y);
    // While dragged, the icon is a direct child of the level and at full size; in its cell it is
    // 0.6. The lookup by name depends on that change of parent.
    engine::Node* icon = level()->getChildByName("icon");
    ASSERT_TRUE(icon);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
    EXPECT_EQ(need("bgSpr/xuK")->getColor(), (engine::Color3B{255, 255, 255}));
    // Over the envelope's frame the outline turns yellow, telling the player that a release here
    // would place the sticker.
    touchMove(1, 665, 326);
    EXPECT_EQ(need("bgSpr/xuK")->getColor(), (engine::Color3B{255, 255, 0}));
    touchMove(1, 1200, 800);
    touchUp(1, 1200, 800);
    // Finding the icon under its cell again proves it was handed back by the level, and the
    // untouched store proves no sticker was recorded.
    engine::Node* home = need(path(kStickerCells, 1) + "/icon");
    EXPECT_EQ(home->getPosition(), card::kStickerHome);
    EXPECT_FLOAT_EQ(home->getScale(), 0.6f);
    EXPECT_TRUE(home->isVisible());
    EXPECT_FALSE(need("bgSpr/xuK")->isVisible());
    EXPECT_FALSE(need("bgSpr/paster")->isVisible());
    EXPECT_FALSE(store().contains(keys::dijige));
}

TEST_F(CardTest, ASecondStickerOnTheFrameReplacesTheFirst) {
    // Sticker 1 is granted when the level opens; the second has to be owned beforehand or it could
    // not be dragged.
    own(keys::isLockPaster, 2);
    reachPatternStep();
    reachStickerStep();
    drag(middleOf(*need(path(kStickerCells, 1))), {665, 326}, 8);
    EXPECT_TRUE(need("bgSpr/paster")->isVisible());
    EXPECT_EQ(pictureOf("bgSpr/paster"), "Image/GiveGreetingCard/paster_1.png");
    EXPECT_FALSE(need(path(kStickerCells, 1) + "/icon")->isVisible());
    EXPECT_EQ(store().getInt(keys::dijige), 1);
    EXPECT_TRUE(need("sureBtn_3")->isVisible());
    waitAfterRelease(0.5);
    EXPECT_EQ(need("sureBtn_3")->getPosition(), card::kLaterConfirmIn);

    // The placed sticker's cell ignores presses.
    const Vec2 first = middleOf(*need(path(kStickerCells, 1)));
    tap(first.x, first.y);
    // Neither the stored number nor the cell's size reacts, which shows that the press was not
    // taken at all.
    EXPECT_EQ(store().getInt(keys::pasterId), 1);
    EXPECT_FLOAT_EQ(need(path(kStickerCells, 1))->getScale(), 1.0f);

    drag(middleOf(*need(path(kStickerCells, 2))), {665, 326}, 8);
    EXPECT_EQ(pictureOf("bgSpr/paster"), "Image/GiveGreetingCard/paster_2.png");
    // Only one sticker can be on the envelope, so the first one's icon reappears in its cell as
    // the second one's disappears.
    EXPECT_TRUE(need(path(kStickerCells, 1) + "/icon")->isVisible());
    EXPECT_FALSE(need(path(kStickerCells, 2) + "/icon")->isVisible());
    EXPECT_FLOAT_EQ(need(path(kStickerCells, 2) + "/icon")->getScale(), 0.5f);
    EXPECT_EQ(store().getInt(keys::dijige), 2);
    EXPECT_EQ(store().getInt(keys::pasterId), 2);
}

// The five coins pay for exactly one sticker. That leaves none for the second attempt, so one test
// covers both the purchase and the refusal.
TEST_F(CardTest, ATapOnALockedStickerBuysItWithEnoughCoins) {
    setCoins(5);
    reachPatternStep();
    reachStickerStep();
    forgetSounds();
    tapNode(path(kStickerCells, 3));
    EXPECT_TRUE(owns(keys::isLockPaster, 3));
    expectCounterShows(0);
    // A press that buys must not also begin a drag, so the frame for placing a sticker stays
    // hidden.
    EXPECT_FALSE(need("bgSpr/xuK")->isVisible());
    waitForSpendAnimation();
    expectLockLook(path(kStickerCells, 3), false);

    forgetSounds();
    tapNode(path(kStickerCells, 2));
    expectNotEnoughVoice();
    EXPECT_FALSE(owns(keys::isLockPaster, 2));
    // A locked sticker cannot be dragged.
    drag(middleOf(*need(path(kStickerCells, 2))), {665, 326}, 8);
    EXPECT_FALSE(need("bgSpr/paster")->isVisible());
    EXPECT_TRUE(need(path(kStickerCells, 2) + "/icon")->isVisible());
    forgetSounds();
}

}  // namespace
