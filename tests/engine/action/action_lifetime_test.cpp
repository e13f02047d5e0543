// The hard cases of actions and node lifetimes: a target removed or destroyed mid-action,
// actions stopped or started from inside their own call-backs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "tests/engine/action/action_test_support.h"

namespace engine {
namespace {

using actiontest::FrameTest;
using actiontest::Journal;
using actiontest::Probe;

class ActionLifetime : public FrameTest {};

// The sequence removes its node on frame 30, while a probe and a blink of 2 s are still running on
// it. The journal must show the probe stopped without an "end", and only once, although both the
// removal and the node's destruction could stop it.
TEST_F(ActionLifetime, RemoveSelfMidSequenceEndsTheNodesActionsWithIt) {
    Journal journal;
    bool lateCall = false;
    std::weak_ptr<Node> weak;
    {
        // The local pointer goes out of scope before any frame runs, so it cannot keep the node
        // alive after its removal.
        auto node = addNode();
        weak = node;
        node->runAction(Sequence::create(Delay::create(0.5), RemoveSelf::create(),
                                         Delay::create(0.5),
                                         CallBack::create([&] { lateCall = true; })));
        node->runAction(Probe::create(2.0, &journal, "side"));
        node->runAction(Blink::create(2.0, 4));
    }
    runFrames(30);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(journal, (Journal{"side start", "side stop"})) << "stopped once, by its node";
    // The second delay would have ended on frame 60, so running to frame 90 would reveal a
    // sequence that outlived its node.
    runFrames(60);
    EXPECT_FALSE(lateCall);
}

// Flight and spin both last 1.5 s, which is 90 frames, and the removal sits at the very end of the
// eased sequence. It therefore has to happen on frame 90, neither a frame early nor left out
// because of the easing.
TEST_F(ActionLifetime, TheConfettiPieceOfTheSplashFliesAndRemovesItself) {
    auto piece = addNode();
    piece->setPosition(960.f, 573.75f);
    const Vec2 landing{1100.f, 250.f};
    piece->runAction(Spawn::create(
        RotateTo::create(1.5, 1500.f), OrbitTurn::create(0.5, 10.f, 0.f, 45.f, 180.f, 90.f, 0.f),
        SineInOut::create(
            Sequence::create(JumpTo::create(1.5, landing, 370.f, 1), RemoveSelf::create()))));
    // Frame 45 is halfway, so the rotation is 1500 / 2 = 750. A straight path from 573.75 down to
    // 250 would never rise above its start, so the greater height comes from the jump.
    runFrames(45);
    EXPECT_GT(piece->getPositionY(), 573.75f) << "in the air";
    EXPECT_FLOAT_EQ(piece->getRotation(), 750.f);
    // Frame 89 is the last one on which the piece still has its parent.
    runFrames(44);
    EXPECT_EQ(piece->getParent(), root.get());
    runFrames(1);
    EXPECT_EQ(piece->getParent(), nullptr);
    EXPECT_EQ(piece->getRotation(), 1500.f);
    EXPECT_EQ(piece->getPosition(), landing);
    // The orbit was over by frame 30, and its end angle, 45 + 180 = 225 degrees, must still hold
    // on frame 90.
    EXPECT_NEAR(piece->getTurnFactor(), std::cos(225.0 * std::numbers::pi / 180.0), 1e-6);
    // The local pointer kept the removed node readable for the checks above. Once it is reset,
    // nothing else may own the node.
    std::weak_ptr<Node> weak = piece;
    piece.reset();
    runFrames(1);
    EXPECT_TRUE(weak.expired());
}

// On frame 30 one node's call-back destroys another node that is halfway through its first probe.
// That probe must be stopped without reaching its end, and the second must never start.
TEST_F(ActionLifetime, TargetDestroyedByAnotherNodesCallBackIsStoppedNotStepped) {
    Journal journal;
    auto holder = addNode();
    std::weak_ptr<Node> weak;
    {
        // The victim's local pointer ends with this block, which leaves the holder's child list to
        // keep it alive.
        auto victim = Node::create();
        weak = victim;
        holder->addChild(victim);
        victim->runAction(
            Sequence::create(Probe::create(1.0, &journal, "a"), Probe::create(1.0, &journal, "b")));
    }
    root->runAction(Sequence::create(Delay::create(0.5),
                                     CallBack::create([&] { holder->removeAllChildren(); })));
    runFrames(40);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(journal, (Journal{"a start", "a stop"}));
}

// The call-back stops the sequence it runs in, along with actions added before and after it. The
// journal also fixes the order of the stops: the order in which the actions were added.
TEST_F(ActionLifetime, StoppingAllActionsFromACallBackIsSafe) {
    Journal journal;
    auto node = addNode();
    bool after = false;
    node->runAction(Probe::create(5.0, &journal, "older"));
    node->runAction(Blink::create(4.0, 8));
    // The second call-back is due in the same frame as the first, and the final delay leaves the
    // sequence unfinished, so it has to be cut off rather than end by itself.
    node->runAction(Sequence::create(Delay::create(0.5),
                                     CallBack::create([&] { node->stopAllActions(); }),
                                     CallBack::create([&] { after = true; }), Delay::create(1.0)));
    node->runAction(Probe::create(5.0, &journal, "younger"));
    runFrames(30);
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_FALSE(after) << "nothing after the call-back runs";
    EXPECT_TRUE(node->isVisible()) << "the blink was cut short and restored";
    EXPECT_EQ(journal, (Journal{"older start", "younger start", "older stop", "younger stop"}));
    runFrames(90);
    EXPECT_FALSE(after);
}

// The stop comes from a call-back inside a sequence, an ease, a spawn and a repeat, so each of
// these layers has to notice on the way out that it was stopped. "next" must not start, and the
// repeat must not begin another round.
TEST_F(ActionLifetime, StoppingAllFromDeepInsideNestedCompositesIsSafe) {
    Journal journal;
    auto node = addNode();
    int calls = 0;
    node->runAction(Repeat::create(
        Spawn::create(BounceOut::create(Sequence::create(Delay::create(0.5), CallBack::create([&] {
                                                             ++calls;
                                                             node->stopAllActions();
                                                         }),
                                                         Probe::create(0.5, &journal, "next"))),
                      Probe::create(1.0, &journal, "beside")),
        3));
    node->runAction(RepeatForever::create(
        Sequence::create(Probe::create(0.25, &journal, "loop"), Delay::create(0.25))));
    runFrames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->runningActionCount(), 0u);
    // The call-back fires on frame 16, while the loop waits in its delay.
    const Journal expected = {"beside start", "loop start", "loop end", "loop stop", "beside stop"};
    EXPECT_EQ(journal, expected);
}

// Each case wraps a probe that stops all of the node's actions from its own final update, the
// moment at which a composite would normally stop that child and move on.
TEST_F(ActionLifetime, AChildThatStopsEverythingAsItEndsIsStoppedOnceAndNotSteppedAgain) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Action>(std::shared_ptr<TimedAction> trigger,
                                              std::shared_ptr<TimedAction> other)>
            wrap;
    };
    // The cases with the trigger alone ignore `other`. They cover a repeat whose direct child ends
    // and would be started again at once.
    const Case cases[] = {
        {"sequence", [](auto trigger, auto other) { return Sequence::create(trigger, other); }},
        {"spawn", [](auto trigger, auto other) { return Spawn::create(trigger, other); }},
        {"repeat",
         [](auto trigger, auto other) { return Repeat::create(Spawn::create(trigger, other), 2); }},
        {"repeat forever",
         [](auto trigger, auto other) {
             return RepeatForever::create(Spawn::create(trigger, other));
         }},
        {"repeat of it alone", [](auto trigger, auto) { return Repeat::create(trigger, 2); }},
        {"repeat forever of it alone",
         [](auto trigger, auto) { return RepeatForever::create(trigger); }},
        {"eased",
         [](auto trigger, auto other) {
             return SineInOut::create(Spawn::create(SineInOut::create(trigger), other));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        auto node = addNode();
        auto trigger = Probe::create(0.5, &journal, "trigger");
        auto other = Probe::create(1.0, &journal, "other");
        // onUpdate runs after "trigger end" has been recorded. Probe::clone() does not copy it, so
        // the composites have to run this very object.
        trigger->onUpdate = [&](float t) {
            if (t >= 1.f) node->stopAllActions();
        };
        node->runAction(c.wrap(trigger, other));
        runFrames(120);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "trigger end"), 1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "trigger stop"), 1);
        // 0.5 s is 30 frames, and a further step or round would raise the count. In the eased case
        // the outer sine curve passes 0.5 at half of its 1 s, which is frame 30 again.
        EXPECT_EQ(trigger->updates, 30);
        // In the sequence case `other` never starts, so no stop is recorded; in the spawn cases
        // one is expected.
        EXPECT_LE(std::count(journal.begin(), journal.end(), "other stop"), 1);
        EXPECT_EQ(node->runningActionCount(), 0u);
    }
}

TEST_F(ActionLifetime, StoppingItsOwnSequenceFromACallBackIsSafe) {
    auto node = addNode();
    int calls = 0;
    // Captured by reference: the call-back first runs on frame 15, long after runAction() has
    // returned the pointer to store here.
    Action* self = nullptr;
    self = node->runAction(
        RepeatForever::create(Sequence::create(Delay::create(0.25), CallBack::create([&] {
                                                   if (++calls == 2) node->stopAction(self);
                                               }))));
    // Calls are due every 15 frames, so 60 frames would give four if the stop on the second had no
    // effect.
    runFrames(60);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// The move is added on frame 30 and must not be stepped within that frame. Frame 31 then gives 30
// / 30 = 1 unit, and frame 60 the full 30.
TEST_F(ActionLifetime, ACallBackStartingAnActionOnTheSameNodeStartsItNextFrame) {
    auto node = addNode();
    float xInCallFrame = -1.f;
    node->runAction(Sequence::create(Delay::create(0.5), CallBack::create([&] {
                                         node->runAction(MoveBy::create(0.5, {30.f, 0.f}));
                                     })));
    runFrames(30);
    xInCallFrame = node->getPositionX();
    EXPECT_EQ(xInCallFrame, 0.f);
    // The one action left is the new move; the sequence that started it has already gone.
    EXPECT_EQ(node->runningActionCount(), 1u);
    runFrames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1.f);
    runFrames(29);
    EXPECT_EQ(node->getPositionX(), 30.f);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionLifetime, ACallBackThatRestartsItsOwnWaitKeepsAnExactCycle) {
    // The shape of a blink cycle: wait, act, and start the next wait from the call-back. The new
    // wait starts stepping in the next frame, so each cycle is exactly 180 frames.
    auto scene = addNode();
    std::vector<int> firedIn;
    std::function<void()> cycle = [&] {
        scene->runAction(Sequence::create(Delay::create(3.0), CallBack::create([&] {
                                              firedIn.push_back(frame);
                                              // The stop has to come before cycle(), or it would
                                              // end the new wait as well.
                                              scene->stopAllActions();
                                              cycle();
                                          })));
    };
    cycle();
    // If each cycle took one frame too many, the calls would come on 181, 362 and 543, so this
    // length would still show all three.
    runFrames(181 * 3);
    EXPECT_EQ(firedIn, (std::vector<int>{180, 360, 540}));
}

// Time spent outside the scene does not count. The move has 30 frames behind it when the node
// leaves, stands still at 30 for the next 30, and needs exactly 30 more after the return.
TEST_F(ActionLifetime, ANodeTakenOutOfTheSceneKeepsItsActionsPausedUntilItReturns) {
    auto node = addNode();
    node->runAction(MoveTo::create(1.0, {60.f, 0.f}));
    runFrames(30);
    std::shared_ptr<Node> keep = node;
    root->removeChild(node.get());
    runFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.f);
    root->addChild(keep);
    runFrames(29);
    EXPECT_EQ(node->runningActionCount(), 1u);
    runFrames(1);
    EXPECT_EQ(node->getPositionX(), 60.f);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// The call-back on frame 30 moves the card to another parent in the middle of its sequence. The
// scaling of 0.8 s must still take 48 frames and end on frame 78, so the change of parent costs no
// time.
TEST_F(ActionLifetime, ReparentingFromACallBackMidSequenceCarriesOn) {
    auto from = addNode();
    auto to = addNode();
    to->setPosition(500.f, 0.f);
    auto card = Node::create();
    from->addChild(card);
    card->runAction(Sequence::create(MoveTo::create(0.5, {470.f, 880.f}),
                                     CallBack::create([&] { to->addChild(card); }),
                                     ScaleTo::create(0.8, 0.8f)));
    runFrames(30);
    EXPECT_EQ(card->getParent(), to.get());
    runFrames(48);
    EXPECT_EQ(card->getScale(), 0.8f);
    EXPECT_EQ(card->runningActionCount(), 0u);
}

}  // namespace
}  // namespace engine
