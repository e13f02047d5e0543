/*
 * Checks the actions that change a node's property over time: their end values, values in between,
 * handling of bad input and cloning. Two tables carry most of it. End cases run through the
 * fixture's frame loop and check the ending frame and the final state; mid cases call update with
 * a time from 0 to 1 on a bare node. In both, the node is prepared before the action starts,
 * because the action takes its starting state from there. Separate tests cover what a table cannot
 * show, such as stopping midway or two moves at once.
 */
#include "engine/action/interval_actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <ostream>

#include "tests/engine/action/action_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using actiontest::FrameTest;
using testing_support::LogCapture;

// Every property action, run through the frame loop: still running on the frame before its end,
// done on the frame its duration is reached, holding its exact end value.
struct EndCase {
    const char* name;
    // Runs before the action is handed to the node, so it sets the state the action starts from.
    std::function<void(Node&)> prepare;
    std::function<std::shared_ptr<Action>()> make;
    // The duration times 60, rounded up to a whole frame: 1.3 s gives 78. A zero duration still
    // needs one frame.
    int endFrame;
    // Called on the ending frame and again five frames later, so it must only read the node.
    std::function<void(const Node&)> checkEnd;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class IntervalEnd : public FrameTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(IntervalEnd, EndsOnItsFrameWithTheExactEndValue) {
    const EndCase& c = GetParam();
    auto node = addNode();
    c.prepare(*node);
    node->runAction(c.make());
    // Sixtieths summed in floating point may land just beside the duration; that must not shift
    // the end by a frame. With endFrame 1 no frame runs here, and the action already counts as
    // running before its first step.
    runFrames(c.endFrame - 1);
    EXPECT_EQ(node->runningActionCount(), 1u) << "ended early";
    runFrames(1);
    EXPECT_EQ(node->runningActionCount(), 0u) << "not ended on frame " << c.endFrame;
    c.checkEnd(*node);
    runFrames(5);
    c.checkEnd(*node);  // and holds it
}

// Many values, such as 0.1f and 1600.3f, have no exact binary form. Interpolating up to them could
// miss by a rounding step, and the exact comparisons would catch that.
const EndCase kEndCases[] = {
    {"MoveTo", [](Node& n) { n.setPosition(0.1f, 1600.3f); },
     [] {
         return MoveTo::create(0.3, {0.3f, -1480.9f});
     },
     18, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(0.3f, -1480.9f)); }},
    {"MoveBy", [](Node& n) { n.setPosition(0.1f, 1600.f); },
     [] {
         // A relative move has no stored end point, so the check adds start and offset in float,
         // with the rounding that this addition gives.
         return MoveBy::create(1.3, {0.2f, -1580.f});
     },
     78,
     [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(0.1f, 1600.f) + Vec2(0.2f, -1580.f)); }},
    {"ScaleToUniform", [](Node& n) { n.setScale(0.3f); }, [] { return ScaleTo::create(0.8, 0.8f); },
     48,
     [](const Node& n) {
         EXPECT_EQ(n.getScaleX(), 0.8f);
         EXPECT_EQ(n.getScaleY(), 0.8f);
     }},
    {"ScaleToPerAxis", [](Node&) {}, [] { return ScaleTo::create(0.4, 1.05f, 0.7f); }, 24,
     [](const Node& n) {
         EXPECT_EQ(n.getScaleX(), 1.05f);
         EXPECT_EQ(n.getScaleY(), 0.7f);
     }},
    {"ScaleByPerAxis", [](Node& n) { n.setScale(0.5f, 1.f); },
     [] { return ScaleBy::create(0.5, 2.f, 3.f); }, 30,
     [](const Node& n) {
         // ScaleBy multiplies the starting scale on each axis: 0.5 · 2 = 1 and 1 · 3 = 3.
         EXPECT_EQ(n.getScaleX(), 1.f);
         EXPECT_EQ(n.getScaleY(), 3.f);
     }},
    {"RotateToSpinsWithoutNormalising", [](Node&) {}, [] { return RotateTo::create(1.5, 1500.f); },
     90, [](const Node& n) { EXPECT_EQ(n.getRotation(), 1500.f); }},
    {"RotateBy", [](Node& n) { n.setRotation(10.f); }, [] { return RotateBy::create(4.0, 200.f); },
     240, [](const Node& n) { EXPECT_EQ(n.getRotation(), 210.f); }},
    {"FadeTo", [](Node&) {}, [] { return FadeTo::create(3.0, 100); }, 180,
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 100); }},
    {"FadeOut", [](Node&) {}, [] { return FadeOut::create(0.1); }, 6,
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
    {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(0.3); }, 18,
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
    {"TintTo",
     [](Node& n) {
         // From 180 the red channel has to rise to 255 while green and blue fall, so both
         // directions are covered in one run.
         n.setColor({180, 180, 180});
     },
     [] {
         return TintTo::create(0.2, Color3B{255, 0, 7});
     },
     12,
     [](const Node& n) {
         EXPECT_EQ(n.getColor(), (Color3B{255, 0, 7}));
     }},
    {"JumpTo", [](Node& n) { n.setPosition(960.f, 540.f); },
     [] {
         // The arc's height of 370 is back at zero when the jump ends, so none of it may remain in
         // y.
         return JumpTo::create(1.5, {1234.5f, 250.25f}, 370.f, 1);
     },
     90, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(1234.5f, 250.25f)); }},
    {"BezierTo", [](Node& n) { n.setPosition(470.f, 880.f); },
     [] {
         // Two control points come first and the end point last; only the last one shows in the
         // end check.
         return BezierTo::create(0.8, {1548.f, 695.f}, {1150.f, 740.f}, {960.f, 450.f});
     },
     48, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(960.f, 450.f)); }},
    {"BlinkRestoresVisibility", [](Node&) {}, [] { return Blink::create(0.3, 1); }, 18,
     [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
    {"BlinkRestoresHiddenToo", [](Node& n) { n.setVisible(false); },
     [] { return Blink::create(0.5, 3); }, 30, [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
    {"OrbitTurn", [](Node&) {},
     [] { return OrbitTurn::create(0.5, 10.f, 0.f, 45.f, 180.f, 90.f, 0.f); }, 30,
     [](const Node& n) {
         // Angle Z runs from 45 by 180 to 225 degrees. The expected factors here and in the mid
         // cases fit 1 + (cos Z - 1) · sin X: with X at 90 degrees that is cos Z, here about
         // -0.7071. X = 0 gives 1 at any Z.
         EXPECT_NEAR(n.getTurnFactor(), std::cos(225.0 * std::numbers::pi / 180.0), 1e-6);
     }},
    {"DelayOffFrame",  // 0.11 s is 6.6 frames: reached on the 7th
     [](Node&) {}, [] { return Delay::create(0.11); }, 7, [](const Node&) {}},
    {"ZeroDurationEndsInTheFirstStep", [](Node&) {},
     [] {
         // With no duration there is no fraction to compute, so the first step must go straight to
         // the end instead of dividing by zero.
         return MoveTo::create(0.0, {5.f, 6.f});
     },
     1, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(5.f, 6.f)); }},
};

// gtest builds the test's name from this string, so names must be unique within the table and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Actions, IntervalEnd, ::testing::ValuesIn(kEndCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Values in between, straight through update(t) on a node that is not in any scene.
struct MidCase {
    const char* name;
    std::function<void(Node&)> prepare;
    std::function<std::shared_ptr<TimedAction>()> make;
    // A fraction of the duration, not seconds: 0.5 is halfway for a 1.5 s action as well as for a
    // 1 s one.
    float t;
    std::function<void(const Node&)> check;
};

void PrintTo(const MidCase& c, std::ostream* os) { *os << c.name; }

class IntervalMid : public ::testing::TestWithParam<MidCase> {};

TEST_P(IntervalMid, GivesTheStateAtTimeT) {
    const MidCase& c = GetParam();
    auto node = Node::create();
    c.prepare(*node);
    auto action = c.make();
    action->startWithTarget(node.get());
    // A single update jumps straight to t, so the result may not depend on earlier updates having
    // run.
    action->update(c.t);
    c.check(*node);
}

// Angles are interpolated as plain numbers: from 350 to 10 the halfway value is 180, because
// RotateTo does not look for the shorter way round.
const MidCase kMidCases[] = {
    {"MoveToHalfway", [](Node& n) { n.setPosition(100.f, 0.f); },
     [] {
         return MoveTo::create(1, {300.f, 50.f});
     },
     0.5f, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(200.f, 25.f)); }},
    {"RotateToFrom350To10TurnsBack", [](Node& n) { n.setRotation(350.f); },
     [] { return RotateTo::create(1, 10.f); }, 0.5f,
     [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 180.f); }},
    {"RotateTo1500AtHalfTime", [](Node&) {}, [] { return RotateTo::create(1.5, 1500.f); }, 0.5f,
     [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 750.f); }},
    {"RotateByNegative", [](Node& n) { n.setRotation(10.f); },
     [] { return RotateBy::create(0.3, -10.f); }, 0.25f,
     [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 7.5f); }},
    {"ScaleByHalfway", [](Node& n) { n.setScale(2.f); }, [] { return ScaleBy::create(1, 2.f); },
     0.5f, [](const Node& n) { EXPECT_FLOAT_EQ(n.getScale(), 3.f); }},
    {"FadeToRounds", [](Node&) {}, [] { return FadeTo::create(1, 100); }, 0.5f,
     [](const Node& n) { EXPECT_EQ(n.getOpacity(), 178); }},  // 177.5 rounds up
    {"TintToRoundsEachChannel",
     [](Node& n) {
         n.setColor({0, 0, 0});
     },
     [] {
         return TintTo::create(1, Color3B{255, 100, 9});
     },
     0.5f,
     [](const Node& n) {
         // Halves round up, not to the even neighbour: 127.5 gives 128 and 4.5 gives 5, while 50
         // is exact.
         EXPECT_EQ(n.getColor(), (Color3B{128, 50, 5}));
     }},
    {"JumpTopOfTheOnlyArc", [](Node& n) { n.setPosition(0.f, 100.f); },
     [] {
         // At half time the straight line is at (100, 100), and the top of the arc adds the full
         // 300 to y.
         return JumpTo::create(1, {200.f, 100.f}, 300.f, 1);
     },
     0.5f, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100.f, 400.f)); }},
    {"JumpBetweenTwoArcsTouchesTheLine", [](Node& n) { n.setPosition(0.f, 0.f); },
     [] {
         // With two arcs, half time is where the first lands and the second takes off, so the
         // height is zero and the node is on the line from start to end.
         return JumpTo::create(1, {200.f, 100.f}, 300.f, 2);
     },
     0.5f, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(100.f, 50.f)); }},
    {"JumpTopOfTheFirstOfTwoArcs", [](Node& n) { n.setPosition(0.f, 0.f); },
     [] {
         // The first of two arcs peaks at a quarter of the time: the line is at (50, 25) and the
         // height adds 300.
         return JumpTo::create(1, {200.f, 100.f}, 300.f, 2);
     },
     0.25f, [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(50.f, 325.f)); }},
    {"BezierMidpoint", [](Node& n) { n.setPosition(0.f, 0.f); },
     [] {
         // Worked out for x: (0 + 3·0 + 3·80 + 80) / 8 = 40. For y: (0 + 3·80 + 3·80 + 0) / 8 =
         // 60.
         return BezierTo::create(1, {0.f, 80.f}, {80.f, 80.f}, {80.f, 0.f});
     },
     0.5f,
     [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(40.f, 60.f)); }},  // (P0+3C1+3C2+P3)/8
    {"OrbitTurnFacingEdgeOn", [](Node&) {},
     [] { return OrbitTurn::create(1, 10, 0, 45, 180, 90, 0); }, 0.25f,
     [](const Node& n) { EXPECT_NEAR(n.getTurnFactor(), 0.f, 1e-6); }},  // angle Z = 90
    {"OrbitTurnFromThePoleIsFlat", [](Node&) {},
     [] { return OrbitTurn::create(1, 10, 0, 45, 180, 0, 0); }, 0.5f,
     [](const Node& n) { EXPECT_FLOAT_EQ(n.getTurnFactor(), 1.f); }},
    {"OrbitTurnHalfwayToThePole", [](Node&) {},
     [] { return OrbitTurn::create(1, 10, 0, 0, 180, 30, 0); }, 0.5f,
     [](const Node& n) { EXPECT_NEAR(n.getTurnFactor(), 0.5f, 1e-6); }},  // 1 + (0 - 1)·½
};

INSTANTIATE_TEST_SUITE_P(Actions, IntervalMid, ::testing::ValuesIn(kMidCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Blink, HidesForTheFirstHalfOfEveryBlink) {
    struct Case {
        float t;
        bool visible;
    };
    // With two blinks the fraction of 2t decides: 0.1 gives 0.2, hidden; 0.3 gives 0.6, visible;
    // 0.6 gives 1.2, so 0.2 and hidden again. At t = 1 that fraction is back at 0, which would
    // hide the node, so the end has to restore visibility instead.
    const Case cases[] = {{0.1f, false}, {0.3f, true}, {0.45f, true},
                          {0.6f, false}, {0.8f, true}, {1.f, true}};
    auto node = Node::create();
    auto blink = Blink::create(1, 2);
    blink->startWithTarget(node.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        blink->update(c.t);
        EXPECT_EQ(node->isVisible(), c.visible);
    }
}

class BlinkFrames : public FrameTest {};

TEST_F(BlinkFrames, StoppedMidBlinkRestoresTheVisibilityItStartedWith) {
    // The hidden start matters: a stop that simply showed the node would pass the first round and
    // fail the second.
    for (const bool startVisible : {true, false}) {
        SCOPED_TRACE(startVisible);
        auto node = addNode();
        node->setVisible(startVisible);
        // The returned pointer does not own the action; it only tells stopAction which one to
        // stop.
        Action* blink = node->runAction(Blink::create(1, 1));
        runFrames(10);  // a sixth of the way: hidden
        EXPECT_FALSE(node->isVisible());
        node->stopAction(blink);
        EXPECT_EQ(node->isVisible(), startVisible);
    }
}

TEST(Blink, ZeroTimesLeavesTheTargetAlone) {
    auto node = Node::create();
    auto blink = Blink::create(1, 0);
    blink->startWithTarget(node.get());
    // With zero blinks there is no hidden phase at any time, including early times where one or
    // more blinks would hide the node.
    for (const float t : {0.1f, 0.5f, 0.9f, 1.f}) {
        blink->update(t);
        EXPECT_TRUE(node->isVisible());
    }
}

class MoveByFrames : public FrameTest {};

// Each move has to add only its own change since the last step. If either wrote an absolute
// position, it would wipe out the other's share.
TEST_F(MoveByFrames, TwoMovesAtOnceAddUp) {
    auto node = addNode();
    node->setPosition(10.f, 20.f);
    node->runAction(MoveBy::create(0.5, {100.f, 0.f}));
    node->runAction(MoveBy::create(1.0, {0.f, -60.f}));
    // After 30 frames the first move is complete, 10 + 100 = 110, and the second is halfway, 20 -
    // 30 = -10.
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 110.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -10.f, 1e-3);
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 110.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -40.f, 1e-3);
}

TEST_F(MoveByFrames, KeepsAJumpMadeByTheGameMeanwhile) {
    auto node = addNode();
    node->runAction(MoveBy::create(1.0, {60.f, 0.f}));
    runFrames(30);
    // Shifts the node from outside while the move is halfway. The move then adds its remaining 30
    // to x and must leave the extra 500 in y alone.
    node->setPosition(node->getPosition() + Vec2(0.f, 500.f));
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 500.f, 1e-3);
}

TEST(MoveTo, StartsFromWhereTheTargetIsWhenItStarts) {
    auto node = Node::create();
    auto move = MoveTo::create(1, {100.f, 100.f});
    // Set after create but before the start, so the action cannot have taken its start point when
    // it was created.
    node->setPosition(50.f, 0.f);
    move->startWithTarget(node.get());
    node->setPosition(0.f, 0.f);  // moved after the start: the start point is kept
    move->update(0.5f);
    // Halfway from (50, 0) to (100, 100). A start point read again after the second setPosition
    // would give (50, 50).
    EXPECT_EQ(node->getPosition(), Vec2(75.f, 50.f));
}

TEST(IntervalInput, BadValuesAreLoggedAndMadeSafe) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<TimedAction>()> make;
        // The duration expected after the repair: bad durations become 0, while a bad opacity or
        // count leaves the 1 s as it was.
        double duration;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"negative duration", [] { return MoveTo::create(-1, {}); }, 0},
        {"NaN duration", [&] { return RotateBy::create(nan, 10.f); }, 0},
        {"infinite duration", [&] { return Delay::create(inf); }, 0},
        {"opacity above 255", [] { return FadeTo::create(1, 300); }, 1},
        {"opacity below 0", [] { return FadeTo::create(1, -5); }, 1},
        {"negative jumps", [] { return JumpTo::create(1, {}, 10.f, -2); }, 1},
        {"negative blinks", [] { return Blink::create(1, -1); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        auto action = c.make();
        // The capture is new for each case, so this demands exactly one message per bad value.
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_EQ(action->getDuration(), c.duration);
        auto node = Node::create();
        action->startWithTarget(node.get());
        // A step returns true once the action has finished: at once for a repaired zero duration,
        // but not halfway through 1 s.
        EXPECT_EQ(action->step(0.5), c.duration == 0);
        if (c.duration > 0) {
            // 0.5 + 0.5 is exact in binary, so the second step reaches the full second without a
            // rounding gap.
            EXPECT_TRUE(action->step(0.5));
        }
        const Vec2 p = node->getPosition();
        // NaN or infinity spreads through arithmetic, so one that slipped past the repair would
        // show up in the node's state.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_TRUE(std::isfinite(node->getRotation()));
    }
}

TEST(FadeTo, OutOfRangeOpacityIsClamped) {
    // Narrowing to eight bits instead of clamping would turn 300 into 44 and -5 into 251.
    for (const auto& [asked, reached] : {std::pair{300, 255}, std::pair{-5, 0}}) {
        LogCapture logs;
        auto node = Node::create();
        // Starts between the two limits, so both cases have to change the opacity to pass.
        node->setOpacity(128);
        auto fade = FadeTo::create(1, asked);
        fade->startWithTarget(node.get());
        fade->step(1.0);
        EXPECT_EQ(node->getOpacity(), reached);
    }
}

TEST(IntervalClone, AFreshCopyRunsTheSameRecipeOnAnotherNode) {
    auto first = Node::create();
    auto second = Node::create();
    second->setPosition(1000.f, 1000.f);
    auto jump = JumpTo::create(1.5, {10.f, 20.f}, 300.f, 2);
    jump->startWithTarget(first.get());
    // Half of 1.5 s with two jumps is the point between the arcs, where the height is zero. That
    // is why the original later has to be at exactly (5, 10).
    jump->step(0.75);
    auto copy = std::static_pointer_cast<TimedAction>(jump->clone());
    EXPECT_EQ(copy->getDuration(), 1.5);
    EXPECT_EQ(copy->getElapsed(), 0.0);
    // The original is running on a node at this point, yet its clone carries neither that target
    // nor the elapsed time.
    EXPECT_EQ(copy->getTarget(), nullptr);
    copy->startWithTarget(second.get());
    // One step covers the whole duration. The end point is absolute, so the copy lands on (10, 20)
    // although its node began at (1000, 1000).
    copy->step(1.5);
    EXPECT_EQ(second->getPosition(), Vec2(10.f, 20.f));
    EXPECT_EQ(first->getPosition(), Vec2(5.f, 10.f)) << "the original is untouched by its copy";
}

}  // namespace
}  // namespace engine
