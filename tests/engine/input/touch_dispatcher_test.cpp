/*
 * Tests which listeners hear a touch, in what order and for how long. Events go in through
 * dispatch, which calls the listeners before it returns, or through queue, which holds them for
 * the next mainLoop. A down is offered from the topmost node to the lowest; a listener that claims
 * it gets the finger's later events, and one that also swallows hides the finger from those below.
 * Listeners write to a journal, so the tests can compare whole sequences of calls. A derived
 * fixture adds a listener that gets the moves of a frame's fingers together.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/release_pool.h"
#include "engine/director/director.h"
#include "engine/input/touch.h"
#include "tests/support/log_capture.h"
#include "tests/support/probes.h"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::LogCapture;
using testing_support::ProbeScene;

// Gives each test a freshly reset director with one running scene. The scene matters because
// listeners on nodes outside the running scene are not asked.
class TouchDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = ProbeScene::create("scene", nullptr);
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    static TouchDispatcher& touches() { return Director::getInstance()->getTouchDispatcher(); }

    /// A one-by-one listener on `node` that notes every call as "<label> <phase>".
    std::shared_ptr<TouchListener> record(Node& node, const std::string& label, bool claims,
                                          bool swallows) {
        // The returned listener is the same object the dispatcher uses, so a test may replace a
        // callback or clear its enabled flag after this call. The callbacks hold the fixture's
        // pointer and write to its journal.
        auto l = std::make_shared<TouchListener>();
        l->swallowTouches = swallows;
        l->onBegan = [this, label, claims](Touch&) {
            journal.add(label + " began");
            // The answer decides whether this listener hears the finger's moves and end;
            // swallowing counts just when the answer is true.
            return claims;
        };
        l->onMoved = [this, label](Touch&) { journal.add(label + " moved"); };
        l->onEnded = [this, label](Touch&) { journal.add(label + " ended"); };
        l->onCancelled = [this, label](Touch&) { journal.add(label + " cancelled"); };
        touches().addListener(node, l);
        return l;
    }
    std::shared_ptr<Node> child(Node& parent, int localZ = 0, float globalZ = 0) {
        auto n = Node::create();
        // The global z is set before the node joins its parent, so the node enters the tree with
        // its final order.
        n->setGlobalZOrder(globalZ);
        parent.addChild(n, localZ);
        return n;
    }
    // A finger's whole life in three immediate calls, with no frame needed. Tests pass a new id
    // when they want a finger with no history.
    void stroke(int id = 1) {
        touches().dispatch(TouchPhase::Began, id, {10, 10});
        touches().dispatch(TouchPhase::Moved, id, {20, 20});
        touches().dispatch(TouchPhase::Ended, id, {30, 30});
    }

    std::shared_ptr<ProbeScene> scene;
    Journal journal;
};

TEST_F(TouchDispatchTest, ClaimingAndSwallowingBetweenAChildAndItsScene) {
    // The expected lines follow from two flags of the child. The scene below claims and swallows
    // in each case, so it falls silent just when the child has taken the finger for itself.
    struct Case {
        const char* what;
        bool childClaims;
        bool childSwallows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"child claims and swallows", true, true, {"child began", "child moved", "child ended"}},
        {"child claims without swallowing",
         true,
         false,
         {"child began", "scene began", "child moved", "scene moved", "child ended",
          "scene ended"}},
        {"child declines",
         false,
         true,
         {"child began", "scene began", "scene moved", "scene ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the listeners of the previous case. The scene lives on through the loop, so its
        // earlier listener would otherwise write a second set of lines.
        touches().reset();
        journal.lines.clear();
        auto button = child(*scene);
        record(*button, "child", c.childClaims, c.childSwallows);
        record(*scene, "scene", true, true);
        stroke();
        EXPECT_EQ(journal.lines, c.expected);
        button->removeFromParent();
    }
}

TEST_F(TouchDispatchTest, TopmostNodeIsAskedFirst) {
    // Global z is compared first, then the tree, where local z and then the order of adding
    // decide. In the third case A has global 2 against 0 and wins although B has local 5 against
    // 0; in the fourth both have global 1, so local 3 against 0 decides for A.
    struct Case {
        const char* what;
        int localA, localB;
        float globalA, globalB;
        const char* first;
    };
    // A is added before B; both claim and swallow, so only the first asked is noted.
    const Case cases[] = {
        {"later sibling is drawn on top", 0, 0, 0, 0, "B"},
        {"higher local z is on top", 1, 0, 0, 0, "A"},
        {"higher global z is on top whatever the tree says", 0, 5, 2, 0, "A"},
        {"equal global z falls back to the tree", 3, 0, 1, 1, "A"},
        {"negative global z sinks below the rest", 0, 0, 0, -1, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The finger of the previous case was never lifted. The reset forgets it, so the next down
        // with id 1 is a new touch, and the journal is cleared after the reset so that it starts
        // empty.
        touches().reset();
        journal.lines.clear();
        scene->removeAllChildren();
        auto a = child(*scene, c.localA, c.globalA);
        auto b = child(*scene, c.localB, c.globalB);
        record(*a, "A", true, true);
        record(*b, "B", true, true);
        touches().dispatch(TouchPhase::Began, 1, {0, 0});
        EXPECT_EQ(journal.lines, (std::vector<std::string>{std::string(c.first) + " began"}));
    }
}

TEST_F(TouchDispatchTest, ChildrenBehindTheirParentAreAskedAfterIt) {
    auto parent = child(*scene);
    auto behind = child(*parent, -1);
    auto front = child(*parent, 0);
    // Registered in an order that differs from the expected one, so a dispatcher that just
    // followed the order of adding would fail here.
    for (auto* n : {behind.get(), parent.get(), front.get()}) {
        const std::string label = n == behind.get()   ? "behind"
                                  : n == parent.get() ? "parent"
                                                      : "front";
        // Nobody claims, so the down travels through the whole tree and the journal shows the full
        // order. A child with negative local z is drawn before its parent and is therefore asked
        // after it.
        record(*n, label, false, false);
    }
    record(*scene, "scene", false, false);
    touches().dispatch(TouchPhase::Began, 1, {0, 0});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"front began", "parent began",
                                                       "behind began", "scene began"}));
}

TEST_F(TouchDispatchTest, GlobalZChangeTakesEffectAtTheNextTouch) {
    auto a = child(*scene);
    auto b = child(*scene);
    record(*a, "A", true, true);
    record(*b, "B", true, true);
    // Both nodes have global z 0 here, so B, the later sibling, is on top and claims finger 1.
    touches().dispatch(TouchPhase::Began, 1, {0, 0});
    a->setGlobalZOrder(10000);  // a window over everything
    touches().dispatch(TouchPhase::Moved, 1, {1, 1});
    touches().dispatch(TouchPhase::Ended, 1, {1, 1});
    // Finger 2 is new, so it is offered by the new order: A is asked first and swallows it before
    // B.
    touches().dispatch(TouchPhase::Began, 2, {0, 0});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"B began", "B moved", "B ended", "A began"}))
        << "a claimed touch stays with its claimer";
}

// Nodes are asked from the top down, but listeners on one node go first come, first asked; neither
// claims, so both are heard.
TEST_F(TouchDispatchTest, ListenersOnTheSameNodeAreAskedInTheOrderAdded) {
    record(*scene, "first", false, false);
    record(*scene, "second", false, false);
    touches().dispatch(TouchPhase::Began, 1, {0, 0});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first began", "second began"}));
}

TEST_F(TouchDispatchTest, GlobalSwitchDropsQueuedAndNewEvents) {
    record(*scene, "scene", true, true);
    // Three ways for a down to be lost: finger 1 is queued while input is on but delivered while
    // it is off, finger 2 is queued while it is off, and finger 3 is dispatched while it is off.
    touches().queue(TouchPhase::Began, 1, {0, 0});
    touches().setEnabled(false);
    Director::getInstance()->mainLoop();
    touches().queue(TouchPhase::Began, 2, {0, 0});
    touches().dispatch(TouchPhase::Began, 3, {0, 0});
    touches().setEnabled(true);
    // Input is on again in this frame, yet nothing arrives: events met by the switch are dropped
    // and not kept for later.
    Director::getInstance()->mainLoop();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(touches().activeTouchCount(), 0u);
    // The finger whose down was dropped is unknown: its moves and up are ignored.
    touches().dispatch(TouchPhase::Moved, 1, {5, 5});
    touches().dispatch(TouchPhase::Ended, 1, {5, 5});
    EXPECT_TRUE(journal.lines.empty());
    // A finger that goes down after the switch is back on is heard from start to end.
    stroke(4);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"scene began", "scene moved", "scene ended"}));
}

TEST_F(TouchDispatchTest, SwitchingOffInsideAHandlerDropsTheRestOfTheFrame) {
    auto l = record(*scene, "scene", true, true);
    l->onEnded = [this](Touch&) {
        journal.add("scene ended");
        touches().setEnabled(false);  // the hub's debounce after every touch end
    };
    touches().queue(TouchPhase::Began, 1, {0, 0});
    touches().queue(TouchPhase::Ended, 1, {0, 0});
    // This down is already in the queue when the handler switches input off, so the switch must be
    // checked again for each event and not once a frame.
    touches().queue(TouchPhase::Began, 2, {0, 0});
    Director::getInstance()->mainLoop();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"scene began", "scene ended"}));
}

TEST_F(TouchDispatchTest, RemovingTheNodeInsideItsOwnBeganHandler) {
    auto button = child(*scene);
    std::weak_ptr<Node> weakButton = button;
    auto l = record(*button, "button", true, true);
    // The button is captured by reference so that the handler can drop the test's own pointer to
    // it. The dispatcher is still inside a call for that node at this point.
    l->onBegan = [this, &button](Touch&) {
        journal.add("button began");
        button->removeFromParent();
        button.reset();  // only the scene graph's deferred release keeps it alive now
        return true;
    };
    record(*scene, "scene", true, true);
    ASSERT_EQ(touches().listenerCount(), 2u);
    touches().queue(TouchPhase::Began, 1, {0, 0});
    touches().queue(TouchPhase::Moved, 1, {1, 1});
    touches().queue(TouchPhase::Ended, 1, {1, 1});
    Director::getInstance()->mainLoop();
    // The frame's end released the node. The queued move and end of finger 1 went to nobody: the
    // claimer had left, and the scene below did not get the finger because the down had been
    // swallowed.
    EXPECT_TRUE(weakButton.expired());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"button began"}));
    // The listener of the dead button is gone with it, which leaves the scene's own.
    EXPECT_EQ(touches().listenerCount(), 1u);
    stroke(2);
    EXPECT_EQ(journal.lines.back(), "scene ended");
}

TEST_F(TouchDispatchTest, RemovalDuringDispatchIsSeenAtOnce) {
    struct Case {
        const char* what;
        bool removeNode;  // else remove only the listener
    };
    for (const Case c : {Case{"listener removed", false}, Case{"node removed", true}}) {
        SCOPED_TRACE(c.what);
        touches().reset();
        journal.lines.clear();
        auto top = child(*scene);
        // The local z of -1 puts this node under its sibling, so the other's handler runs first
        // and can remove it before its turn.
        auto below = child(*scene, -1);
        auto l = record(*top, "top", false, false);
        auto belowListener = std::make_shared<TouchListener>();
        belowListener->onBegan = [this](Touch&) {
            journal.add("below began");
            return true;
        };
        const int belowId = touches().addListener(*below, belowListener);
        // Takes the id by value and the rest by reference. It declines the touch on purpose, since
        // a claim that swallows would keep the lower node from being asked anyway.
        l->onBegan = [&, belowId](Touch&) {
            journal.add("top began");
            if (c.removeNode) {
                // The test still holds the node, so it leaves the scene but does not die. Its
                // listener has to be skipped because the node is no longer running.
                below->removeFromParent();
            } else {
                touches().removeListener(belowId);
            }
            return false;
        };
        touches().dispatch(TouchPhase::Began, 1, {0, 0});
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"top began"}));
        top->removeFromParent();
        // Lets go of the nodes whose release was put off by their removal, so that each pass
        // starts without leftovers.
        drainReleasePool();
    }
}

TEST_F(TouchDispatchTest, ListenerEndsWithItsNodeAndSleepsOutsideTheRunningScene) {
    // Three listeners are registered, but just this node is in the running scene; the other two
    // sit on a scene that was never run and on its child.
    auto n = child(*scene);
    record(*n, "node", true, true);
    auto elsewhere = ProbeScene::create("elsewhere", nullptr);
    auto offstage = Node::create();
    elsewhere->addChild(offstage);
    record(*offstage, "offstage", true, true);
    record(*elsewhere, "elsewhere", true, true);
    EXPECT_EQ(touches().listenerCount(), 3u);

    n->removeFromParent();
    stroke();
    EXPECT_TRUE(journal.lines.empty()) << "a node out of the running scene is not asked";
    // Removal does not unregister the listener: it sleeps while the node is away and works again,
    // without another addListener, once the node is back.
    scene->addChild(n);
    stroke(2);
    EXPECT_EQ(journal.lines.front(), "node began");

    journal.lines.clear();
    n->removeFromParent();
    n.reset();
    // The removed node may still be held by the deferred release, so the pool is drained before
    // the test expects its listener to be gone.
    drainReleasePool();
    elsewhere.reset();
    offstage.reset();
    stroke(3);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(touches().listenerCount(), 0u);
}

TEST_F(TouchDispatchTest, ClaimerLeavingTheSceneMidTouchGetsNothingMore) {
    auto n = child(*scene);
    record(*n, "node", true, true);
    touches().dispatch(TouchPhase::Began, 1, {0, 0});
    // The test keeps its own pointer, so the node is alive but off the scene. That is enough to
    // end its claim, and the up still has to clear the finger from the active ones.
    n->removeFromParent();
    touches().dispatch(TouchPhase::Moved, 1, {1, 1});
    touches().dispatch(TouchPhase::Ended, 1, {1, 1});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"node began"}));
    EXPECT_EQ(touches().activeTouchCount(), 0u);
}

/// A listener that claims touches inside its node's world box, as a button does.
std::shared_ptr<TouchListener> buttonLike(Node& node, Journal& journal, const std::string& label) {
    auto l = std::make_shared<TouchListener>();
    l->swallowTouches = true;
    // A raw pointer, so the listener does not keep its node alive. It must not be called after the
    // node is destroyed, and the journal has to outlive it as well.
    Node* self = &node;
    l->onBegan = [self, &journal, label](Touch& t) {
        // Declining outside the box lets the touch go on to the next listener below.
        if (!self->worldBoundingBox().containsPoint(t.getLocation())) return false;
        journal.add(label);
        return true;
    };
    Director::getInstance()->getTouchDispatcher().addListener(node, l);
    return l;
}

// A window over the running scene: a full-screen catcher at global z 10000 added to the scene,
// then the window with its buttons at the same global z.
TEST_F(TouchDispatchTest, WindowOverTheSceneTakesEveryTouch) {
    auto content = Node::create();
    scene->addChild(content);
    auto sceneButton = child(*content);
    sceneButton->setContentSize({200, 200});
    sceneButton->setPosition(800, 400);
    buttonLike(*sceneButton, journal, "scene button");
    record(*scene, "scene", true, true);

    auto catcher = Node::create();
    catcher->setContentSize({1920, 1080});
    // Lifts the catcher above the scene's own nodes, which stay at global z 0. It covers 1920 by
    // 1080 and swallows what it claims, so the button and the scene below hear nothing.
    catcher->setGlobalZOrder(10000);
    scene->addChild(catcher);
    buttonLike(*catcher, journal, "catcher");
    auto window = Node::create();
    window->setGlobalZOrder(10000);
    window->setPosition(700, 300);
    scene->addChild(window);
    // The button gets 10000 too, so it ties with the catcher and the tree decides: the window was
    // added later and its button is asked first. Its world position is (700 + 300, 50 + 300) =
    // (1000, 350), so the touch at (1050, 380) lands 50 across and 30 up inside its 100 by 60 box.
    auto yes = child(*window, 0, 10000);
    yes->setContentSize({100, 60});
    yes->setPosition(300, 50);
    buttonLike(*yes, journal, "yes");

    struct Case {
        Vec2 at;
        const char* taker;
    };
    const Case cases[] = {
        {{1050, 380}, "yes"},     // on the window's button
        {{850, 450}, "catcher"},  // over the scene's own button
        {{10, 10}, "catcher"},    // anywhere else
    };
    int id = 1;
    for (const Case& c : cases) {
        journal.lines.clear();
        // The handlers note just the down they claim, so a single line names the taker.
        touches().dispatch(TouchPhase::Began, id, c.at);
        touches().dispatch(TouchPhase::Ended, id, c.at);
        ++id;
        EXPECT_EQ(journal.lines, (std::vector<std::string>{c.taker})) << c.at.x << "," << c.at.y;
    }
}

// After every touch end the hub switches input off and back on 0.5 s later.
TEST_F(TouchDispatchTest, HalfSecondSwitchOffAfterATouchEnd) {
    auto l = record(*scene, "scene", true, true);
    l->onEnded = [this](Touch&) {
        journal.add("scene ended");
        touches().setEnabled(false);
        // The handler runs at the start of the frame, before the timers are stepped, which is why
        // that frame already counts towards the 0.5 s.
        scene->scheduleOnce([](float) { touches().setEnabled(true); }, 0.5f, "inputOn");
    };
    // One tap takes two frames, the down in one and the up in the next. While input is off both
    // are dropped, so no end handler runs and the wait is not started again.
    auto tapAndFrame = [this] {
        touches().queue(TouchPhase::Began, 1, {5, 5});
        Director::getInstance()->mainLoop();
        touches().queue(TouchPhase::Ended, 1, {5, 5});
        Director::getInstance()->mainLoop();
    };
    tapAndFrame();
    ASSERT_EQ(journal.with("scene ended").size(), 1u);
    // The switch-off frame counts: 29 more frames reach 0.5 s.
    for (int i = 0; i < 14; ++i) tapAndFrame();
    EXPECT_EQ(journal.with("scene began").size(), 1u);
    EXPECT_FALSE(touches().isEnabled());
    // The 30th frame, 30/60 s, brings the timer to its end.
    Director::getInstance()->mainLoop();
    EXPECT_TRUE(touches().isEnabled());
    tapAndFrame();
    EXPECT_EQ(journal.with("scene began").size(), 2u);
}

TEST_F(TouchDispatchTest, StartAndPreviousLocationsFollowTheFinger) {
    // Values are copied at each call because the touch object changes as the finger moves on.
    struct Seen {
        Vec2 location, previous, start, delta;
    };
    std::vector<Seen> seen;
    auto l = std::make_shared<TouchListener>();
    auto note = [&](Touch& t) {
        seen.push_back(
            {t.getLocation(), t.getPreviousLocation(), t.getStartLocation(), t.getDelta()});
    };
    l->onBegan = [&](Touch& t) {
        note(t);
        return true;
    };
    l->onMoved = note;
    l->onEnded = note;
    touches().addListener(*scene, l);
    touches().dispatch(TouchPhase::Began, 1, {10, 10});
    touches().dispatch(TouchPhase::Moved, 1, {20, 30});
    touches().dispatch(TouchPhase::Moved, 1, {25, 35});
    touches().dispatch(TouchPhase::Ended, 1, {40, 40});
    ASSERT_EQ(seen.size(), 4u);
    // The previous location is that of the last event, the start stays at the down, and delta is
    // location minus previous: in the third row (25 - 20, 35 - 30) = (5, 5).
    const Seen expected[] = {{{10, 10}, {10, 10}, {10, 10}, {0, 0}},
                             {{20, 30}, {10, 10}, {10, 10}, {10, 20}},
                             {{25, 35}, {20, 30}, {10, 10}, {5, 5}},
                             {{40, 40}, {25, 35}, {10, 10}, {15, 5}}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].location, expected[i].location);
        EXPECT_EQ(seen[i].previous, expected[i].previous);
        EXPECT_EQ(seen[i].start, expected[i].start);
        EXPECT_EQ(seen[i].delta, expected[i].delta);
    }
}

TEST_F(TouchDispatchTest, DownOfAFingerAlreadyDownCancelsItFirst) {
    record(*scene, "scene", true, true);
    touches().dispatch(TouchPhase::Began, 1, {0, 0});
    // The same finger goes down again without an up. Its first touch is cancelled so the claimer
    // sees a proper end, then a new one begins, and the count stays at 1.
    touches().dispatch(TouchPhase::Began, 1, {50, 50});
    EXPECT_EQ(touches().activeTouchCount(), 1u);
    touches().dispatch(TouchPhase::Ended, 1, {50, 50});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"scene began", "scene cancelled",
                                                       "scene began", "scene ended"}));
    EXPECT_EQ(touches().activeTouchCount(), 0u);
}

TEST_F(TouchDispatchTest, CancellingEveryTouchEndsEachFingerDownAndForgetsItsLaterEvents) {
    // Global z 1 puts the button above the scene. Because it claims without swallowing, each
    // finger has two claimers and both must get the cancel.
    auto button = child(*scene, 0, 1);
    record(*button, "button", true, false);  // both claim every finger
    record(*scene, "scene", true, true);
    touches().dispatch(TouchPhase::Began, 1, {0, 0});
    touches().dispatch(TouchPhase::Began, 2, {5, 5});
    touches().dispatch(TouchPhase::Moved, 2, {9, 9});
    touches().setEnabled(false);  // cancels still reach the listeners
    touches().cancelAllTouches();
    touches().setEnabled(true);
    EXPECT_EQ(touches().activeTouchCount(), 0u);
    // The fingers are still on the glass as far as the platform knows, so their moves and ups keep
    // coming and must be ignored as those of unknown fingers.
    touches().dispatch(TouchPhase::Moved, 1, {50, 50});
    touches().dispatch(TouchPhase::Ended, 1, {50, 50});
    touches().dispatch(TouchPhase::Ended, 2, {50, 50});
    touches().cancelAllTouches();  // none down: nothing
    EXPECT_EQ(journal.lines, (std::vector<std::string>{
                                 "button began", "scene began", "button began", "scene began",
                                 "button moved", "scene moved", "button cancelled",
                                 "scene cancelled", "button cancelled", "scene cancelled"}));
}

TEST_F(TouchDispatchTest, EventsWaitForTheStartOfTheNextFrame) {
    record(*scene, "scene", true, true);
    // An interval of 0 runs the timer in each frame, so the journal shows that queued touches are
    // delivered before the scene is updated.
    scene->schedule([this](float) { journal.add("update"); }, 0.f, "tick");
    touches().queue(TouchPhase::Began, 1, {0, 0});
    EXPECT_TRUE(journal.lines.empty());
    Director::getInstance()->mainLoop();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"scene began", "update"}));
}

TEST_F(TouchDispatchTest, NonFiniteLocationsAreLoggedAndDropped) {
    LogCapture logs;
    record(*scene, "scene", true, true);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One bad value in either axis is enough, on either way in: not-a-number in x through the
    // queue, infinity in y through dispatch. Each gives one log line.
    touches().queue(TouchPhase::Began, 1, {nan, 0});
    touches().dispatch(TouchPhase::Began, 2, {0, inf});
    Director::getInstance()->mainLoop();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(TouchDispatchTest, ListenerOnANodeNotOwnedByTheSceneGraphIsRefused) {
    LogCapture logs;
    // A node on the stack has no shared owner, so the dispatcher could not follow its lifetime.
    // The refusal shows as id 0 and a log line.
    Node loose;
    EXPECT_EQ(touches().addListener(loose, std::make_shared<TouchListener>()), 0);
    // The null pointer is typed because addListener also takes the all-at-once kind, and a bare
    // nullptr would not say which is meant.
    EXPECT_EQ(touches().addListener(*scene, std::shared_ptr<TouchListener>()), 0);
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_EQ(touches().listenerCount(), 0u);
}

TEST_F(TouchDispatchTest, DisabledListenerIsSkipped) {
    auto top = child(*scene);
    auto l = record(*top, "top", true, true);
    record(*scene, "scene", true, true);
    // The flag is read when a touch arrives, so a listener already registered can be turned off.
    // It would have swallowed the touch, but the scene below now gets it.
    l->enabled = false;
    stroke();
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"scene began", "scene moved", "scene ended"}));
}

// --- all at once ---------------------------------------------------------------------------

class AllAtOnceTest : public TouchDispatchTest {
protected:
    void SetUp() override {
        TouchDispatchTest::SetUp();
        multi = std::make_shared<MultiTouchListener>();
        // Builds a callback for one phase that writes each finger as id(delta x), the delta cut to
        // a whole number: "moved 1(-10) 2(15)" is one call with two fingers. One journal line
        // therefore stands for one call.
        auto note = [this](const char* phase) {
            return [this, phase](const std::vector<Touch*>& ts) {
                std::string line = phase;
                for (Touch* t : ts) {
                    line += " " + std::to_string(t->getId()) + "(" +
                            std::to_string(static_cast<int>(t->getDelta().x)) + ")";
                }
                journal.add(line);
            };
        };
        multi->onBegan = note("began");
        multi->onMoved = note("moved");
        multi->onEnded = note("ended");
        multi->onCancelled = note("cancelled");
        touches().addListener(*scene, multi);
    }
    std::shared_ptr<MultiTouchListener> multi;
};

TEST_F(AllAtOnceTest, MovesOfOneFrameArriveTogetherWithStillFingersAtZeroDelta) {
    touches().queue(TouchPhase::Began, 1, {100, 100});
    touches().queue(TouchPhase::Began, 2, {200, 100});
    Director::getInstance()->mainLoop();
    // Both moves are handed over in one call: 100 to 90 gives -10 and 200 to 215 gives 15. In the
    // next frame just finger 2 moves, by 5, and finger 1 is still listed with 0. Downs and ups
    // come one finger per call even when they share a frame.
    touches().queue(TouchPhase::Moved, 1, {90, 100});
    touches().queue(TouchPhase::Moved, 2, {215, 100});
    Director::getInstance()->mainLoop();
    touches().queue(TouchPhase::Moved, 2, {220, 100});
    Director::getInstance()->mainLoop();
    touches().queue(TouchPhase::Ended, 1, {90, 100});
    touches().queue(TouchPhase::Ended, 2, {220, 100});
    Director::getInstance()->mainLoop();
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"began 1(0)", "began 2(0)", "moved 1(-10) 2(15)",
                                        "moved 1(0) 2(5)", "ended 1(0)", "ended 2(0)"}));
}

TEST_F(AllAtOnceTest, SwallowedFingersAreHiddenFromIt) {
    auto button = child(*scene);
    record(*button, "button", true, true);
    touches().dispatch(TouchPhase::Began, 1, {0, 0});
    touches().dispatch(TouchPhase::Moved, 1, {5, 0});
    // Added while finger 1 is down, so it hears nothing of that finger. For finger 2 it is asked
    // before the all-at-once listener and declines, which leaves the finger visible to that one.
    auto l = record(*scene, "declines", false, false);
    touches().dispatch(TouchPhase::Ended, 1, {5, 0});
    button->removeFromParent();
    touches().dispatch(TouchPhase::Began, 2, {0, 0});
    touches().dispatch(TouchPhase::Moved, 2, {3, 0});
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"button began", "button moved", "button ended",
                                        "declines began", "began 2(0)", "moved 2(3)"}));
}

TEST_F(AllAtOnceTest, RepeatedFingerInOneFrameSplitsTheMoves) {
    touches().queue(TouchPhase::Began, 1, {0, 0});
    // Two moves of one finger are not merged into a single step of 10: the second starts a new
    // call, giving 4 - 0 = 4 and 10 - 4 = 6.
    touches().queue(TouchPhase::Moved, 1, {4, 0});
    touches().queue(TouchPhase::Moved, 1, {10, 0});
    Director::getInstance()->mainLoop();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"began 1(0)", "moved 1(4)", "moved 1(6)"}));
}

}  // namespace
}  // namespace engine
