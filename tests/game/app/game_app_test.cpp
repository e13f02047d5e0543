/*
 * Drives the application through launch, background, foreground and a second launch, and watches
 * the director, view, log and sound notes for the results. The fixture's start helper does what a
 * host does: it starts the library, then reports that launching has finished, which is when the
 * splash scene begins to run. Time advances only by counted frames, 60 to the second, so the
 * timing tests can name the exact frame on which the 6 s splash gives way to the next scene.
 */
#include "app/game_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/storage/files.h"
#include "tests/game/app/splash_test_support.h"

namespace {

using engine::Size;
using engine::Vec2;

class Launch : public SplashFiles {
protected:
    engine::Director& director() { return *engine::Director::getInstance(); }
    /// The host starts the library and the engine reports that launching has finished.
    GameApp& start() {
        startGameApp();
        GameApp* app = currentGameApp();
        EXPECT_TRUE(app);
        EXPECT_TRUE(app->onLaunchFinished());
        return *app;
    }
    // Empty when no scene runs, so a comparison with a type name fails instead of dereferencing
    // null.
    std::string runningType() {
        engine::Scene* scene = director().getRunningScene();
        return scene ? std::string(scene->getTypeName()) : "";
    }
    bool played(const std::string& line) {
        const auto lines = soundLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(Launch, ConfiguresTheCanvasAndRunsTheSplashFirst) {
    const std::string res = useOwnResources();
    engine::Files::instance().setSearchPaths({writableFolder()});  // the platform's own paths
    // Both settings start out different from what launching should leave (true against false, 1/30
    // against 1/60), so the checks below prove that launching set them.
    director().setDisplayStats(true);
    director().setAnimationInterval(1.0 / 30.0);
    // Without a view beforehand, launching has to make its own, whose title and sizes are checked
    // next.
    ASSERT_EQ(director().getOpenGLView(), nullptr);

    start();
    engine::View* view = director().getOpenGLView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getTitle(), "CakeParade");
    EXPECT_EQ(view->getFrameSize(), (Size{1920, 1080}));
    EXPECT_FLOAT_EQ(view->getZoomFactor(), 1.f);
    EXPECT_EQ(view->getDesignResolutionSize(), (Size{1920, 1080}));
    EXPECT_EQ(director().getVisibleSize(), (Size{1920, 1080}));
    EXPECT_FALSE(director().isDisplayStats());
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(engine::Files::instance().getSearchPaths(),
              (std::vector<std::string>{writableFolder(), res}))
        << "\"res\" comes after the platform's paths";
    EXPECT_EQ(runningType(), "Android_Google_LoadingLayer");
    EXPECT_TRUE(played("effect Loading/sound/gb.mp3"));
}

TEST_F(Launch, AsksForTheContextItDrawsWith) {
    // The context is configured before launching is reported, so this test stops short of start().
    startGameApp();
    currentGameApp()->onConfigureContext();
    const engine::ContextAttributes& a = engine::View::getContextAttributes();
    EXPECT_EQ(a.redBits, 8);
    EXPECT_EQ(a.greenBits, 8);
    EXPECT_EQ(a.blueBits, 8);
    EXPECT_EQ(a.alphaBits, 8);
    EXPECT_EQ(a.depthBits, 24);
    EXPECT_EQ(a.stencilBits, 8);
    EXPECT_EQ(a.multisamplingCount, 0);
}

TEST_F(Launch, AViewTheHostMadeIsReusedAndStretchedOverTheScreen) {
    // A 4:3 screen: the canvas is stretched, not letterboxed.
    auto hostView = std::make_shared<engine::View>("host surface", Size{1024, 768});
    // Must come before start(), since launching looks for an existing view.
    director().setOpenGLView(hostView);
    start();
    ASSERT_EQ(director().getOpenGLView(), hostView.get());
    EXPECT_EQ(hostView->getTitle(), "host surface");
    EXPECT_EQ(hostView->getDesignResolutionSize(), (Size{1920, 1080}));
    struct Case {
        Vec2 pixel;  // from the window's top-left corner
        Vec2 design;
    };
    // Window y grows downwards and design y upwards, so pixel (0, 768) is design (0, 0). The axes
    // scale separately: 1920 / 1024 = 1.875 across and 1080 / 768 = 1.40625 up, which takes pixel
    // (512, 384) to (512 × 1.875, 384 × 1.40625) = (960, 540).
    const Case cases[] = {{{0, 768}, {0, 0}},
                          {{1024, 0}, {1920, 1080}},
                          {{512, 384}, {960, 540}},
                          // A circle 100 units wide is 53.3 pixels wide and 71.1 tall.
                          {{512 + 100 * 1024.f / 1920, 384 - 100 * 768.f / 1080}, {1060, 640}}};
    for (const Case& c : cases) {
        const Vec2 d = hostView->windowToDesign(c.pixel);
        EXPECT_NEAR(d.x, c.design.x, 0.01f);
        EXPECT_NEAR(d.y, c.design.y, 0.01f);
    }
}

TEST_F(Launch, TheStartUpHookLogsOneDebugLineTaggedMain) {
    // The second round shows that the line belongs to each start and is not written once per
    // process.
    for (int start = 1; start <= 2; ++start) {
        logged().clear();
        startGameApp();
        ASSERT_EQ(logged().size(), 1u) << "start " << start;
        EXPECT_EQ(logged().lines()[0].tag, "main");
        EXPECT_EQ(logged().lines()[0].priority, engine::LogPriority::Debug);
        EXPECT_FALSE(logged().lines()[0].message.empty());
    }
}

TEST_F(Launch, TheBackgroundFreezesTimeAndTheForegroundGoesOnFromThere) {
    expectTheTitleWithoutItsFile();
    GameApp& app = start();
    // Uses up 2 s of the splash's 6 s wait before the freeze.
    seconds(2);
    bool fired = false;
    director().getRunningScene()->scheduleOnce([&](float) { fired = true; }, 1.f, "one second");
    (void)sounds();
    // Compared again after the return to the foreground, to show that the round trip writes no
    // files.
    const auto filesBefore = writableFiles();

    app.onEnteredBackground();
    EXPECT_FALSE(director().isAnimating());
    EXPECT_EQ(soundLines(), std::vector<std::string>{}) << "no sound is paused";
    const auto frameCount = director().getFrameCount();
    // Ten seconds of loop calls would outlast both the 1 s timer and the splash's remaining 4 s if
    // time were still running.
    frames(10 * 60);
    EXPECT_EQ(director().getFrameCount(), frameCount);
    EXPECT_FALSE(fired);
    EXPECT_EQ(runningType(), "Android_Google_LoadingLayer") << "the splash's own 6 s wait too";

    EXPECT_EQ(soundLines(), std::vector<std::string>{});
    app.onWillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_EQ(soundLines(), std::vector<std::string>{}) << "no sound is resumed";
    // 59 + 1 frames make up the timer's full second, so none of the time in the background was
    // counted.
    frames(59);
    EXPECT_FALSE(fired) << "the timer still had 1 s left";
    frames(1);
    EXPECT_TRUE(fired);
    EXPECT_EQ(writableFiles(), filesBefore) << "nothing is saved on the way";
    // The splash had 4 s left.
    frames(3 * 60 - 1);
    // After the second spent on the timer, 3 s or 180 frames remain; this is frame 179, and the
    // next one changes the scene.
    EXPECT_EQ(runningType(), "Android_Google_LoadingLayer");
    frames(1);
    EXPECT_NE(runningType(), "Android_Google_LoadingLayer");
}

TEST_F(Launch, ASecondStartReplacesTheAppAndRunsTheSplashAgainFromItsFirstFrame) {
    expectTheTitleWithoutItsFile();
    GameApp* first = &start();
    engine::View* view = director().getOpenGLView();
    // Leaves the first splash half way through its wait, so a timer surviving the restart would
    // change the scene 3 s too early.
    seconds(3);
    // A weak reference, so that the test itself does not keep the old splash alive.
    std::weak_ptr<engine::Node> firstSplash = director().getRunningScene()->shared_from_this();
    (void)sounds();

    GameApp* second = &start();
    EXPECT_NE(second, first);
    EXPECT_EQ(engine::Application::getInstance(), second);
    EXPECT_EQ(director().getOpenGLView(), view);
    EXPECT_NE(director().getRunningScene(), firstSplash.lock().get());
    EXPECT_EQ(runningType(), "Android_Google_LoadingLayer");
    EXPECT_TRUE(played("effect Loading/sound/gb.mp3"));
    // The replaced scene may live until the next frame; this frame also counts towards the new
    // splash's wait.
    frames(1);
    EXPECT_TRUE(firstSplash.expired());

    // The new splash waits its whole 6 s, counted from the second start.
    frames(6 * 60 - 2);
    // 1 + 358 = 359 frames have run since the second start; the 360th, below, completes the 6 s.
    EXPECT_EQ(runningType(), "Android_Google_LoadingLayer");
    (void)sounds();
    frames(1);
    EXPECT_NE(runningType(), "Android_Google_LoadingLayer");
    EXPECT_TRUE(played("music Music/bgm_home.mp3")) << "the title scene starts its music";
}

}  // namespace
