/*
 * Checks that the easing wrappers bend the time an inner action sees, while its duration, start
 * and stop pass through unchanged. One table pairs each wrapper with the curve it has to follow,
 * and several tests loop over it. The parameterised test drives a node through the fixture's
 * frames; the others start an action on a bare node and step it by hand, with startWithTarget
 * before the first step.
 */
#include "engine/action/ease_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "engine/action/composite_actions.h"
#include "engine/action/easing.h"
#include "engine/action/interval_actions.h"
#include "tests/engine/action/action_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using actiontest::FrameTest;
using actiontest::Journal;
using actiontest::Probe;
using testing_support::LogCapture;

struct EaseCase {
    const char* name;
    // Takes over the inner action, which may be null: one test passes nullptr here.
    std::function<std::shared_ptr<TimedAction>(std::shared_ptr<TimedAction>)> wrap;
    double (*curve)(double);
};

// RateEase is paired with easeLinear because its rate of 0.3 is stored but does not bend the
// curve.
const EaseCase kEaseCases[] = {
    {"BounceOut", [](auto inner) { return BounceOut::create(std::move(inner)); }, easeBounceOut},
    {"SineInOut", [](auto inner) { return SineInOut::create(std::move(inner)); }, easeSineInOut},
    {"RateEase", [](auto inner) { return RateEase::create(std::move(inner), 0.3f); }, easeLinear},
};

// gtest finds this by argument-dependent lookup; without it a failure would print the struct's raw
// bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EasedMove : public FrameTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EasedMove, FollowsItsCurveEveryFrameAndEndsExactly) {
    const EaseCase& c = GetParam();
    auto node = addNode();
    node->setPosition(300.f, 1600.f);
    node->runAction(c.wrap(MoveBy::create(1.5, {0.f, -1530.f})));
    // 1.5 s is 90 frames, so the loop stops at 89, the last frame with the action still running.
    // On the linear curve, frame 45 expects 1600 - 765 = 835.
    for (int f = 1; f < 90; ++f) {
        runFrames(1);
        SCOPED_TRACE(f);
        const double eased = c.curve(f / 90.0);
        EXPECT_NEAR(node->getPositionY(), 1600.0 - 1530.0 * eased, 2e-3);
        EXPECT_EQ(node->runningActionCount(), 1u);
    }
    runFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(300.f, 1600.f) + Vec2(0.f, -1530.f));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Actions, EasedMove, ::testing::ValuesIn(kEaseCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(EaseAction, ABouncingSequenceNeverReplaysAFinishedChild) {
    // Bounce-out takes the eased time past 0.8 early, back to 0.75 and up again: the first move
    // ends once and holds, the second rests at its start while the time is below it.
    auto node = Node::create();
    auto eased = BounceOut::create(
        Sequence::create(MoveBy::create(0.8, {100.f, 0.f}), MoveBy::create(0.2, {0.f, 100.f})));
    eased->startWithTarget(node.get());
    bool firstDone = false;
    for (int f = 1; f <= 60; ++f) {
        SCOPED_TRACE(f);
        eased->step(1.0 / 60);
        const double e = easeBounceOut(f / 60.0);
        // Latches on frame 20, where e is 0.84 (frame 19 gives 0.758). Without the latch, the dip
        // back to 0.75 would expect x to fall to 93.75.
        firstDone = firstDone || e >= 0.8;
        const double x = firstDone ? 100.0 : 100.0 * e / 0.8;
        // The time past 0.8 maps onto the second move, so e = 0.9 gives 50; the clamp keeps y at 0
        // during the dip.
        const double y = firstDone ? 100.0 * std::clamp((e - 0.8) / 0.2, 0.0, 1.0) : 0.0;
        EXPECT_NEAR(node->getPositionX(), x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), y, 1e-3);
    }
    EXPECT_EQ(node->getPosition(), Vec2(100.f, 100.f));
}

TEST(EaseAction, TakesTheInnerDurationAndPassesStartAndStopThrough) {
    for (const auto& c : kEaseCases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        auto node = Node::create();
        auto eased = c.wrap(Probe::create(0.4, &journal, "inner"));
        EXPECT_EQ(eased->getDuration(), 0.4);
        eased->startWithTarget(node.get());
        eased->step(0.1);
        // Only 0.1 of the 0.4 s has passed, so the stop entry has to come from this call and not
        // from the action reaching its end.
        eased->stop();
        EXPECT_EQ(journal, (Journal{"inner start", "inner stop"}));
    }
}

TEST(RateEase, KeepsItsRateAndRunsLinearly) {
    auto node = Node::create();
    auto plain = Node::create();
    auto eased = RateEase::create(MoveTo::create(0.4, {0.f, 0.f}), 0.3f);
    auto linear = MoveTo::create(0.4, {0.f, 0.f});
    node->setPosition(300.f, 0.f);
    plain->setPosition(300.f, 0.f);
    EXPECT_EQ(eased->getRate(), 0.3f);
    eased->startWithTarget(node.get());
    linear->startWithTarget(plain.get());
    for (int f = 1; f <= 24; ++f) {
        eased->step(1.0 / 60);
        linear->step(1.0 / 60);
        // Exact equality, not a tolerance: the wrapper must hand the time on without adding any
        // rounding of its own.
        EXPECT_EQ(node->getPosition(), plain->getPosition());
    }
    EXPECT_EQ(node->getPosition(), Vec2(0.f, 0.f));
}

TEST(EaseAction, WithoutAnInnerActionItLogsAndEnds) {
    for (const auto& c : kEaseCases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        auto node = Node::create();
        auto eased = c.wrap(nullptr);
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_EQ(eased->getDuration(), 0.0);
        eased->startWithTarget(node.get());
        // With a duration of zero the first step already reports the action as finished.
        EXPECT_TRUE(eased->step(1.0 / 60));
    }
}

TEST(EaseAction, ACloneEasesAFreshCopyOfTheInnerAction) {
    auto first = Node::create();
    auto second = Node::create();
    auto original = BounceOut::create(MoveBy::create(1.0, {0.f, -100.f}));
    original->startWithTarget(first.get());
    original->step(0.5);
    auto copy = std::static_pointer_cast<TimedAction>(original->clone());
    copy->startWithTarget(second.get());
    copy->step(0.2);
    // The copy starts from zero although the original was at half time: it reaches -30.25, while
    // the original stays at -76.5625.
    EXPECT_NEAR(second->getPositionY(), -100.0 * easeBounceOut(0.2), 1e-3);
    EXPECT_NEAR(first->getPositionY(), -100.0 * easeBounceOut(0.5), 1e-3);
}

}  // namespace
}  // namespace engine
