// The camera, the confirm button with its reward, the return button, and the level's delayed
// steps when the scene goes away before they are due.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/host_events.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/node/sprite.h"
#include "engine/particle/particle_system.h"
#include "engine/render/texture.h"
#include "engine/storage/files.h"
#include "platform/egl/headless_context.h"
#include "services/saved_pictures.h"
#include "tests/game/levels/dressup/dressup_test.h"
#include "tests/platform/gl_fixture.h"

namespace {

using engine::Vec2;

// Checks the camera, the reward and the way out of the dress-up level against the time of the last
// release. A photograph hides the controls, opens the eyes, sounds the shutter at 0.5 s, saves at
// 1 s and gives the room back at 2.5 s. Tests that need a real picture use a headless renderer and
// are skipped where there is no display; the others have no renderer, so the camera saves nothing
// there. Waiting until one frame before a step is due, then running one frame more, pins its time
// from both sides.
constexpr const char* kShutter = "effect Music/Sound/paiZhao.mp3";
constexpr const char* kClothes2 = "voice Music/Voice/English/voice_clothes_2.mp3";
// Heard when the reward opens; the tests do not tie it to the blinking of the child's eyes.
constexpr const char* kBlinkSound = "effect Music/Sound/sound_blink.wav";

/// The room's controls, hidden while a photograph is taken.
constexpr const char* kControls[] = {"bg_2", "returnBtn", "photographBtn", "goldCoins"};

// Runs without a renderer. Confirming, returning and the timing of the steps do not need one.
class PhotographAndReward : public DressUpTest {
protected:
    /// The snapshot flying into the album: a sprite the scene holds directly.
    engine::Sprite* snapshot() {
        // Returns the first sprite among the direct children, so it relies on the level keeping no
        // other sprite there. It gives null before and after the flight.
        for (const auto& child : shownScene()->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(child.get())) return s;
        return nullptr;
    }
    engine::ParticleSystem* sceneBurst(const char* file) {
        for (const auto& child : shownScene()->getChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get()))
                if (p->getSourcePath() == file) return p;
        return nullptr;
    }
    /// Opens the clothes and puts item `n` on.
    void change(int n) {
        // An open tab takes no touches, so tapping it again would open nothing; the tab is tapped
        // only while its panel is hidden.
        if (!need(panelPath(3))->isVisible()) openTab(3);
        tapCell(3, n);
        waitForChange();
    }
};

/// With the GL renderer in a headless context, so that the camera takes real pictures.
class DressUpPhotograph : public PhotographAndReward {
protected:
    // The skip returns from here, so nothing below runs on a machine without a display. The base
    // set-up comes first because it prepares the store that this one writes to.
    void SetUp() override {
        PhotographAndReward::SetUp();
        if (!gltest::eglDisplayAvailable()) GTEST_SKIP() << "no EGL display on this machine";
        auto context = engine::HeadlessContext::create({192, 108});
        ASSERT_NE(context, nullptr);
        director().setRenderer(std::move(context));
        // The view is a tenth of the design size in each direction, 192 by 108 for 1920 by 1080,
        // while the saved picture is expected in full design size. A picture taken from the window
        // itself would be too small.
        auto view = std::make_shared<engine::View>("test", engine::Size(192, 108));
        view->setDesignResolutionSize({1920, 1080}, engine::ResolutionPolicy::ExactFit);
        director().setOpenGLView(view);
        store().setInt(keys::reloadImageId, 1);
    }
};

TEST_F(DressUpPhotograph, ThePictureShowsTheChildWithOpenEyesAndNoneOfTheControls) {
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "after a change" : "before any change");
        enter();
        openTab(3);
        if (changed) change(2);
        // Read anew in each pass, because every saved picture raises the number: the first pass
        // saves picture 1 and the second picture 2.
        const int n = store().getInt(keys::reloadImageId);
        forgetSounds();
        tapNode("photographBtn");

        for (const char* hidden : kControls) EXPECT_FALSE(need(hidden)->isVisible()) << hidden;
        EXPECT_FALSE(need("sure_btn")->isVisible());
        EXPECT_FALSE(need(panelPath(3))->isVisible());
        EXPECT_TRUE(need("bg/figure/eye_copy")->isVisible());
        EXPECT_FALSE(need("bg/figure/eye")->isVisible());
        // A blink still running could shut the eyes again before the picture is taken at 1 s.
        EXPECT_EQ(need("bg/figure")->runningActionCount(), 0u) << "the blink is cut short";
        EXPECT_TRUE(need("bg/zhaoXiang")->isVisible());
        EXPECT_TRUE(need("cover_layer")->isVisible());

        waitAfterRelease(0.5 - 1.0 / 60);
        EXPECT_EQ(count(soundLines(), kShutter), 0);
        frames(1);
        EXPECT_EQ(count(soundLines(), kShutter), 1) << "the shutter after 0.5 s";
        waitAfterRelease(0.8);
        EXPECT_FALSE(need("bg/zhaoXiang")->isVisible()) << "the flash blinked once and went";

        waitAfterRelease(1.0 - 1.0 / 60);
        // One frame before the save there is no file yet, and the open eyes must still be in place
        // for it.
        EXPECT_FALSE(pictureExists(PictureKind::reload, n));
        EXPECT_TRUE(need("bg/figure/eye_copy")->isVisible());
        frames(1);
        // Stops the test on failure, as the checks below read this very file.
        ASSERT_TRUE(pictureExists(PictureKind::reload, n)) << "saved after 1 s";
        EXPECT_EQ(store().getInt(keys::reloadImageId), n + 1);
        EXPECT_TRUE(need("album")->isVisible());
        engine::Sprite* flying = snapshot();
        ASSERT_TRUE(flying);
        EXPECT_EQ(flying->getPosition(), (Vec2{960, 540}));

        // Where the controls stand, the picture shows the room behind them.
        const auto saved = engine::Image::loadPng(pictureFullPath(PictureKind::reload, n));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->width, 1920);
        EXPECT_EQ(saved->height, 1080);
        const auto room = engine::Image::loadPng(
            engine::Files::instance().fullPathForFilename("Image/Reload/bg.png"));
        ASSERT_TRUE(room);
        for (const Vec2 at : {Vec2{110, 975}, Vec2{1440, 660}, Vec2{1440, 420}, Vec2{1765, 390},
                              Vec2{1700, 1000}, Vec2{340, 390}}) {
            // World y grows upward while image rows count down from the top, so y = 975 is row
            // 1079 - 975 = 104.
            const int x = static_cast<int>(at.x), y = 1079 - static_cast<int>(at.y);
            EXPECT_TRUE(
                gltest::colorNear(gltest::pixel(*saved, x, y), gltest::pixel(*room, x, y), 3))
                << "at (" << at.x << ", " << at.y << ")";
        }

        waitAfterRelease(2.3);
        EXPECT_FALSE(need("album")->isVisible()) << "the snapshot is in the album";
        EXPECT_FALSE(snapshot());
        // Still counted from the press on the camera, so the controls come back at 2.5 s, a little
        // after the snapshot has reached the album.
        waitAfterRelease(2.5 - 1.0 / 60);
        EXPECT_FALSE(need("bg_2")->isVisible());
        frames(1);
        for (const char* shown : kControls) EXPECT_TRUE(need(shown)->isVisible()) << shown;
        EXPECT_TRUE(need(panelPath(3))->isVisible());
        // The confirm button returns only if it was there before the photograph. Showing it
        // regardless would offer a confirm with nothing changed.
        EXPECT_EQ(need("sure_btn")->isVisible(), changed);
        EXPECT_FALSE(need("bg/figure/eye_copy")->isVisible());
        EXPECT_TRUE(need("bg/figure/eye")->isVisible());
        EXPECT_FALSE(need("cover_layer")->isVisible());
    }
}

TEST_F(DressUpPhotograph, EveryPhotographAddsAPictureAndTheBlinkGoesOn) {
    enter();
    for (int shot = 1; shot <= 2; ++shot) {
        tapNode("photographBtn");
        // The cover has to be gone before the camera can be pressed again, which is at 2.5 s and
        // not when the picture is saved at 1 s.
        waitAfterRelease(2.5);
        frames(1);
    }
    EXPECT_TRUE(pictureExists(PictureKind::reload, 1));
    EXPECT_TRUE(pictureExists(PictureKind::reload, 2));
    EXPECT_EQ(store().getInt(keys::reloadImageId), 3);
    bool blinked = false;
    // Looks for a running action on the child for up to 240 frames, 4 s at 60 a second, and stops
    // at the first one. The camera cut the blink short, so this shows that it was started again.
    for (int i = 0; i < 4 * 60 && !blinked; ++i) {
        frames(1);
        blinked = need("bg/figure")->runningActionCount() > 0;
    }
    EXPECT_TRUE(blinked) << "the next blink comes within 4 s";
}

TEST_F(DressUpPhotograph, TheExitWindowOpenedDuringAPhotographIsNotInThePicture) {
    enter();
    tapNode("photographBtn");
    // Ten frames are about 0.17 s, so the window opens well after the press and well before the
    // picture is taken at 1 s.
    frames(10);
    onHostBackKey();
    ASSERT_TRUE(findNode("window")) << "the exit window is open over the level";
    waitAfterRelease(1.0);
    const auto saved = engine::Image::loadPng(pictureFullPath(PictureKind::reload, 1));
    ASSERT_TRUE(saved);
    // Neither the window nor its shade: away from the child, the picture shows the room.
    const auto room = engine::Image::loadPng(
        engine::Files::instance().fullPathForFilename("Image/Reload/bg.png"));
    ASSERT_TRUE(room);
    for (const Vec2 at : {Vec2{110, 975}, Vec2{1700, 1000}, Vec2{960, 1000}, Vec2{340, 390}}) {
        const int x = static_cast<int>(at.x), y = 1079 - static_cast<int>(at.y);
        EXPECT_TRUE(gltest::colorNear(gltest::pixel(*saved, x, y), gltest::pixel(*room, x, y), 3))
            << "at (" << at.x << ", " << at.y << ")";
    }
    // The same key closes the window again, so the photograph under it has not left the level
    // stuck.
    onHostBackKey();
    EXPECT_FALSE(findNode("window"));
}

TEST_F(PhotographAndReward, WithoutARendererTheCameraSavesNothingAndTheRoomComesBack) {
    // This fixture does not set the picture number, so it is set here; it must still be 1 after
    // the failed picture.
    store().setInt(keys::reloadImageId, 1);
    expectLogLine("nothing draws pictures here");
    enter();
    tapNode("photographBtn");
    // This is when a picture would be saved. With none to show, the album stays away and the
    // number is not used up.
    waitAfterRelease(1.0);
    EXPECT_FALSE(need("album")->isVisible());
    EXPECT_EQ(store().getInt(keys::reloadImageId), 1);
    waitAfterRelease(2.5);
    for (const char* shown : kControls) EXPECT_TRUE(need(shown)->isVisible()) << shown;
}

TEST_F(PhotographAndReward, APhotographTakenMidBlinkLeavesTheEyesOpen) {
    expectLogLine("nothing draws pictures here");
    enter();
    // The first blink starts with the scene; the camera is pressed as soon as the eyes shut,
    // and its release (two frames later) stops the blink before they open again.
    for (int i = 0; i < 30 && pictureOf("bg/figure/eye") != "Image/Figure/eye_closed.png"; ++i)
        frames(1);
    // Without shut eyes at this point the rest would prove nothing, so the test stops.
    ASSERT_EQ(pictureOf("bg/figure/eye"), "Image/Figure/eye_closed.png");
    const engine::Vec2 camera = centreOf("photographBtn");
    touchDown(1, camera.x, camera.y);
    touchUp(1, camera.x, camera.y);
    waitAfterRelease(2.5);
    EXPECT_TRUE(need("bg/figure/eye")->isVisible());
    // Stopping the blink would leave the shut picture on the eyes, so the open one has to be put
    // back as well as made visible.
    EXPECT_EQ(pictureOf("bg/figure/eye"), "Image/Figure/eye_open.png");
}

TEST_F(PhotographAndReward, TheButtonsShrinkWhilePressed) {
    enter();
    change(2);  // shows the confirm button
    expectPressFeedback("photographBtn", kPlainPress);
    expectPressFeedback("sure_btn", kPlainPress);
    expectPressFeedback("returnBtn", kReturnPress);
    expectPressFeedback(tabPath(1), kPlainPress);
}

TEST_F(PhotographAndReward, ConfirmKeepsTheDressTriedOnAndStartsTheReward) {
    // Three different numbers, so that a value written under the wrong key would show.
    wear(2, 3, 4);
    setCoins(11);
    enter();
    change(1);  // only the clothes change; hats and hair keep the worn values
    forgetSounds();
    tapNode("sure_btn");
    // Kept now, because the reward steps are timed from this release and the tap further down
    // makes a newer one.
    const std::uint64_t started = releaseFrame();

    const std::vector<std::string> heard = soundLines();
    EXPECT_LT(indexOf(heard, "stopEffects"), indexOf(heard, kButtonSound));
    EXPECT_EQ(count(heard, kClothes2), 1);
    EXPECT_EQ(store().getInt(keys::currentHeadwearId), 2);
    EXPECT_EQ(store().getInt(keys::currentHairId), 3);
    EXPECT_EQ(store().getInt(keys::currentClothId), 1);
    EXPECT_FALSE(need("sure_btn")->isVisible());
    EXPECT_FALSE(touchable("sure_btn"));
    EXPECT_FALSE(need("returnBtn")->isVisible());
    EXPECT_EQ(level()->getStage(), 2);
    for (const char* hidden : {"bg_2", "photographBtn", "dress_3"})
        EXPECT_FALSE(need(hidden)->isVisible()) << hidden;

    waitForReward(started, kDressUpReward, RewardStep::Opening);
    EXPECT_EQ(count(soundLines(), kBlinkSound), 1);
    engine::ParticleSystem* sparkle = sceneBurst("Image/Particle/clothes_changed.plist");
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkle->getPosition(), (Vec2{960, 500}));

    // A tap where the cells were does nothing now.
    tap(210, 525);
    EXPECT_EQ(store().getInt(keys::clothId), 1);

    waitForReward(started, kDressUpReward, RewardStep::HubAfterCrediting);
    expectTiledFadeTo("MainInterface");
    // No coin was tapped, so the five of the reward are credited on the way out: 11 + 5 = 16.
    // Nothing is left over for later, as the next check shows.
    EXPECT_EQ(coins(), 16);
    EXPECT_EQ(store().getInt(keys::goldCoinsOverplusNum), 0);
}

TEST_F(PhotographAndReward, TappedCoinsAreCollectedAndTheLastOneLeadsToTheHub) {
    setCoins(0);
    enter();
    change(2);
    tapNode("sure_btn");
    const std::uint64_t started = releaseFrame();
    waitForReward(started, kDressUpReward, RewardStep::Fall);
    seconds(1.6);  // every coin has landed
    forgetSounds();
    for (int n = 1; n <= 5; ++n) tapRewardCoin(n);
    EXPECT_EQ(count(soundLines(), "effect Music/Sound/sound_goldCoin.mp3"), 5);
    seconds(0.4);
    // Each tapped coin counts one. They are credited while the level is still shown, and the hub
    // follows only after that.
    EXPECT_EQ(store().getInt(keys::goldCoinsGetNum), 5);
    EXPECT_EQ(coins(), 5);
    expectCounterShows(5);
    EXPECT_EQ(shownClass(), "Reloading");
    seconds(0.5);
    expectTiledFadeTo("MainInterface");
    EXPECT_EQ(coins(), 5) << "nothing more is credited";
}

TEST_F(PhotographAndReward, ReturnLeavesForTheHubWithoutKeepingTheDressTriedOn) {
    enter();
    change(2);
    forgetSounds();
    tapNode("returnBtn");
    const std::vector<std::string> heard = soundLines();
    EXPECT_LT(indexOf(heard, "stopEffects"), indexOf(heard, kButtonSound));
    // The game music plays on until the hub starts its own.
    EXPECT_EQ(count(heard, "stopMusic"), 1);
    // The two lines must be neighbours: a stop that came earlier would leave a silence between the
    // level and the hub.
    EXPECT_EQ(indexOf(heard, "stopMusic") + 1, indexOf(heard, "music Music/bgm_home.mp3"));
    expectTiledFadeTo("MainInterface");
    EXPECT_EQ(store().getInt(keys::currentClothId), 1);
    // Leaving does not clear the item tried on; the worn key is what stays unchanged.
    EXPECT_EQ(store().getInt(keys::clothId), 2) << "kept until the level opens again";
}

TEST_F(PhotographAndReward, StepsStillDueWhenTheSceneIsReplacedEndWithIt) {
    enum class Pending { change, purchase, photograph, reward, tabCover };
    const struct {
        const char* name;
        Pending pending;
    } cases[] = {
        {"a change", Pending::change},         {"a purchase", Pending::purchase},
        {"a photograph", Pending::photograph}, {"the reward", Pending::reward},
        {"a tab's cover", Pending::tabCover},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setCoins(30);
        store().setInt(keys::reloadImageId, 1);
        // Allowed and not expected, so a case passes whether or not the camera got as far as
        // trying to draw.
        auto allowed = allowLogLines("nothing draws pictures here");
        enter(Entry::ThroughFade);
        seconds(0.5);
        switch (c.pending) {
            case Pending::change:
                openTab(3);
                tapCell(3, 2);
                break;
            case Pending::purchase:
                openTab(3);
                // Item 4 is locked, so this tap starts a purchase and not a change.
                tapCell(3, 4);
                break;
            case Pending::photograph:
                tapNode("photographBtn");
                break;
            case Pending::reward:
                change(2);
                tapNode("sure_btn");
                seconds(2.5);
                // One coin is tapped and the others are not, so both a coin being collected and
                // the rest of the reward are pending when the scene goes.
                tapRewardCoin(1);
                break;
            case Pending::tabCover:
                tapNode(tabPath(1));
                break;
        }
        // Read after the step has started, so what the tap did at once is already included and
        // anything that changes later came from a step that outlived its scene.
        const int clothBefore = store().getInt(keys::clothId);
        const int coinsBefore = coins();
        director().replaceScene(engine::Scene::create());
        // Longer than the waits under test, such as 1 s for a change and 2.5 s for a photograph,
        // so a step that survived would have run by now.
        seconds(10);
        EXPECT_EQ(shownClass(), "Scene");
        EXPECT_EQ(store().getInt(keys::clothId), clothBefore) << "no change after leaving";
        EXPECT_EQ(coins(), coinsBefore) << "no coin credited after leaving";
        // Touches must work in the next scene, whatever step was cut off.
        EXPECT_TRUE(director().getTouchDispatcher().isEnabled());
    }
}

}  // namespace
