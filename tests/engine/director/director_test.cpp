/*
 * Drives the director frame by frame and checks the order of work inside a frame, scene changes,
 * stopping, ending and resetting the loop, and pictures rendered on request. Probe scenes write
 * what happens to them into a shared journal, a capturing renderer records what was drawn, and a
 * log capture counts the complaints. Tests that check destruction first give up their own
 * pointers, since a scene or node still held by the test could not go away. The renderer is
 * installed only where a test needs one.
 */
#include "engine/director/director.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "engine/director/view.h"
#include "engine/input/touch.h"
#include "engine/scheduler/scheduler.h"
#include "tests/support/frame_loop_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/probes.h"

namespace engine {
namespace {

using testing_support::Box;
using testing_support::CallAfter;
using testing_support::CapturingRenderer;
using testing_support::Journal;
using testing_support::LogCapture;
using testing_support::ProbeScene;
using testing_support::StepCounter;

// Probe scenes and callbacks keep the address of `journal`, so they must not write to it after the
// fixture is gone.
class DirectorTest : public testing_support::FrameLoopTest {
protected:
    void SetUp() override {
        FrameLoopTest::SetUp();
        // Several tests expect an exact number of log lines, so anything logged during the set-up
        // is dropped.
        logs.clear();
    }
    // The director owns the renderer, so the test watches it through the shared record, which
    // stays readable after the director has dropped the renderer.
    std::shared_ptr<CapturingRenderer::Record> installRenderer() {
        auto record = std::make_shared<CapturingRenderer::Record>();
        director()->setRenderer(std::make_unique<CapturingRenderer>(record));
        return record;
    }

    Journal journal;
    LogCapture logs;
};

TEST_F(DirectorTest, AFrameTheScreenWillNotShowRunsEverythingButTheDrawing) {
    auto record = installRenderer();
    record->onFrame = [this] { journal.add("draw"); };
    auto scene = ProbeScene::create("scene", &journal);
    director()->runWithScene(scene);
    scene->schedule([this](float) { journal.add("timer"); }, 0.f, "tick");
    // One full frame first, so that clearing the journal removes the lines of entering the scene
    // and of the first draw.
    frames(1);
    journal.lines.clear();
    director()->mainLoop(false);
    director()->mainLoop(false);
    director()->mainLoop();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"timer", "timer", "timer", "draw"}));
    // Frames that are not shown count as well: 1 before the journal was cleared, 2 without drawing
    // and 1 with it make 4.
    EXPECT_EQ(director()->getFrameCount(), 4u);
}

TEST_F(DirectorTest, VisibleSizeComesFromTheViewOrIsTheDesignCanvas) {
    EXPECT_EQ(director()->getVisibleSize(), Size(1920, 1080));
    auto view = std::make_shared<View>("CakeParade", Size(1024, 768));
    view->setDesignResolutionSize({1920, 1080}, ResolutionPolicy::ExactFit);
    director()->setOpenGLView(view);
    // The visible size is the design size of the view, not the 1024 x 768 of its window.
    EXPECT_EQ(director()->getVisibleSize(), Size(1920, 1080));
    // The view is changed after it was handed over; the new size must show without setting the
    // view again.
    view->setDesignResolutionSize({800, 600}, ResolutionPolicy::ExactFit);
    EXPECT_EQ(director()->getWinSize(), Size(800, 600));
}

TEST_F(DirectorTest, OneFrameRunsInputThenSchedulerThenSceneChangeThenDrawThenRelease) {
    auto record = installRenderer();
    record->onFrame = [this] { journal.add("draw"); };
    auto first = ProbeScene::create("first", &journal);
    director()->runWithScene(first);
    // An interval of 0 makes the timer fire in each frame.
    first->schedule([this](float) { journal.add("first timer"); }, 0.f, "tick");
    auto listener = std::make_shared<TouchListener>();
    listener->onBegan = [this](Touch&) {
        journal.add("touch");
        // The change is asked for at the very start of the frame, yet the old scene still gets its
        // timer, because the swap waits until the scheduler has run.
        director()->replaceScene(ProbeScene::create("second", &journal));
        return true;
    };
    director()->getTouchDispatcher().addListener(*first, listener);
    first.reset();  // the director holds it now

    director()->getTouchDispatcher().queue(TouchPhase::Began, 1, {10, 10});
    // Removes the line that entering the first scene wrote, so that only the frame under test
    // remains.
    journal.lines.clear();
    frames(1);
    // The old scene exits before the new one enters, but it is destroyed only after the draw, when
    // the frame releases what was removed.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"touch", "first timer", "first exit",
                                                       "second enter", "draw", "first destroyed"}));
    EXPECT_EQ(director()->getFrameCount(), 1u);
    EXPECT_EQ(record->presents, 1);
}

TEST_F(DirectorTest, ReplaceSceneFromAnActionCallbackOfTheOldScene) {
    auto old = ProbeScene::create("old", &journal);
    auto child = Box::create({10, 10});
    std::weak_ptr<Node> weakChild = child;
    old->addChild(child);
    auto steps = std::make_shared<int>(0);
    auto next = ProbeScene::create("next", &journal);
    // The callback's own node and its scene go away while the action that called it is still
    // on the stack; destruction must wait for the end of the frame.
    Node* self = child.get();
    // The callback holds the node by a raw pointer. A shared pointer inside the node's own action
    // would make a cycle and could keep the node alive, which would spoil the check of weakChild.
    child->runAction(std::make_shared<CallAfter>(0.5, [&, self] {
        journal.add("callback");
        director()->replaceScene(next);
        self->removeFromParent();
    }));
    child->runAction(std::make_shared<StepCounter>(steps));
    director()->runWithScene(old);
    // With these two pointers gone, only the scene tree and the director keep the old scene and
    // its child alive.
    old.reset();
    child.reset();

    // 0.5 s is 30 frames of 1/60 s, so the callback must still be silent after 29 and run in the
    // next one.
    frames(29);
    EXPECT_FALSE(journal.has("callback"));
    frames(1);
    EXPECT_TRUE(journal.has("callback"));
    // The change asked for by the action is complete in the same frame, including the destruction
    // of the old scene and its child.
    EXPECT_EQ(director()->getRunningScene(), next.get());
    EXPECT_EQ(next->enters, 1);
    EXPECT_TRUE(journal.has("old exit"));
    EXPECT_TRUE(journal.has("old destroyed"));
    EXPECT_TRUE(weakChild.expired());
    // The count is taken after the change; five more frames must not move it. The counter is
    // shared because the action that raises it may be destroyed before the test reads it.
    const int stepsAtChange = *steps;
    frames(5);
    EXPECT_EQ(*steps, stepsAtChange) << "actions of the old scene stop with it";
}

TEST_F(DirectorTest, LastSceneChangeOfAFrameWins) {
    director()->runWithScene(ProbeScene::create("old", &journal));
    auto a = ProbeScene::create("a", &journal);
    auto b = ProbeScene::create("b", &journal);
    // Both requests fall between two frames, so the second replaces the first while it is still
    // pending. Scene a is dropped without ever being entered.
    director()->replaceScene(a);
    director()->replaceScene(b);
    EXPECT_TRUE(director()->hasPendingScene());
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), b.get());
    EXPECT_EQ(a->enters, 0);
    EXPECT_EQ(b->enters, 1);
    EXPECT_FALSE(director()->hasPendingScene());
}

TEST_F(DirectorTest, BadSceneChangesAreLoggedAndIgnored) {
    auto running = ProbeScene::create("running", &journal);
    director()->runWithScene(running);
    struct Case {
        const char* what;
        std::shared_ptr<Scene> scene;
    };
    // Replacing the running scene by itself must not make it exit and enter again, so the counts
    // below stay at one enter and no exit.
    const Case cases[] = {{"no scene", nullptr}, {"the running scene itself", running}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logs.clear();
        director()->replaceScene(c.scene);
        frames(1);
        EXPECT_EQ(director()->getRunningScene(), running.get());
        EXPECT_EQ(running->enters, 1);
        EXPECT_EQ(running->exits, 0);
        // One line for the request and none from the frame that follows it.
        EXPECT_EQ(logs.size(), 1u);
    }
    logs.clear();
    // runWithScene acts at once instead of waiting for a frame, so its refusal is checked without
    // running one.
    director()->runWithScene(nullptr);
    EXPECT_EQ(director()->getRunningScene(), running.get());
    EXPECT_EQ(logs.size(), 1u);
}

// Going to the background stops the loop; a timer with 1 s left still has 1 s left after it.
TEST_F(DirectorTest, StoppedLoopKeepsEveryRemainingTime) {
    // The timer needs 60 frames in all, and the stop is tried at the start, early, half-way and
    // one frame before the end.
    for (int before : {0, 1, 30, 59}) {
        SCOPED_TRACE(before);
        // Each round starts from a fresh director, so the scene, the frame count and the timer of
        // the round before have no effect.
        director()->reset();
        auto scene = ProbeScene::create("scene", &journal);
        int fired = 0;
        scene->scheduleOnce([&](float) { ++fired; }, 1.f, "once");
        director()->runWithScene(scene);
        frames(before);
        director()->stopAnimation();
        EXPECT_FALSE(director()->isAnimating());
        const auto framesBefore = director()->getFrameCount();
        // Far more frames than the timer needs; while the loop is stopped, they neither count nor
        // use up any of its time.
        frames(500);
        EXPECT_EQ(director()->getFrameCount(), framesBefore);
        EXPECT_EQ(fired, 0);
        director()->startAnimation();
        // With 30 frames before the stop, 29 more make 59 and the timer is still due; the next
        // frame is the 60th. With 59 before, this runs no frame at all.
        frames(60 - before - 1);
        EXPECT_EQ(fired, 0) << "one frame is still missing";
        frames(1);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(DirectorTest, StoppedLoopKeepsQueuedTouchesForTheNextFrame) {
    auto scene = ProbeScene::create("scene", &journal);
    director()->runWithScene(scene);
    int began = 0;
    auto listener = std::make_shared<TouchListener>();
    // Counts the touch and claims it in one step, as the raised count is above zero.
    listener->onBegan = [&](Touch&) { return ++began > 0; };
    director()->getTouchDispatcher().addListener(*scene, listener);
    // The touch is queued before the stop. The three calls made while stopped must neither deliver
    // it nor throw it away.
    director()->getTouchDispatcher().queue(TouchPhase::Began, 1, {5, 5});
    director()->stopAnimation();
    frames(3);
    EXPECT_EQ(began, 0);
    director()->startAnimation();
    frames(1);
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, EndExitsTheSceneAndFreezesTheLoop) {
    auto scene = ProbeScene::create("scene", &journal);
    std::weak_ptr<ProbeScene> weak = scene;
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0.f, "tick");
    director()->runWithScene(scene);
    // From here on the director holds the scene, so the weak pointer shows when it lets go.
    scene.reset();
    frames(2);
    ASSERT_EQ(ticks, 2);

    director()->end();
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_TRUE(journal.has("scene exit"));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    // A scene change asked for after the end has no effect: the late scene must not enter in the
    // frames that follow.
    director()->replaceScene(ProbeScene::create("late", &journal));
    frames(3);
    // The timer fired twice before the end and must stay at that count, although three more frames
    // were asked for.
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(journal.has("late enter"));

    // A second start of the library runs a scene again.
    auto again = ProbeScene::create("again", &journal);
    // Running a scene lifts the ended state and enters the scene before any frame runs.
    director()->runWithScene(again);
    EXPECT_FALSE(director()->hasEnded());
    EXPECT_EQ(again->enters, 1);
}

TEST_F(DirectorTest, EndFromAButtonHandlerFinishesTheFrameSafely) {
    auto scene = ProbeScene::create("scene", &journal);
    auto button = Box::create({100, 100});
    scene->addChild(button);
    auto listener = std::make_shared<TouchListener>();
    listener->swallowTouches = true;
    listener->onBegan = [](Touch&) { return true; };
    // end() is called from inside the touch dispatch, while the listener, its button and the scene
    // are still in use further up the call stack.
    listener->onEnded = [](Touch&) { Director::getInstance()->end(); };
    director()->getTouchDispatcher().addListener(*button, listener);
    director()->runWithScene(scene);
    scene.reset();
    button.reset();
    auto& touches = director()->getTouchDispatcher();
    touches.queue(TouchPhase::Began, 1, {50, 50});
    // The press gets a frame of its own, in which onBegan claims the touch; the release in the
    // next frame then reaches onEnded.
    frames(1);
    touches.queue(TouchPhase::Ended, 1, {50, 50});
    frames(1);
    EXPECT_TRUE(director()->hasEnded());
    // The frame that called end() also releases the scene, with no further frame needed.
    EXPECT_TRUE(journal.has("scene destroyed"));
}

TEST_F(DirectorTest, RunWithSceneReplacesARunningSceneAtOnce) {
    auto first = ProbeScene::create("first", &journal);
    director()->runWithScene(first);
    auto second = ProbeScene::create("second", &journal);
    director()->runWithScene(second);
    // No frame runs between the call and the checks: unlike replaceScene, this change does not
    // wait for the end of a scheduler pass.
    EXPECT_EQ(director()->getRunningScene(), second.get());
    EXPECT_EQ(first->exits, 1);
    EXPECT_EQ(second->enters, 1);
}

TEST_F(DirectorTest, AnimationIntervalRejectsUnusableValues) {
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    // A valid value other than the default, so that a refused value can be told from one that sets
    // the default again.
    director()->setAnimationInterval(1.0 / 30.0);
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        logs.clear();
        director()->setAnimationInterval(bad);
        EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30.0) << bad;
        EXPECT_EQ(logs.size(), 1u) << bad;
    }
    const double before = Scheduler::instance().getTime();
    director()->runWithScene(ProbeScene::create("scene", &journal));
    frames(3);
    // The scheduler advances by the interval and not by real time: three frames of 1/30 s make 0.1
    // s, give or take rounding.
    EXPECT_NEAR(Scheduler::instance().getTime() - before, 0.1, 1e-9);
}

TEST_F(DirectorTest, AudioEngineIsSilentUntilOneIsSet) {
    AudioEngine& silent = director()->getAudioEngine();
    // The silent engine still remembers its volume, so code that sets it and reads it back works
    // without sound.
    silent.setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(silent.getBackgroundMusicVolume(), 0.25f);
    silent.playBackgroundMusic("Music/bgm_home.mp3", true);
    EXPECT_FALSE(silent.isBackgroundMusicPlaying());
    // The id 0 stands for no effect started.
    EXPECT_EQ(silent.playEffect("Music/Sound/sound_touch.m4a", false, 1, 0, 1), 0u);
    logs.clear();
    // A volume above the range is brought down to 1 and logged once, not refused.
    silent.setBackgroundMusicVolume(3.f);
    EXPECT_FLOAT_EQ(silent.getBackgroundMusicVolume(), 1.f);
    EXPECT_EQ(logs.size(), 1u);

    // Counts the requests to play music and ignores the rest. The count lives in the test, because
    // the director takes ownership of the engine.
    class Counting final : public AudioEngine {
    public:
        explicit Counting(int* plays) : plays_(plays) {}
        void playBackgroundMusic(const std::string&, bool) override { ++*plays_; }
        void stopBackgroundMusic() override {}
        void setBackgroundMusicVolume(float) override {}
        [[nodiscard]] float getBackgroundMusicVolume() const override { return 1; }
        [[nodiscard]] bool isBackgroundMusicPlaying() const override { return false; }
        unsigned playEffect(const std::string&, bool, float, float, float) override { return 1; }
        void stopEffect(unsigned) override {}
        void stopAllEffects() override {}
        void preloadEffect(const std::string&) override {}

    private:
        int* plays_;
    };
    int plays = 0;
    director()->setAudioEngine(std::make_unique<Counting>(&plays));
    director()->getAudioEngine().playBackgroundMusic("Music/bgm_home.mp3", true);
    EXPECT_EQ(plays, 1);
    director()->setAudioEngine(nullptr);
    // Compared by address: taking the engine away brings back the same silent object, so the
    // reference taken at the start is still good.
    EXPECT_EQ(&director()->getAudioEngine(), &silent);
}

TEST_F(DirectorTest, FramesAreDrawnIntoTheViewport) {
    auto record = installRenderer();
    auto view = std::make_shared<View>("CakeParade", Size(1024, 768));
    view->setDesignResolutionSize({1920, 1080}, ResolutionPolicy::ExactFit);
    director()->setOpenGLView(view);
    auto scene = ProbeScene::create("scene", &journal);
    auto box = Box::create({10, 20});
    box->setPosition(100, 200);
    scene->addChild(box);
    director()->runWithScene(scene);
    // The scene was entered before the first frame, so both frames are drawn.
    frames(2);
    EXPECT_EQ(record->frames, 2);
    EXPECT_EQ(record->lastDesign, Size(1920, 1080));
    EXPECT_EQ(record->lastPixels, Size(1024, 768));
    ASSERT_EQ(record->lastFrame.size(), 1u);
    // Vertices stay in design coordinates. The window is smaller than the canvas, but the box is
    // still at 100, 200; fitting it to the pixels is left to the renderer.
    EXPECT_FLOAT_EQ(record->lastFrame[0].vertices[0].x, 100);
    EXPECT_FLOAT_EQ(record->lastFrame[0].vertices[0].y, 200);
}

TEST_F(DirectorTest, FrameStatsCountTheLastFrameDrawnNotPicturesAskedForSince) {
    auto scene = ProbeScene::create("scene", &journal);
    for (int i = 0; i < 3; ++i) scene->addChild(Box::create({10, 10}));
    director()->runWithScene(scene);
    // sleep_for waits at least this long, which gives the timings a firm lower bound of 3000
    // microseconds. There is no upper bound, since a busy machine may take longer.
    constexpr auto kSlow = std::chrono::milliseconds(3);
    scene->schedule([kSlow](float) { std::this_thread::sleep_for(kSlow); }, 0.f, "slow");
    frames(1);
    // A copy, so that later frames cannot change the numbers checked here.
    const FrameStats undrawn = director()->getLastFrameStats();
    EXPECT_EQ(undrawn.drawCalls, 0);
    EXPECT_EQ(undrawn.quads, 0u);
    EXPECT_EQ(undrawn.drawMicros, 0) << "nothing is drawn without a renderer";
    EXPECT_GE(undrawn.updateMicros, 3000);

    auto record = installRenderer();
    // The second delay sits in the drawing, so that update time and draw time can each be seen to
    // have their own share.
    record->onFrame = [kSlow] { std::this_thread::sleep_for(kSlow); };
    frames(1);
    const FrameStats drawn = director()->getLastFrameStats();
    EXPECT_EQ(drawn.drawCalls, 1) << "the boxes share one batch";
    EXPECT_EQ(drawn.quads, 3u);
    EXPECT_GE(drawn.drawMicros, 3000);
    EXPECT_GE(drawn.updateMicros, 3000);

    record->onFrame = nullptr;
    // A picture of a single box would count one quad; the statistics must keep the three quads and
    // the draw time of the last real frame.
    ASSERT_TRUE(director()->renderNode(*scene->getChildren().front(), {100, 100}));
    EXPECT_EQ(director()->getLastFrameStats().quads, 3u);
    EXPECT_EQ(director()->getLastFrameStats().drawMicros, drawn.drawMicros);
    director()->reset();
    EXPECT_EQ(director()->getLastFrameStats().quads, 0u);
}

TEST_F(DirectorTest, FramesNotDrawnStillRunAndAPictureIsStillDrawn) {
    auto record = installRenderer();
    auto scene = ProbeScene::create("scene", &journal);
    scene->addChild(Box::create({10, 10}));
    int updates = 0;
    scene->schedule([&updates](float) { ++updates; }, 0.f, "count");
    director()->runWithScene(scene);
    // Only the drawing is switched off: timers, the frame count and the rest of the loop go on.
    director()->setDrawsFrames(false);
    frames(3);
    EXPECT_EQ(record->frames, 0);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(director()->getFrameCount(), 3u);
    EXPECT_EQ(director()->getLastFrameStats().drawMicros, 0);
    // The switch concerns the frames of the loop, not a picture rendered on request.
    EXPECT_TRUE(director()->renderScene(Size(100, 100))) << "a picture asked for is drawn";
    director()->setDrawsFrames(true);
    frames(1);
    EXPECT_EQ(record->frames, 1);
    // Left off on purpose before the reset, so that the frame drawn below proves that the reset
    // switched drawing on again.
    director()->setDrawsFrames(false);
    director()->reset();
    // The reset dropped the renderer with its settings, so a new one is needed; its own record
    // starts from zero.
    auto again = installRenderer();
    director()->runWithScene(ProbeScene::create("again", &journal));
    frames(1);
    EXPECT_EQ(again->frames, 1) << "a reset director draws again";
}

TEST_F(DirectorTest, RenderNodeDrawsOnlyThatSubtreeWhereItIsInTheWorld) {
    auto record = installRenderer();
    auto scene = ProbeScene::create("scene", &journal);
    auto holder = Node::create();
    // The holder's offset and scale must reach the card although the holder itself is not part of
    // the picture.
    holder->setPosition(100, 50);
    holder->setScale(2.f);
    auto card = Box::create({20, 10});
    card->setPosition(10, 10);
    auto sticker = Box::create({5, 5});
    sticker->setPosition(1, 1);
    card->addChild(sticker);
    holder->addChild(card);
    scene->addChild(holder);
    scene->addChild(Box::create({1920, 1080}));  // a backdrop that must not appear
    director()->runWithScene(scene);

    // The picture has half the width and height of the canvas, but the design size stays 1920 x
    // 1080, so the vertices below are not halved.
    auto image = director()->renderNode(*card, {960, 540});
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 960);
    EXPECT_EQ(record->lastDesign, Size(1920, 1080));
    ASSERT_EQ(record->lastImage.size(), 1u) << "card and sticker merge into one plain batch";
    const auto& v = record->lastImage[0].vertices;
    // Four vertices a box: the first four belong to the card, the next four to the sticker, and
    // none to the backdrop.
    ASSERT_EQ(v.size(), 8u);
    // card: world origin 100 + 2·10 = 120, size 40 × 20
    EXPECT_FLOAT_EQ(v[0].x, 120);
    // Vertically, 50 + 2·10 = 70 for the card, and with its height of 2·10 the opposite corner is
    // at 90.
    EXPECT_FLOAT_EQ(v[0].y, 70);
    EXPECT_FLOAT_EQ(v[3].x, 160);
    EXPECT_FLOAT_EQ(v[3].y, 90);
    // sticker: 120 + 2·1
    EXPECT_FLOAT_EQ(v[4].x, 122);
    // The sticker inherits both offsets and the scale: 70 + 2·1.
    EXPECT_FLOAT_EQ(v[4].y, 72);

    // Without a size the picture is as large as the canvas.
    ASSERT_TRUE(director()->renderScene().has_value());
    EXPECT_EQ(record->lastPixels, Size(1920, 1080));
    ASSERT_EQ(record->lastImage.size(), 1u);
    // Now the backdrop is drawn too: three boxes of four vertices.
    EXPECT_EQ(record->lastImage[0].vertices.size(), 12u);
}

TEST_F(DirectorTest, PicturesWithoutRendererOrWithABadSizeAreRefused) {
    auto scene = ProbeScene::create("scene", &journal);
    director()->runWithScene(scene);
    logs.clear();
    // No renderer is installed yet, so there is nothing to draw with; the call returns no picture
    // and logs one line.
    EXPECT_FALSE(director()->renderScene().has_value());
    EXPECT_EQ(logs.size(), 1u);

    auto record = installRenderer();
    // An empty side, a negative one, one that is not a number, and one too large for a picture.
    const Size bad[] = {
        {0, 100}, {100, -1}, {std::numeric_limits<float>::quiet_NaN(), 10}, {100000, 100}};
    for (Size s : bad) {
        logs.clear();
        EXPECT_FALSE(director()->renderNode(*scene, s).has_value());
        EXPECT_FALSE(director()->renderScene(s).has_value());
        // One line from each of the two calls.
        EXPECT_EQ(logs.size(), 2u);
    }
    // The sizes are refused before the renderer is asked for an image.
    EXPECT_EQ(record->images, 0);
}

TEST_F(DirectorTest, ResetDropsSceneQueueAndBackends) {
    installRenderer();
    auto scene = ProbeScene::create("scene", &journal);
    director()->runWithScene(scene);
    // Each setting is moved away from its default first; otherwise the checks after the reset
    // would pass even if it did nothing.
    director()->setAnimationInterval(0.5);
    director()->stopAnimation();
    director()->getTouchDispatcher().setEnabled(false);
    director()->setOpenGLView(std::make_shared<View>("x", Size(10, 10)));
    // The test's own pointer must go, or the scene could not be destroyed by the reset.
    scene.reset();
    director()->reset();
    EXPECT_TRUE(journal.has("scene exit"));
    EXPECT_TRUE(journal.has("scene destroyed"));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getRenderer(), nullptr);
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_TRUE(director()->getTouchDispatcher().isEnabled());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    // Nothing may stay registered with the scheduler, which is a single object that outlives the
    // director's scene.
    EXPECT_EQ(Scheduler::instance().trackedCount(), 0u);
}

// A node kept across a reset (by a service, or a test) still has its actions stepped once it
// joins a running scene again.
TEST_F(DirectorTest, NodeKeptAcrossAResetIsSteppedAgain) {
    auto steps = std::make_shared<int>(0);
    auto kept = Node::create();
    // The action is added while the node has no parent and no running scene; it is stepped only
    // once the scene runs.
    kept->runAction(std::make_shared<StepCounter>(steps));
    auto first = ProbeScene::create("first", &journal);
    first->addChild(kept);
    director()->runWithScene(first);
    frames(2);
    ASSERT_EQ(*steps, 2);
    first.reset();
    // Taken out of its old scene first, so that the node can be added to another one; the test's
    // pointer keeps it alive meanwhile.
    kept->removeFromParent();
    director()->reset();
    auto second = ProbeScene::create("second", &journal);
    second->addChild(kept);
    director()->runWithScene(second);
    frames(3);
    // The 2 steps from before the reset and 3 new ones. A lower count would mean the action was
    // lost, a higher one that it was stepped twice in a frame.
    EXPECT_EQ(*steps, 5);
}

}  // namespace
}  // namespace engine
