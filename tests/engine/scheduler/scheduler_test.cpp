// What a callback starts during a scheduler pass first moves in the next pass, whichever node it
// is started on: the levels chain steps through callbacks and are checked frame by frame.

#include "engine/scheduler/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "tests/engine/action/action_test_support.h"

namespace engine {
namespace {

using actiontest::FrameTest;

/// A node whose per-frame update runs what a test gives it.
class UpdateHook : public Node {
public:
    static std::shared_ptr<UpdateHook> create() { return makeNode<UpdateHook>(); }
    void update(float /*dt*/) override {
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;
};

/// What calls the starting code, once, in a given frame.
enum class Caller { action, timer, update, postedTask };
/// Where the started thing goes: the scheduler steps `before`, `caller` and `after` in that
/// order; `fresh` has never been stepped.
enum class Target { before, caller, after, fresh };
/// What is started.
enum class Started { action, timer, update };

const char* nameOf(Caller c) {
    constexpr const char* kNames[] = {"an action's callback", "a timer", "a per-frame update",
                                      "a posted task"};
    return kNames[static_cast<int>(c)];
}
const char* nameOf(Target t) {
    constexpr const char* kNames[] = {"a node stepped before the caller", "the caller itself",
                                      "a node stepped after the caller", "a node never stepped"};
    return kNames[static_cast<int>(t)];
}
const char* nameOf(Started s) {
    constexpr const char* kNames[] = {"an action", "a timer", "a per-frame update"};
    return kNames[static_cast<int>(s)];
}

class StartedDuringAPass : public FrameTest {
protected:
    /// Runs one case: in frame `startFrame` the caller starts something on the target; returns
    /// the frame in which what was started is first stepped (0: never within a second).
    int firstStepFrame(Caller caller, Target target, Started started) {
        auto before = addHook();
        auto calling = addHook();
        auto after = addHook();
        auto fresh = addHook();
        // Long waits put the three nodes into the scheduler's pass in this order.
        for (const auto& n : {before, calling, after}) n->runAction(Delay::create(100));

        UpdateHook* on = target == Target::before   ? before.get()
                         : target == Target::caller ? calling.get()
                         : target == Target::after  ? after.get()
                                                    : fresh.get();
        const int startFrame = frame + 3;
        int stepped = 0;
        auto noteStep = [this, &stepped] {
            if (stepped == 0) stepped = frame;
        };
        auto start = [on, started, noteStep] {
            switch (started) {
                case Started::action:
                    on->runAction(CallBack::create(noteStep));
                    break;
                case Started::timer:
                    on->schedule([noteStep](float) { noteStep(); }, 0.f, "watch");
                    break;
                case Started::update:
                    on->onUpdate = noteStep;
                    on->startUpdate();
                    break;
            }
        };
        bool done = false;
        auto startOnce = [this, &done, startFrame, start] {
            if (done || frame != startFrame) return;
            done = true;
            start();
        };
        switch (caller) {
            case Caller::action: {
                auto probe = actiontest::Probe::create(100, &journal_, "caller");
                probe->onUpdate = [startOnce](float) { startOnce(); };
                calling->runAction(probe);
                break;
            }
            case Caller::timer:
                calling->schedule([startOnce](float) { startOnce(); }, 0.f, "caller");
                break;
            case Caller::update:
                calling->onUpdate = startOnce;
                calling->startUpdate();
                break;
            case Caller::postedTask:
                break;
        }
        while (frame < startFrame + 60 && stepped == 0) {
            // A task posted now runs at the start of the next frame's pass.
            if (caller == Caller::postedTask && frame + 1 == startFrame)
                Scheduler::instance().post(start);
            runFrames(1);
        }
        for (const auto& n : {before, calling, after, fresh}) n->removeFromParent();
        runFrames(1);
        return stepped == 0 ? 0 : stepped - startFrame;
    }

    std::shared_ptr<UpdateHook> addHook() {
        auto n = UpdateHook::create();
        root->addChild(n);
        return n;
    }

    static constexpr double kFrameSeconds = actiontest::kFrame;
    actiontest::Journal journal_;
};

TEST_F(StartedDuringAPass, IsFirstSteppedByTheNextPassWhereverItsNodeComesInThePass) {
    for (Caller caller : {Caller::action, Caller::timer, Caller::update}) {
        for (Target target : {Target::before, Target::caller, Target::after, Target::fresh}) {
            for (Started started : {Started::action, Started::timer, Started::update}) {
                // The caller's own update is already running; starting it again changes nothing.
                if (caller == Caller::update && target == Target::caller &&
                    started == Started::update)
                    continue;
                SCOPED_TRACE(std::string(nameOf(started)) + " started by " + nameOf(caller) +
                             " on " + nameOf(target));
                EXPECT_EQ(firstStepFrame(caller, target, started), 1);
            }
        }
    }
}

TEST_F(StartedDuringAPass, WhatAPostedTaskStartsMovesInThatSameFrame) {
    // Posted tasks are the host's calls: like input, they come before the frame's pass.
    for (Target target : {Target::before, Target::caller, Target::after, Target::fresh}) {
        for (Started started : {Started::action, Started::timer, Started::update}) {
            SCOPED_TRACE(std::string(nameOf(started)) + " started on " + nameOf(target));
            EXPECT_EQ(firstStepFrame(Caller::postedTask, target, started), 0);
        }
    }
}

TEST_F(StartedDuringAPass, AChainOfCallbacksAcrossNodesAddsUpExactly) {
    // The splash's shape: a timeline on one node fires an event that starts a wait on a node
    // stepped after it; that wait's callback starts a second wait on a node stepped later still.
    auto box = addNode();
    auto scene = addNode();
    auto later = addNode();
    for (const auto& n : {box, scene, later}) n->runAction(Delay::create(100));
    int eventFrame = 0, firstAt = 0, secondAt = 0;
    box->runAction(Sequence::create(Delay::create(40 * kFrameSeconds), CallBack::create([&] {
                                        eventFrame = frame;
                                        scene->runAction(Sequence::create(
                                            Delay::create(1.8), CallBack::create([&] {
                                                firstAt = frame;
                                                later->runAction(Sequence::create(
                                                    Delay::create(1.2),
                                                    CallBack::create([&] { secondAt = frame; })));
                                            })));
                                    })));
    runFrames(300);
    EXPECT_EQ(eventFrame, 40);
    EXPECT_EQ(firstAt - eventFrame, 108);
    EXPECT_EQ(secondAt - firstAt, 72);
}

}  // namespace
}  // namespace engine
