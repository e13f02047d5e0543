/*
 * Checks actions that do their work in a single update: calling a function, setting visibility and
 * removing a node. The frame tests queue them on a node in the fixture's scene, alone or behind a
 * Delay in a Sequence, and look at which frame they act in. The others start an action by hand and
 * update or step it directly, which shows that a start arms it for one firing.
 */
#include "engine/action/instant_actions.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "tests/engine/action/action_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using actiontest::FrameTest;
using testing_support::LogCapture;

class InstantFrames : public FrameTest {};

TEST_F(InstantFrames, ACallBackRunAloneFiresInTheFirstFrameOnly) {
    auto node = addNode();
    int calls = 0;
    int firedIn = 0;
    node->runAction(CallBack::create([&] {
        ++calls;
        // Stores the fixture's frame number, so the test can tell the first frame from a later
        // one.
        firedIn = frame;
    }));
    EXPECT_EQ(calls, 0) << "nothing happens before the next frame";
    runFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(firedIn, 1);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(InstantFrames, ShowAndHideSetTheOwnFlagInTheirFrame) {
    struct Case {
        const char* name;
        bool before;
        std::shared_ptr<TimedAction> action;
        bool after;
    };
    // The last two cases begin in the state they ask for, which tells setting the flag apart from
    // toggling it.
    const Case cases[] = {
        {"show", false, Show::create(), true},
        {"hide", true, Hide::create(), false},
        {"show shown", true, Show::create(), true},
        {"hide hidden", false, Hide::create(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = addNode();
        node->setVisible(c.before);
        // 0.5 s is 30 frames. The flag must still be untouched after 29, and the instant action
        // must run in the same frame that ends the delay.
        node->runAction(Sequence::create(Delay::create(0.5), c.action));
        runFrames(29);
        EXPECT_EQ(node->isVisible(), c.before);
        runFrames(1);
        EXPECT_EQ(node->isVisible(), c.after);
    }
}

TEST_F(InstantFrames, RemoveSelfDetachesAtOnceAndDestroysAtTheEndOfTheFrame) {
    std::weak_ptr<Node> weak;
    bool aliveAfterRemoval = false;
    bool detachedAfterRemoval = false;
    {
        // This strong reference lives only inside the block; held any longer, it would keep the
        // node alive and the expiry check at the end would fail.
        auto node = addNode();
        weak = node;
        node->runAction(
            Sequence::create(Delay::create(0.5), RemoveSelf::create(), CallBack::create([&] {
                                 // The callback comes after RemoveSelf in the sequence, so it sees
                                 // the node detached but not yet destroyed. The locked pointer is
                                 // released when the callback returns.
                                 auto n = weak.lock();
                                 aliveAfterRemoval = n != nullptr;
                                 detachedAfterRemoval = n && !n->getParent();
                             })));
    }
    runFrames(29);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    runFrames(1);
    EXPECT_TRUE(aliveAfterRemoval) << "the rest of the step still has its node";
    EXPECT_TRUE(detachedAfterRemoval);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_TRUE(weak.expired()) << "destroyed at the end of the frame";
}

TEST(InstantAction, ActsOncePerStartWhateverUpdatesFollow) {
    auto node = Node::create();
    int calls = 0;
    auto call = CallBack::create([&] { ++calls; });
    call->startWithTarget(node.get());
    call->update(0.f);
    call->update(1.f);
    call->updateAt(1.0);
    EXPECT_EQ(calls, 1);
    // Stopping and starting again arms the action for a second call; further updates alone do not.
    call->stop();
    call->startWithTarget(node.get());
    call->update(1.f);
    EXPECT_EQ(calls, 2);
}

TEST(CallBack, WithoutAFunctionItLogsAndDoesNothing) {
    LogCapture logs;
    auto node = Node::create();
    auto call = CallBack::create({});
    EXPECT_EQ(logs.size(), 1u);
    call->startWithTarget(node.get());
    // Calling an empty std::function would throw, so the step has to finish without calling it.
    EXPECT_TRUE(call->step(0));
}

TEST(CallBack, ACloneCallsTheSameFunction) {
    auto node = Node::create();
    int calls = 0;
    auto original = CallBack::create([&] { ++calls; });
    auto copy = std::static_pointer_cast<TimedAction>(original->clone());
    copy->startWithTarget(node.get());
    copy->step(0);
    // Both actions' functions refer to the same local counter, and only the copy is started, so
    // the single call is the copy's.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
