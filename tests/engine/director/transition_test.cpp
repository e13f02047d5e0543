/*
 * Tests how the director swaps scenes through a timed tiled fade, counted frame by frame. A test
 * hands a transition to replaceScene and then runs frames; the director starts the transition in
 * the next frame, steps it in later ones and finally makes the incoming scene the running one.
 * Step counters, enter and exit counts and weak pointers show which scene lives and runs at each
 * point, while the touch dispatcher shows whether input is held back. Drawing is checked through a
 * record shared with a capturing renderer, and the tile formula is checked by itself without a
 * scene.
 */
#include "engine/director/transition.h"

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/input/touch.h"
#include "tests/support/frame_loop_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/probes.h"

namespace engine {
namespace {

using testing_support::CapturingRenderer;
using testing_support::DrawnItem;
using testing_support::Journal;
using testing_support::LogCapture;
using testing_support::ProbeScene;
using testing_support::StepCounter;

// Starts each test with an old scene that has run for five frames and a new scene that is built
// but not yet entered. The fixture keeps the new scene alive, so its counters stay readable after
// the director has let it go.
class TransitionTest : public testing_support::FrameLoopTest {
protected:
    void SetUp() override {
        FrameLoopTest::SetUp();
        oldScene = ProbeScene::create("old", &journal);
        oldScene->runAction(std::make_shared<StepCounter>(oldSteps));
        weakOld = oldScene;
        director()->runWithScene(oldScene);
        // The fixture must give up its own reference here, or weakOld could not expire once the
        // director and the transition release the scene.
        oldScene.reset();
        frames(5);
        // Built before the change, as the game builds its next scene: its action waits.
        newScene = ProbeScene::create("new", &journal);
        newScene->runAction(std::make_shared<StepCounter>(newSteps));
        touched = 0;
        listener = std::make_shared<TouchListener>();
        // Counts and claims in one expression: the first call makes touched 1, and 1 > 0 returns
        // true.
        listener->onBegan = [this](Touch&) { return ++touched > 0; };
    }
    static TouchDispatcher& touches() { return director()->getTouchDispatcher(); }
    // Queues a whole tap of finger 7. Queued events wait for the next frame, so a caller has to
    // run one before it looks at touched.
    void tap() {
        touches().queue(TouchPhase::Began, 7, {10, 10});
        touches().queue(TouchPhase::Ended, 7, {10, 10});
    }

    Journal journal;
    std::shared_ptr<ProbeScene> oldScene;
    std::weak_ptr<ProbeScene> weakOld;
    std::shared_ptr<ProbeScene> newScene;
    std::shared_ptr<int> oldSteps = std::make_shared<int>(0);
    std::shared_ptr<int> newSteps = std::make_shared<int>(0);
    std::shared_ptr<TouchListener> listener;
    int touched = 0;
};

// The change is asked for between frames; frame k is the k-th mainLoop after that. Frame 1
// starts the transition, frames 2..31 step it (30 frames of 1/60 s = 0.5 s), and frame 31 hands
// over to the new scene.
TEST_F(TransitionTest, HalfSecondTiledFadeFromStartToEnd) {
    auto transition = TiledFadeTransition::create(0.5, newScene);
    ASSERT_TRUE(transition);
    std::weak_ptr<TiledFadeTransition> weakTransition = transition;
    director()->replaceScene(transition);
    // Without this reset the test itself would keep the transition alive and the expiry check at
    // the end would fail.
    transition.reset();
    // The old scene has already been stepped in SetUp, so the table counts from this value and not
    // from zero.
    const int oldBefore = *oldSteps;

    // Expected state after a given frame. The new scene trails the old one by one step because the
    // frame that starts the transition does not step it: at frame 15 the counts are 15 and 14.
    // After the handover the old count stays at 31 while the new one goes on.
    struct Checkpoint {
        int frame;
        bool transitionRuns;
        bool oldAlive;
        int oldSteps;  // since the change was asked for
        int newSteps;
        bool input;
    };
    const Checkpoint table[] = {
        {1, true, true, 1, 0, false},     {2, true, true, 2, 1, false},
        {15, true, true, 15, 14, false},  {30, true, true, 30, 29, false},
        {31, false, false, 31, 30, true}, {40, false, false, 31, 39, true},
    };
    int done = 0;
    for (const Checkpoint& c : table) {
        SCOPED_TRACE(c.frame);
        // The table holds absolute frame numbers, so just the difference is run: 1, 1, 13, 15, 1
        // and 9 frames.
        frames(c.frame - done);
        done = c.frame;
        Scene* running = director()->getRunningScene();
        EXPECT_EQ(running && running->isTransition(), c.transitionRuns);
        if (!c.transitionRuns) {
            EXPECT_EQ(running, newScene.get());
        }
        EXPECT_EQ(!weakOld.expired(), c.oldAlive);
        EXPECT_EQ(*oldSteps - oldBefore, c.oldSteps);
        EXPECT_EQ(*newSteps, c.newSteps);
        EXPECT_EQ(touches().isDispatching(), c.input);
        // The new scene enters when the transition starts, so this holds from frame 1 on. The
        // handover must not enter it a second time.
        EXPECT_EQ(newScene->enters, 1);
        EXPECT_EQ(newScene->exits, 0);
    }
    EXPECT_TRUE(weakTransition.expired());
    EXPECT_EQ(journal.with("old"),
              (std::vector<std::string>{"old enter", "old exit", "old destroyed"}));
}

TEST_F(TransitionTest, TouchesDuringTheTransitionAreDroppedAndAfterItDelivered) {
    touches().addListener(*newScene, listener);
    director()->replaceScene(TiledFadeTransition::create(0.5, newScene));
    frames(1);
    // Frame 1 started the transition, so these taps fall in frames 2 to 30, the last before the
    // handover. The listener's scene has already entered by then, which leaves the hold on input
    // as the reason it hears nothing.
    for (int i = 0; i < 29; ++i) {
        tap();
        frames(1);
    }
    EXPECT_EQ(touched, 0);
    // A dropped down must not leave finger 7 registered, since the tap after the handover uses the
    // same id.
    EXPECT_EQ(touches().activeTouchCount(), 0u);
    frames(1);
    ASSERT_EQ(director()->getRunningScene(), newScene.get());
    tap();
    frames(1);
    EXPECT_EQ(touched, 1);
}

// The hold and the game's switch are two separate states, and events go out just when the switch
// is on and no hold is active. Switching on during the fade therefore changes nothing at once, and
// the end of the fade must not turn a switched-off dispatcher on again.
TEST_F(TransitionTest, TheHoldNeverUndoesTheGamesOwnSwitch) {
    struct Case {
        const char* what;
        bool switchOffDuring;
        bool switchOnDuring;
        bool dispatchingAfter;
    };
    const Case cases[] = {
        {"game switches input off while the transition runs", true, false, false},
        {"game switches input on while the transition runs", false, true, true},
        {"game leaves the switch alone", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the switch-off of the first case, as the same dispatcher serves all three. The
        // scene left running by one case is the outgoing scene of the next.
        touches().setEnabled(true);
        auto next = ProbeScene::create("next", &journal);
        director()->replaceScene(TiledFadeTransition::create(0.5, next));
        frames(10);
        if (c.switchOffDuring) touches().setEnabled(false);
        if (c.switchOnDuring) touches().setEnabled(true);
        EXPECT_FALSE(touches().isDispatching());
        // 10 + 25 = 35 frames, which is past the handover in frame 31.
        frames(25);
        ASSERT_EQ(director()->getRunningScene(), next.get());
        EXPECT_EQ(touches().isDispatching(), c.dispatchingAfter);
    }
}

TEST_F(TransitionTest, SceneChangeDuringTheTransitionReplacesItAtOnce) {
    auto transition = TiledFadeTransition::create(0.5, newScene);
    std::weak_ptr<TiledFadeTransition> weakTransition = transition;
    director()->replaceScene(transition);
    transition.reset();
    frames(10);
    auto other = ProbeScene::create("other", &journal);
    director()->replaceScene(other);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), other.get());
    // Both the outgoing scene and the cut transition must be gone after a single frame; the test
    // holds no strong reference to either.
    EXPECT_TRUE(weakOld.expired());
    EXPECT_TRUE(weakTransition.expired());
    EXPECT_EQ(newScene->exits, 1) << "the scene that was coming in leaves as well";
    EXPECT_EQ(other->enters, 1);
    EXPECT_TRUE(touches().isDispatching());
    // The fixture still holds newScene, so its counter would show a step taken after the cut.
    // Forty frames are more than the fade had left to run.
    const int newStepsThen = *newSteps;
    frames(40);
    EXPECT_EQ(*newSteps, newStepsThen);
    EXPECT_EQ(director()->getRunningScene(), other.get()) << "the cut transition never finishes";
    EXPECT_EQ(other->enters, 1);
}

/// Calls a function from its per-frame update.
class UpdateHook final : public Node {
public:
    std::function<void()> onUpdate;
    void update(float /*dt*/) override {
        if (onUpdate) onUpdate();
    }
};

// In the frame the transition reaches its end, the old scene asks for another scene: from a
// per-frame update (stepped before the transition's own) or from a timer (stepped after).
TEST_F(TransitionTest, SceneChangeAskedInTheLastFrameWinsOverTheEnd) {
    for (bool fromUpdate : {true, false}) {
        SCOPED_TRACE(fromUpdate ? "per-frame update" : "timer");
        // Each pass starts from an empty director, so the 31 updates or 31/60 s count from the
        // same first frame.
        director()->reset();
        auto old = ProbeScene::create("old", &journal);
        auto next = ProbeScene::create("next", &journal);
        auto other = ProbeScene::create("other", &journal);
        auto hook = makeNode<UpdateHook>();
        old->addChild(hook);
        int calls = 0;
        hook->onUpdate = [&] {
            // The old scene is updated once a frame from frame 1 on, so call 31 falls in frame 31,
            // the one in which the 0.5 s fade ends.
            if (++calls == 31) director()->replaceScene(other);
        };
        if (fromUpdate) {
            // One of the two triggers is armed per pass. Without startUpdate the counting function
            // is not run, and the timer asks for the change instead.
            hook->startUpdate();
        } else {
            hook->scheduleOnce([&](float) { director()->replaceScene(other); }, 31.f / 60.f,
                               "late");
        }
        director()->runWithScene(old);
        director()->replaceScene(TiledFadeTransition::create(0.5, next));
        frames(30);
        ASSERT_TRUE(director()->getRunningScene()->isTransition());
        frames(1);
        EXPECT_EQ(director()->getRunningScene(), other.get());
        // The incoming scene had entered with the transition, so it must get one matching exit
        // although it never became the running scene.
        EXPECT_EQ(next->enters, 1);
        EXPECT_EQ(next->exits, 1);
        EXPECT_EQ(other->enters, 1);
        EXPECT_TRUE(touches().isDispatching());
        frames(2);
        EXPECT_EQ(director()->getRunningScene(), other.get());
    }
}

TEST_F(TransitionTest, TransitionCutShortByAnotherTransition) {
    director()->replaceScene(TiledFadeTransition::create(0.5, newScene));
    frames(10);
    auto third = ProbeScene::create("third", &journal);
    // The test keeps this transition alive so that it can compare it with the running scene and
    // read its outgoing scene.
    auto second = TiledFadeTransition::create(0.5, third);
    director()->replaceScene(second);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), second.get());
    EXPECT_EQ(second->getOutScene(), newScene.get()) << "what was coming in now goes away";
    EXPECT_TRUE(weakOld.expired());
    // No exit yet: the scene that was fading in is now the outgoing one of the second fade and
    // stays on stage until that ends.
    EXPECT_EQ(newScene->exits, 0);
    EXPECT_FALSE(touches().isDispatching());
    // The second fade counts its own frames: 1 to start and 30 steps make 31, whatever the first
    // had reached.
    frames(30);
    EXPECT_EQ(director()->getRunningScene(), third.get());
    EXPECT_EQ(newScene->exits, 1);
    EXPECT_EQ(newScene->enters, 1);
    EXPECT_EQ(third->enters, 1);
    EXPECT_TRUE(touches().isDispatching());
}

TEST_F(TransitionTest, ResetInTheMiddleLeavesNothingRunning) {
    director()->replaceScene(TiledFadeTransition::create(0.5, newScene));
    frames(10);
    // The reset takes effect before it returns. No frame is run before the checks, and the hold on
    // input has to be lifted too, or the next scene would get no touches.
    director()->reset();
    EXPECT_TRUE(weakOld.expired());
    EXPECT_EQ(newScene->exits, 1);
    EXPECT_TRUE(touches().isDispatching());
}

TEST_F(TransitionTest, DrawsTheIncomingSceneUnderTheShrinkingTilesOfTheOutgoingOne) {
    // The renderer moves into the director, so the test reads what was drawn through this shared
    // record.
    auto record = std::make_shared<CapturingRenderer::Record>();
    director()->setRenderer(std::make_unique<CapturingRenderer>(record));
    // The boxes differ in size so that a right edge at x = 30 or x = 40 tells which scene a quad
    // came from.
    auto oldBox = testing_support::Box::create({30, 30});
    weakOld.lock()->addChild(oldBox);
    auto newBox = testing_support::Box::create({40, 40});
    newBox->setGlobalZOrder(10000);  // even a window over everything stays under the tiles
    newScene->addChild(newBox);
    director()->replaceScene(TiledFadeTransition::create(0.5, newScene));

    // Gives the tiles of the last frame, or null unless the frame is exactly one quad item with
    // the tiles above it. The pointer leads into lastFrame and must be fetched again after each
    // frame.
    auto tilesOfLastFrame = [&]() -> const DrawnItem* {
        const auto& items = record->lastFrame;
        if (items.size() != 2) return nullptr;
        if (items[0].kind != DrawItem::Kind::Quads) return nullptr;
        if (items[1].kind != DrawItem::Kind::Tiles) return nullptr;
        return &items[1];
    };
    // The first frame shows the old scene whole, to be kept as the tiles' picture.
    frames(1);
    ASSERT_EQ(record->lastFrame.size(), 1u);
    const DrawnItem first = record->lastFrame[0];  // a copy: the next frame replaces it
    EXPECT_EQ(first.kind, DrawItem::Kind::Tiles);
    EXPECT_TRUE(first.keepAsDrawn);
    EXPECT_NE(first.keepId, 0u);
    ASSERT_EQ(first.content.size(), 1u);
    EXPECT_FLOAT_EQ(first.content[0].vertices[3].x, 30.f) << "the old scene is the content";

    frames(1);
    const DrawnItem* tiles = tilesOfLastFrame();
    ASSERT_NE(tiles, nullptr);
    EXPECT_FALSE(tiles->keepAsDrawn);
    EXPECT_EQ(tiles->keepId, first.keepId) << "the kept picture is shown from now on";
    EXPECT_EQ(tiles->columns, TiledFadeTransition::kColumns);
    EXPECT_EQ(tiles->rows, TiledFadeTransition::kRows);
    ASSERT_EQ(tiles->tileScales.size(), std::size_t{32 * 18});
    // One step of 30 has passed, so even the tiles that shrink first are still nearly whole.
    for (float s : tiles->tileScales) EXPECT_GT(s, 0.9f);
    ASSERT_EQ(tiles->content.size(), 1u);
    EXPECT_FLOAT_EQ(tiles->content[0].vertices[3].x, 30.f) << "the old scene is the content";
    EXPECT_FLOAT_EQ(record->lastFrame[0].vertices[3].x, 40.f) << "the new scene below";

    // 1 + 1 + 14 = 16 frames, of which 15 stepped the fade: exactly halfway.
    frames(14);
    tiles = tilesOfLastFrame();
    ASSERT_NE(tiles, nullptr);
    const auto at = [&](int column, int row) {
        // Scales are stored row by row from the bottom, 32 to a row: tile (31, 17) is at 17 * 32 +
        // 31 = 575, the last of 576.
        return tiles->tileScales[static_cast<std::size_t>(row) * 32 + column];
    };
    EXPECT_LT(at(31, 17), at(0, 0)) << "the top-right corner goes first";

    frames(15);
    ASSERT_EQ(record->lastFrame.size(), 1u) << "only the new scene once the transition ended";
}

// The back key during a transition opens the exit window on the running scene, which is then
// the transition itself.
TEST_F(TransitionTest, NodesAddedToTheTransitionItselfAreDrawn) {
    auto record = std::make_shared<CapturingRenderer::Record>();
    director()->setRenderer(std::make_unique<CapturingRenderer>(record));
    auto transition = TiledFadeTransition::create(0.5, newScene);
    director()->replaceScene(transition);
    frames(1);
    auto window = testing_support::Box::create({50, 50});
    window->setGlobalZOrder(10000);
    transition->addChild(window);
    frames(1);
    // Neither scene has a box in this test, so the one quad item must be the window. Its global z
    // of 10000 does not lift it above the tiles.
    ASSERT_EQ(record->lastFrame.size(), 2u);
    EXPECT_EQ(record->lastFrame[0].kind, DrawItem::Kind::Quads);
    EXPECT_FLOAT_EQ(record->lastFrame[0].vertices[3].x, 50.f);
    EXPECT_EQ(record->lastFrame[1].kind, DrawItem::Kind::Tiles);
    frames(30);
    EXPECT_EQ(director()->getRunningScene(), newScene.get());
    // The test's reference keeps the transition alive, so the window still has its parent but no
    // longer runs.
    EXPECT_EQ(window->getParent(), transition.get()) << "the window went with its scene";
    EXPECT_FALSE(window->isRunning());
}

TEST(TiledFade, TileScalesSweepFromTopRightToBottomLeft) {
    using T = TiledFadeTransition;
    for (int row = 0; row < T::kRows; ++row) {
        for (int column = 0; column < T::kColumns; ++column) {
            EXPECT_FLOAT_EQ(T::tileScale(column, row, 0.f), 1.f);
            EXPECT_FLOAT_EQ(T::tileScale(column, row, 1.f), 0.f);
        }
    }
    // Walks the progress in sixtieths over the whole grid. ASSERT stops at the first bad tile,
    // where EXPECT could report thousands of them.
    for (int step = 0; step <= 60; ++step) {
        const float p = static_cast<float>(step) / 60.f;
        for (int row = 0; row < T::kRows; ++row) {
            for (int column = 0; column < T::kColumns; ++column) {
                const float s = T::tileScale(column, row, p);
                ASSERT_GE(s, 0.f);
                // At step 0 this asks for a progress of -1/60, so values below the range must also
                // give a full-size tile.
                ASSERT_LE(s, 1.f);
                // Time only shrinks a tile, and a tile nearer the top-right is never larger.
                ASSERT_LE(s, T::tileScale(column, row, p - 1.f / 60.f));
                if (column > 0) {
                    ASSERT_LE(s, T::tileScale(column - 1, row, p));
                }
                if (row > 0) {
                    ASSERT_LE(s, T::tileScale(column, row - 1, p));
                }
            }
        }
    }
    // Halfway, the top-right has gone and the bottom-left has not started.
    EXPECT_FLOAT_EQ(T::tileScale(31, 17, 0.5f), 0.f);
    EXPECT_FLOAT_EQ(T::tileScale(0, 0, 0.5f), 1.f);
    // Indices outside the grid are taken as the nearest tile.
    EXPECT_FLOAT_EQ(T::tileScale(99, 99, 0.25f), T::tileScale(31, 17, 0.25f));
    EXPECT_FLOAT_EQ(T::tileScale(-3, -3, 0.25f), T::tileScale(0, 0, 0.25f));
}

TEST(TiledFade, CreationNeedsANextSceneAndASaneDuration) {
    // This test has no fixture, so it resets the shared director itself, here and at the end.
    Director::getInstance()->reset();
    {
        LogCapture logs;
        EXPECT_EQ(TiledFadeTransition::create(0.5, nullptr), nullptr);
        EXPECT_EQ(logs.size(), 1u);
        logs.clear();
        auto t = TiledFadeTransition::create(-2.0, Scene::create());
        ASSERT_NE(t, nullptr);
        // A negative duration is not refused: it is logged and taken as 0. A missing next scene
        // gives a null result instead.
        EXPECT_EQ(t->getDuration(), 0.0);
        EXPECT_EQ(logs.size(), 1u);
    }

    // A zero-length transition hands over after one step.
    auto first = Scene::create();
    Director::getInstance()->runWithScene(first);
    auto next = Scene::create();
    Director::getInstance()->replaceScene(TiledFadeTransition::create(0.0, next));
    // The first call starts the transition and the second steps it; with a length of 0 that step
    // already reaches the end.
    Director::getInstance()->mainLoop();
    Director::getInstance()->mainLoop();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next.get());
    Director::getInstance()->reset();
}

}  // namespace
}  // namespace engine
