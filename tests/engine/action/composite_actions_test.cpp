/*
 * Checks that composites run their children in the right order, at the right time and the right
 * number of times. The frame tests put an action on a node under a running root and advance the
 * scheduler by 1/60 s, which shows the frame in which something happens. The others call
 * startWithTarget(), step() and stop() themselves on a bare node, so one step can be any size.
 * Probes and call-backs write what happens into a list that is compared as a whole, so a missing,
 * repeated or misplaced entry fails. Bad input is checked by counting the captured log messages.
 */
#include "engine/action/composite_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "tests/engine/action/action_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using actiontest::FrameTest;
using actiontest::Journal;
using actiontest::Probe;
using testing_support::LogCapture;

using Fired = std::vector<std::pair<int, std::string>>;  // (frame, which call-back)

// Frame timing of call-backs inside composites, run from the frame after they were started.
struct TimingCase {
    const char* name;
    // Builds the action; `mark(id)` makes a call-back that records the frame it fires in.
    std::function<std::shared_ptr<Action>(std::function<std::shared_ptr<CallBack>(std::string)>)>
        make;
    // An action that ends is run for some frames beyond its end, so that a late or second call
    // would be recorded too.
    int frames;
    Fired expected;
    int endFrame;  // the frame the action finishes in; 0 if it must still run after `frames`
};

// GoogleTest finds this by its name and signature, and prints the case's name instead of its raw
// bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class CompositeTiming : public FrameTest, public ::testing::WithParamInterface<TimingCase> {};

// The action is added while `frame` is still 0, so its first step is frame 1.
TEST_P(CompositeTiming, CallBacksFireOnTheirFramesExactlyOnce) {
    const TimingCase& c = GetParam();
    auto node = addNode();
    Fired fired;
    auto mark = [&](std::string id) {
        // `id` is copied because the parameter is gone when the call-back fires, while `frame` is
        // read through `this` at that moment.
        return CallBack::create([&fired, this, id] { fired.emplace_back(frame, id); });
    };
    node->runAction(c.make(mark));
    int ended = 0;
    // Stepping one frame at a time finds the first frame with no action left. An action that is
    // still running leaves `ended` at 0, which is what endFrame holds for the endless cases.
    for (int i = 0; i < c.frames; ++i) {
        runFrames(1);
        if (ended == 0 && node->runningActionCount() == 0) ended = frame;
    }
    EXPECT_EQ(fired, c.expected);
    EXPECT_EQ(ended, c.endFrame);
}

// The calls of a steady cycle: every(30, 3, "a") gives frames 30, 60 and 90.
Fired every(int period, int count, const std::string& id) {
    Fired out;
    for (int k = 1; k <= count; ++k) out.emplace_back(k * period, id);
    return out;
}

// An expected frame is the time in seconds times 60, rounded up to a whole frame: 0.5 s is frame
// 30, while 0.11 s is 6.6 frames and so fires on frame 7.
const TimingCase kTimingCases[] = {
    {"DelayOneSecondThenCall",
     [](auto mark) { return Sequence::create(Delay::create(1.0), mark("a")); },
     70,
     {{60, "a"}},
     60},
    {"TwoHalves",
     [](auto mark) {
         return Sequence::create(Delay::create(0.5), mark("a"), Delay::create(0.5), mark("b"));
     },
     70,
     {{30, "a"}, {60, "b"}},
     60},
    {"CallFirstFiresInTheFirstFrame",
     [](auto mark) { return Sequence::create(mark("a"), Delay::create(1.0), mark("b")); },
     70,
     {{1, "a"}, {60, "b"}},
     60},
    {"TwoCallsInARowFireInTheSameFrameInOrder",
     [](auto mark) { return Sequence::create(Delay::create(0.5), mark("a"), mark("b")); },
     40,
     {{30, "a"}, {30, "b"}},
     30},
    {"DelayOffTheFrameGrid",  // 0.11 s = 6.6 frames
     [](auto mark) { return Sequence::create(Delay::create(0.11), mark("a")); },
     10,
     {{7, "a"}},
     7},
    {"LeftoverPassesOnAcrossOffGridDelays",  // 0.11 + 0.11 = 13.2 frames
     [](auto mark) {
         return Sequence::create(Delay::create(0.11), mark("a"), Delay::create(0.11), mark("b"));
     },
     20,
     {{7, "a"}, {14, "b"}},
     14},
    {"NestedSequences",
     [](auto mark) {
         // The inner sequences add up as if they were flat: 0.25 s is frame 15, and 0.25 + 0.25 +
         // 0.5 = 1 s is frame 60.
         return Sequence::create(Sequence::create(Delay::create(0.25), mark("a")),
                                 Delay::create(0.25),
                                 Sequence::create(Delay::create(0.5), mark("b"), mark("c")));
     },
     70,
     {{15, "a"}, {60, "b"}, {60, "c"}},
     60},
    {"SpawnLastsAsLongAsItsLongest",
     [](auto mark) {
         // The longest child is in the middle, so "b" on frame 30 shows that the spawn waits
         // neither for its first nor for its last child only.
         return Sequence::create(Spawn::create(Delay::create(0.2), Delay::create(0.5),
                                               Sequence::create(Delay::create(0.1), mark("a"))),
                                 mark("b"));
     },
     40,
     {{6, "a"}, {30, "b"}},
     30},
    {"SpawnOfCallsFiresAllInTheFirstFrame",
     [](auto mark) { return Spawn::create(mark("a"), mark("b")); },
     3,
     {{1, "a"}, {1, "b"}},
     1},
    {"RepeatThreeTimes",
     [](auto mark) { return Repeat::create(Sequence::create(Delay::create(0.5), mark("a")), 3); },
     100, every(30, 3, "a"), 90},
    {"RepeatOfAnInstantFiresAllAtOnce",
     [](auto mark) { return Repeat::create(mark("a"), 3); },
     3,
     {{1, "a"}, {1, "a"}, {1, "a"}},
     1},
    {"RepeatZeroTimesEndsAtOnce", [](auto mark) { return Repeat::create(mark("a"), 0); }, 3, {}, 1},
    {"RepeatForeverDoesNotDrift",
     [](auto mark) {
         // With 200 cycles, even a small error added in each one would push the later calls off
         // their multiples of 30.
         return RepeatForever::create(Sequence::create(Delay::create(0.5), mark("a")));
     },
     6000, every(30, 200, "a"), 0},
    {"RepeatForeverOffTheFrameGrid",  // 0.3 s = 18 frames, with the tolerance on each
     [](auto mark) {
         return RepeatForever::create(Sequence::create(Delay::create(0.3), mark("a")));
     },
     1800, every(18, 100, "a"), 0},
    {"RepeatForeverOfAnInstantFiresOncePerFrame",
     [](auto mark) { return RepeatForever::create(mark("a")); }, 5, every(1, 5, "a"), 0},
    {"RepeatForeverCarriesLeftoverOfOffGridCycles",  // 0.11 s cycles: 6.6, 13.2, 19.8, 26.4
     [](auto mark) {
         // The call-back opens each cycle, so it fires in the frame where the previous delay runs
         // out. If the leftover were dropped, each cycle would take 7 whole frames and the last
         // two calls would come on 21 and 28 instead of 20 and 27.
         return RepeatForever::create(Sequence::create(mark("a"), Delay::create(0.11)));
     },
     27,
     {{1, "a"}, {7, "a"}, {14, "a"}, {20, "a"}, {27, "a"}},
     0},
    {"SineEasedSequenceEndsOnTime",
     [](auto mark) { return SineInOut::create(Sequence::create(Delay::create(1.0), mark("a"))); },
     70,
     {{60, "a"}},
     60},
    {"RateEasedSequenceIsLinear",
     [](auto mark) {
         // A rate of 0.3 is passed, yet the expected frames are those of the sequence without
         // easing.
         return RateEase::create(
             Sequence::create(Delay::create(0.5), mark("a"), Delay::create(0.5)), 0.3f);
     },
     70,
     {{30, "a"}},
     60},
    {"BouncingTimeFiresOnceAtTheFirstCrossing",  // bounce-out reaches 0.5 at t = 0.2571
     [](auto mark) {
         // The curve crosses 0.5 at 15.4 frames, hence frame 16. It climbs to about 0.99 on frame
         // 22 and falls back towards 0.75, so "b", which is due at 1, must wait for the real end
         // on frame 60.
         return BounceOut::create(
             Sequence::create(Delay::create(0.5), mark("a"), Delay::create(0.5), mark("b")));
     },
     70,
     {{16, "a"}, {60, "b"}},
     60},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Actions, CompositeTiming, ::testing::ValuesIn(kTimingCases),
                         [](const auto& p) { return std::string(p.param.name); });

// One step of 10 s covers a sequence of 1 s. No child may be skipped, not even "b" with its zero
// duration, and each is stopped before the next one starts.
TEST(Sequence, OneLargeStepGivesEveryChildItsStartEndAndStopInOrder) {
    Journal journal;
    auto node = Node::create();
    auto seq = Sequence::create(Probe::create(0.5, &journal, "a"), Probe::create(0, &journal, "b"),
                                Sequence::create(Probe::create(0.25, &journal, "c")),
                                Probe::create(0.25, &journal, "d"));
    seq->startWithTarget(node.get());
    EXPECT_TRUE(journal.empty()) << "children start when their time comes";
    EXPECT_TRUE(seq->step(10.0));
    const Journal expected = {"a start", "a end", "a stop", "b start", "b end", "b stop",
                              "c start", "c end", "c stop", "d start", "d end", "d stop"};
    EXPECT_EQ(journal, expected);
}

TEST(Sequence, LeftoverTimePassesOnToTheNextChild) {
    Journal journal;
    auto node = Node::create();
    auto a = Probe::create(0.5, &journal, "a");
    auto b = Probe::create(0.5, &journal, "b");
    auto seq = Sequence::create(a, b);
    seq->startWithTarget(node.get());
    EXPECT_FALSE(seq->step(0.6));
    // The finished child gets exactly 1, not the 1.2 that the whole step would amount to.
    EXPECT_EQ(a->lastT, 1.f);
    EXPECT_FLOAT_EQ(b->lastT, 0.2f);
    EXPECT_FALSE(seq->step(0.3));
    EXPECT_FLOAT_EQ(b->lastT, 0.8f);
    EXPECT_EQ(a->updates, 1) << "a finished child is not updated again";
}

// A relative move must read its start position when its turn comes, not when the sequence starts.
// Otherwise the last move would begin from 0 and end at -15, rather than at 40 - 15 = 25.
TEST(Sequence, EachMoveStartsWhereThePreviousLeftTheTarget) {
    auto node = Node::create();
    auto seq = Sequence::create(MoveBy::create(0.2, {10.f, 0.f}), MoveTo::create(0.2, {10.f, 40.f}),
                                MoveBy::create(0.2, {0.f, -15.f}));
    seq->startWithTarget(node.get());
    seq->step(0.3);  // second move half done
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 20.f);
    seq->step(1.0);
    EXPECT_EQ(node->getPosition(), Vec2(10.f, 25.f));
}

TEST(Sequence, StoppedMidwayStopsOnlyTheRunningChild) {
    Journal journal;
    auto node = Node::create();
    auto seq =
        Sequence::create(Probe::create(0.5, &journal, "a"), Probe::create(0.5, &journal, "b"),
                         Probe::create(0.5, &journal, "c"));
    seq->startWithTarget(node.get());
    // At 0.7 s `a` is over, `b` is at 0.4 and `c` has not begun. stop() must therefore reach `b`
    // alone: no second stop for `a`, and none for `c`, which never started.
    seq->step(0.7);
    seq->stop();
    const Journal expected = {"a start", "a end", "a stop", "b start", "b stop"};
    EXPECT_EQ(journal, expected);
}

TEST(Sequence, NullEntriesAreLoggedAndSkipped) {
    // The capture has to exist before create(), because that is where the message is logged.
    LogCapture logs;
    auto node = Node::create();
    auto seq = Sequence::create(
        {MoveBy::create(0.5, {10.f, 0.f}), nullptr, MoveBy::create(0.5, {10.f, 0.f})});
    EXPECT_EQ(logs.size(), 1u);
    // The null entry adds no time; the two moves of 0.5 s make up the whole duration.
    EXPECT_EQ(seq->getDuration(), 1.0);
    seq->startWithTarget(node.get());
    EXPECT_TRUE(seq->step(1.0));
    EXPECT_EQ(node->getPositionX(), 20.f);
}

TEST(Sequence, EmptyEndsInItsFirstStep) {
    auto node = Node::create();
    auto seq = Sequence::create(std::vector<std::shared_ptr<TimedAction>>{});
    seq->startWithTarget(node.get());
    // A step of zero time is enough, so an empty sequence does not hold up whatever contains it.
    EXPECT_TRUE(seq->step(0.0));
}

// The second start must reset the position as well as the children: a quarter of a second in, only
// `a` may have started.
TEST(Sequence, ReusedAfterItEndsStartsAgainFromTheBeginning) {
    Journal journal;
    auto node = Node::create();
    auto seq =
        Sequence::create(Probe::create(0.5, &journal, "a"), Probe::create(0.5, &journal, "b"));
    seq->startWithTarget(node.get());
    seq->step(1.0);
    seq->stop();
    // Clearing the list ensures that the "a start" checked below belongs to the second run.
    journal.clear();
    seq->startWithTarget(node.get());
    seq->step(0.25);
    EXPECT_EQ(journal, (Journal{"a start"}));
}

class SpawnFrames : public FrameTest {};

// The move and the short probe end on frame 30, but the rotation keeps the spawn running until
// frame 60. From then on the ended children get no more updates, so the probe's count stays at 30.
TEST_F(SpawnFrames, AShorterChildEndsOnTimeAndHoldsItsEnd) {
    Journal journal;
    auto node = addNode();
    auto shortProbe = Probe::create(0.5, &journal, "short");
    node->runAction(
        Spawn::create(MoveTo::create(0.5, {100.f, 0.f}), shortProbe, RotateTo::create(1.0, 90.f)));
    runFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(100.f, 0.f));
    EXPECT_EQ(shortProbe->updates, 30);
    EXPECT_EQ(journal.back(), "short stop");
    EXPECT_EQ(node->runningActionCount(), 1u);
    node->setPosition(7.f, 7.f);  // the ended move must not pull it back
    runFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(7.f, 7.f));
    EXPECT_EQ(shortProbe->updates, 30);
    EXPECT_EQ(node->getRotation(), 90.f);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// The longest child is neither first nor last, and one null entry gives exactly one message.
TEST(Spawn, DurationIsTheLongestAndNullsAreSkipped) {
    LogCapture logs;
    auto spawn = Spawn::create({Delay::create(0.2), nullptr, Delay::create(1.5), Delay::create(0)});
    EXPECT_EQ(spawn->getDuration(), 1.5);
    EXPECT_EQ(logs.size(), 1u);
}

// Both children start before either is updated. The step of 0.5 carries `a` past its 0.2 s, so it
// has ended and been stopped already, and the spawn's own stop() must add only the one for `b`.
TEST(Spawn, StoppedMidwayStopsOnlyTheChildrenStillRunning) {
    Journal journal;
    auto node = Node::create();
    auto spawn =
        Spawn::create(Probe::create(0.2, &journal, "a"), Probe::create(1.0, &journal, "b"));
    spawn->startWithTarget(node.get());
    spawn->step(0.5);
    spawn->stop();
    const Journal expected = {"a start", "b start", "a end", "a stop", "b stop"};
    EXPECT_EQ(journal, expected);
}

class RepeatFrames : public FrameTest {};

TEST_F(RepeatFrames, EachRepetitionStartsFromThePreviousEnd) {
    auto node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.5, {10.f, 0.f}), 3));
    // Frame 89 is two full moves and 29 of the 30 frames of the third: 20 + 10 * 29 / 30 = 29.667.
    runFrames(89);
    EXPECT_NEAR(node->getPositionX(), 29.667f, 1e-3);
    runFrames(1);
    EXPECT_EQ(node->getPositionX(), 30.f);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(RepeatFrames, EachRepetitionEndsInTheFrameItsTimeIsReached) {
    Journal journal;
    auto node = addNode();
    node->runAction(Repeat::create(Probe::create(0.5, &journal, "a"), 3));
    runFrames(29);
    EXPECT_EQ(journal, (Journal{"a start"}));
    runFrames(1);
    // The next repetition starts in the frame that ends the previous one, even with no time left
    // over.
    EXPECT_EQ(journal, (Journal{"a start", "a end", "a stop", "a start"}));
    runFrames(60);
    // The list closes with a stop: after the third repetition no fourth is started.
    const Journal expected = {"a start", "a end",   "a stop", "a start", "a end",
                              "a stop",  "a start", "a end",  "a stop"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// Runs 20 cycles of a growth, four turns that cancel out and a pause. The rotation is compared
// exactly with 0 at each cycle's end, so errors from the relative turns must not build up.
TEST_F(RepeatFrames, TheSplashPebbleWobbleComesBackToRestEveryCycle) {
    auto pebble = addNode();
    pebble->setScale(0.2f);
    pebble->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(1.2, 1.0f), RotateBy::create(0.3, 10.f), RotateBy::create(0.3, -10.f),
        RotateBy::create(0.3, -10.f), RotateBy::create(0.3, 10.f), Delay::create(0.5))));
    for (int cycle = 1; cycle <= 20; ++cycle) {
        // 1.2 s is 72 frames and each turn of 0.3 s is 18, so the checks fall on frames 90, 126
        // and 174 of the cycle.
        runFrames(72 + 18);  // scale done, first turn done
        EXPECT_FLOAT_EQ(pebble->getRotation(), 10.f);
        runFrames(36);  // back through 0 to -10
        EXPECT_FLOAT_EQ(pebble->getRotation(), -10.f);
        runFrames(18 + 30);  // a cycle is 2.9 s = 174 frames
        EXPECT_EQ(frame, 174 * cycle);
        EXPECT_EQ(pebble->getRotation(), 0.f);
        EXPECT_EQ(pebble->getScale(), 1.f);
    }
    EXPECT_EQ(pebble->runningActionCount(), 1u);
}

// Bad input still gives a usable action: it has no duration, ends in its first step and leaves the
// node alone. The inner move would shift X by 5 if it ran at all.
TEST(Repeat, BadInputIsLoggedAndRepeatsNothing) {
    struct Case {
        const char* name;
        std::shared_ptr<TimedAction> inner;
        int times;
    };
    const Case cases[] = {{"negative count", MoveBy::create(1, {5.f, 0.f}), -3},
                          {"no action", nullptr, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case starts the count at zero again.
        LogCapture logs;
        auto node = Node::create();
        auto repeat = Repeat::create(c.inner, c.times);
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_EQ(repeat->getDuration(), 0.0);
        repeat->startWithTarget(node.get());
        EXPECT_TRUE(repeat->step(1.0 / 60));
        EXPECT_EQ(node->getPositionX(), 0.f);
    }
}

// With nothing to repeat, the action has to report its end in the first step; otherwise it would
// stay on its node for good.
TEST(RepeatForever, WithoutAnActionItLogsAndEnds) {
    LogCapture logs;
    auto node = Node::create();
    auto forever = RepeatForever::create(nullptr);
    EXPECT_EQ(logs.size(), 1u);
    forever->startWithTarget(node.get());
    EXPECT_TRUE(forever->step(1.0 / 60));
}

// A good step of 0.5 first brings the move to 30, so that a change would be visible. Each bad
// value must then leave the position and the cycle time as they were and keep the action running.
// An infinite step would contain an endless number of cycles.
TEST(RepeatForever, AnUnusableFrameStepIsLoggedAndIgnored) {
    auto node = Node::create();
    auto forever = RepeatForever::create(MoveBy::create(1.0, {60.f, 0.f}));
    forever->startWithTarget(node.get());
    forever->step(0.5);
    for (const double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
        LogCapture logs;
        EXPECT_FALSE(forever->step(bad));
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_FLOAT_EQ(node->getPositionX(), 30.f);
        EXPECT_DOUBLE_EQ(forever->getCycleElapsed(), 0.5);
    }
}

// A step of 1.2 s covers two cycles of 0.5 s and 0.2 s of a third, which gives two full sets of
// start, end and stop and then a start. The final stop() adds a single entry.
TEST(RepeatForever, StoppedStopsTheRunningRepetitionOnce) {
    Journal journal;
    auto node = Node::create();
    auto forever = RepeatForever::create(Probe::create(0.5, &journal, "a"));
    forever->startWithTarget(node.get());
    forever->step(1.2);
    forever->stop();
    const Journal expected = {"a start", "a end",  "a stop",  "a start",
                              "a end",   "a stop", "a start", "a stop"};
    EXPECT_EQ(journal, expected);
}

// Time here is a fraction of the whole action: -0.5 and NaN count as 0, and 2.0 counts as 1. NaN
// needs care because each ordered comparison with it is false.
TEST(CompositeInput, TimeOutsideTheUnitRangeOrNaNIsClamped) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<TimedAction>()> make;
        float endX;
    };
    const Case cases[] = {
        {"sequence",
         [] {
             // The zero-length delay puts a boundary between two children right at time 0, where
             // the bad values are clamped to.
             return Sequence::create(Delay::create(0), MoveBy::create(1, {10.f, 0.f}));
         },
         10.f},
        {"spawn",
         [] {
             return Spawn::create(MoveBy::create(1, {10.f, 0.f}));
         },
         10.f},
        {"repeat",
         [] {
             return Repeat::create(MoveBy::create(0.5, {10.f, 0.f}), 2);
         },
         20.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Node::create();
        auto action = c.make();
        action->startWithTarget(node.get());
        // These come before 2.0 because the node must still be at the origin to show that they
        // move nothing.
        for (const double bad : {-0.5, std::numeric_limits<double>::quiet_NaN()}) {
            action->updateAt(bad);
            EXPECT_EQ(node->getPosition(), Vec2(0.f, 0.f));
        }
        action->updateAt(2.0);
        EXPECT_EQ(node->getPosition(), Vec2(c.endX, 0.f));
    }
}

// The copy is taken in the middle of a run and must begin from the start, with children of its
// own. Running it to the end on a second node must not move the first.
TEST(CompositeClone, CopiesAreDeepAndIndependent) {
    Journal journal;
    auto first = Node::create();
    auto second = Node::create();
    auto original = Sequence::create(MoveBy::create(0.5, {10.f, 0.f}),
                                     Repeat::create(MoveBy::create(0.25, {0.f, 4.f}), 2),
                                     Spawn::create(RotateBy::create(0.5, 90.f)));
    original->startWithTarget(first.get());
    // 0.75 s completes the first move and one of the two repetitions, which puts the first node at
    // (10, 4).
    original->step(0.75);
    // clone() returns the base type, and the cast is needed to reach getDuration().
    auto copy = std::static_pointer_cast<TimedAction>(original->clone());
    EXPECT_EQ(copy->getDuration(), 1.5);
    copy->startWithTarget(second.get());
    copy->step(1.5);
    // The full 1.5 s gives the move of 10, both repetitions of 4 and the turn of 90.
    EXPECT_EQ(second->getPosition(), Vec2(10.f, 8.f));
    EXPECT_EQ(second->getRotation(), 90.f);
    EXPECT_EQ(first->getPosition(), Vec2(10.f, 4.f)) << "the original is where it was";
    EXPECT_EQ(first->getRotation(), 0.f);

    auto forever = RepeatForever::create(RotateBy::create(0.5, 10.f));
    auto foreverCopy = forever->clone();
    foreverCopy->startWithTarget(second.get());
    // One second is two cycles of 10 degrees, on top of the 90 that the second node already has.
    foreverCopy->step(1.0);
    EXPECT_FLOAT_EQ(second->getRotation(), 110.f);
}

}  // namespace
}  // namespace engine
