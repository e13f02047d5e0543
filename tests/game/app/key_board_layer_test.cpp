/*
 * Drives the exit window through the host's back key and simulated touches, over a scene that
 * counts what reaches it. The fixture writes the pictures, then builds and runs that scene. A test
 * presses back, finds the window's nodes by name in the running scene, taps them, and reads the
 * outcome from the node tree, the director's ended flag and the touch counters. Back works as a
 * toggle, so a loop that wants the window open again has to close it first.
 */
#include "app/key_board_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/host_events.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/input/touch.h"
#include "engine/node/color_layer.h"
#include "engine/node/sprite.h"
#include "engine/ui/button.h"
#include "services/progress_keys.h"
#include "services/switch_sprite.h"
#include "tests/game/game_test.h"

namespace {

using engine::Vec2;

/// A scene that notes every touch that reaches it, through a full-screen listener and a button
/// of its own.
struct Below {
    std::shared_ptr<engine::Scene> scene;
    // The counters are shared pointers because the touch handlers keep their own copies and
    // `Below` itself is copied: whichever copy a test reads, it sees the counts the handlers
    // write.
    std::shared_ptr<int> sceneTouches = std::make_shared<int>(0);
    std::shared_ptr<int> buttonEvents = std::make_shared<int>(0);
};

class ExitWindow : public GameTest {
protected:
    // The pictures have to exist before anything loads them: `button.png` before `makeBelow`
    // creates its button, the window's before the first back key.
    void SetUp() override {
        GameTest::SetUp();
        writePicture("returnWindow/window.png", {610, 330});
        writePicture("returnWindow/title.png", {300, 60});
        for (const char* p : {"returnWindow/confirm_1.png", "returnWindow/confirm_2.png",
                              "returnWindow/cancel_1.png", "returnWindow/cancel_2.png"})
            writePicture(p, {200, 80});
        writePicture("button.png", {64, 36});
        below_ = makeBelow("first");
        runScene(below_.scene);
    }

    // Builds the counting scene without running it, so a test can prepare a second one while the
    // first is still on screen.
    Below makeBelow(const std::string& name) {
        Below b;
        b.scene = engine::Scene::create();
        b.scene->setName(name);
        auto listener = std::make_shared<engine::TouchListener>();
        listener->swallowTouches = true;
        listener->onBegan = [count = b.sceneTouches](engine::Touch&) {
            // Counts the start of a touch alone. Returning true claims the touch, which together
            // with `swallowTouches` keeps it from listeners further back.
            ++*count;
            return true;
        };
        engine::Director::getInstance()->getTouchDispatcher().addListener(*b.scene, listener);
        auto button = engine::ui::Button::create("button.png");
        button->setPosition(960, 540);
        // The picture is 64 × 36, so at 30 times its size it measures 1920 × 1080 and, centred on
        // (960, 540), covers the screen exactly.
        button->setScale(30);  // the whole screen
        // Counts each phase it is told of, so one plain tap adds 2: began and ended.
        button->addTouchEventListener(
            [count = b.buttonEvents](engine::Node*, engine::TouchPhase) { ++*count; });
        b.scene->addChild(button);
        return b;
    }

    // Dereferences without a check, so a test may call it only while a scene is running.
    engine::Scene& running() { return *engine::Director::getInstance()->getRunningScene(); }
    // Looks for the touch-blocking button alone; tests of closing ask for the shade and the window
    // by name as well.
    bool windowOpen() { return running().getChildByName("KeepOut") != nullptr; }
    // Reads the scene held in `below_`, so a test that changes scenes has to store the new one
    // there.
    int touchesBelow() const { return *below_.sceneTouches + *below_.buttonEvents; }
    void tapAt(Vec2 p) { tap(p.x, p.y); }

    Below below_;
};

TEST_F(ExitWindow, OpensOverTheRunningSceneAsThreeNodes) {
    // The window's nodes are expected after the existing children: with 1 child before, they sit
    // at indices 1, 2 and 3.
    const std::size_t before = running().getChildrenCount();
    onHostBackKey();
    const auto& children = running().getChildren();
    ASSERT_EQ(children.size(), before + 3);
    EXPECT_EQ(children[before]->getName(), "KeepOut");
    EXPECT_EQ(children[before + 1]->getName(), "layerColor_");
    EXPECT_EQ(children[before + 2]->getName(), "window");

    auto* keepOut = dynamic_cast<engine::ui::Button*>(children[before].get());
    ASSERT_TRUE(keepOut);
    EXPECT_EQ(keepOut->getPosition(), (Vec2{960, 540}));
    // Fully transparent, yet still there to take touches: it is the layer that keeps them from the
    // scene below.
    EXPECT_EQ(keepOut->getOpacity(), 0);
    EXPECT_FLOAT_EQ(keepOut->getScale(), 10.f);
    EXPECT_FLOAT_EQ(keepOut->getGlobalZOrder(), 10000.f);

    auto* shade = dynamic_cast<engine::ColorLayer*>(children[before + 1].get());
    ASSERT_TRUE(shade);
    EXPECT_EQ(shade->getColor(), engine::Color3B::kBlack);
    // Out of 255, so the scene below is darkened by roughly 39%.
    EXPECT_EQ(shade->getOpacity(), 100);
    EXPECT_EQ(shade->getContentSize(), (engine::Size{1920, 1080}));
    EXPECT_FLOAT_EQ(shade->getGlobalZOrder(), 10000.f);

    auto* window = dynamic_cast<engine::Sprite*>(children[before + 2].get());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getTexture()->getPath(), "returnWindow/window.png");
    EXPECT_EQ(window->getPosition(), (Vec2{960, 540}));
    EXPECT_FLOAT_EQ(window->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(window->getGlobalZOrder(), 10000.f);

    struct Child {
        const char* name;
        const char* picture;
        Vec2 position;
    };
    // Positions are inside the 610 × 330 window picture, before its scale of 1.5; the title's
    // 305.17 is therefore close to the middle of its width.
    const Child expected[] = {{"", "returnWindow/title.png", {305.17f, 229.49f}},
                              {"Yes", "returnWindow/confirm_1.png", {440.44f, 83.87f}},
                              {"No", "returnWindow/cancel_1.png", {160.05f, 82.37f}}};
    ASSERT_EQ(window->getChildrenCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& child = window->getChildren()[i];
        SCOPED_TRACE(expected[i].picture);
        EXPECT_EQ(child->getName(), expected[i].name);
        EXPECT_EQ(child->getPosition(), expected[i].position);
        EXPECT_FLOAT_EQ(child->getScale(), 1.f);
        EXPECT_FLOAT_EQ(child->getGlobalZOrder(), 10000.f);
        const engine::Texture* picture = nullptr;
        // The title is a sprite and the two answers are buttons, so one of the two casts supplies
        // the picture. A child of another kind leaves it null and fails the assertion below.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()))
            picture = sprite->getTexture().get();
        if (auto* button = dynamic_cast<engine::ui::Button*>(child.get()))
            picture = button->getTexture().get();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->getPath(), expected[i].picture);
    }
}

TEST_F(ExitWindow, ItsWordsAreInTheLanguageOfTheSetting) {
    // The English pictures come from `SetUp`. The window's background gets no Chinese copy, as the
    // words are on the title and the buttons.
    for (const char* p : {"returnWindow/Chinese/title.png", "returnWindow/Chinese/confirm_1.png",
                          "returnWindow/Chinese/confirm_2.png", "returnWindow/Chinese/cancel_1.png",
                          "returnWindow/Chinese/cancel_2.png"})
        writePicture(p, {200, 80});
    struct Case {
        bool english;
        const char* title;
        const char* yes;
        const char* no;
    };
    const Case cases[] = {
        {true, "returnWindow/title.png", "returnWindow/confirm_1.png", "returnWindow/cancel_1.png"},
        {false, "returnWindow/Chinese/title.png", "returnWindow/Chinese/confirm_1.png",
         "returnWindow/Chinese/cancel_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        store().setBool(keys::isFirstSS, false);
        store().setBool(keys::isConversionEnglish, c.english);
        // Dropped after the settings are stored, so that the window is built from this case's
        // language and not from an instance left by the previous case.
        SwitchSprite::destroyInstance();
        onHostBackKey();
        ASSERT_TRUE(windowOpen());
        engine::Node* window = running().getChildByName("window");
        ASSERT_EQ(window->getChildrenCount(), 3u);
        auto* title = dynamic_cast<engine::Sprite*>(window->getChildren()[0].get());
        auto* yes = dynamic_cast<engine::ui::Button*>(window->getChildByName("Yes"));
        auto* no = dynamic_cast<engine::ui::Button*>(window->getChildByName("No"));
        ASSERT_TRUE(title && yes && no);
        EXPECT_EQ(title->getTexture()->getPath(), c.title);
        EXPECT_EQ(yes->getTexture()->getPath(), c.yes);
        EXPECT_EQ(no->getTexture()->getPath(), c.no);
        // Also readies the next case: with the window still open, its back key would close it.
        tapAt(centreOf("window/No"));
        EXPECT_FALSE(windowOpen()) << "the answers work the same in both languages";
    }
}

TEST_F(ExitWindow, BackTwiceOpensAndClosesItWithNothingBelowTouchedMeanwhile) {
    onHostBackKey();
    ASSERT_TRUE(windowOpen());
    // Everywhere but on "Yes" and "No": corners, the middle (the scene's own button), the title,
    // the window's edge, right beside the buttons.
    const Vec2 yes = centreOf("window/Yes");
    const Vec2 no = centreOf("window/No");
    // The buttons are 200 × 80 at scale 1.5, so 300 × 120 on screen: 70 above or below a centre is
    // 10 past the edge. The two centres are about 420 apart, which leaves a gap of about 120
    // around their midpoint.
    const Vec2 points[] = {{0, 0},
                           {1919, 1079},
                           {0, 1079},
                           {1919, 0},
                           {960, 540},
                           centreOf("window") + Vec2{0, 200},
                           yes + Vec2{0, 70},
                           no - Vec2{0, 70},
                           (yes + no) * 0.5f};
    for (Vec2 p : points) {
        tapAt(p);
        // A second finger presses at the point, slides to the middle and lifts there, over the
        // scene's own button, so a drag is tried as well as a tap.
        touchDown(2, p.x, p.y);
        touchMove(2, 960, 540);
        touchUp(2, 960, 540);
        EXPECT_TRUE(windowOpen()) << p.x << ", " << p.y;
    }
    EXPECT_EQ(touchesBelow(), 0);
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
    EXPECT_TRUE(sounds().empty());

    onHostBackKey();
    EXPECT_FALSE(windowOpen());
    EXPECT_FALSE(running().getChildByName("layerColor_"));
    EXPECT_FALSE(running().getChildByName("window"));
    tap(960, 540);
    // The counter stood at 0 until here, so 2 is this one tap's began and ended.
    EXPECT_EQ(*below_.buttonEvents, 2) << "the scene below takes touches again";
}

TEST_F(ExitWindow, NoClosesTheWindowSilently) {
    onHostBackKey();
    tapAt(centreOf("window/No"));
    EXPECT_FALSE(windowOpen());
    EXPECT_FALSE(running().getChildByName("window"));
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(touchesBelow(), 0);
    // Shows that closing by "No" leaves no trace of an open window; otherwise this press would be
    // spent on closing it.
    onHostBackKey();
    EXPECT_TRUE(windowOpen()) << "the next back opens it again";
}

TEST_F(ExitWindow, YesEndsTheGameAtOnce) {
    onHostBackKey();
    const Vec2 yes = centreOf("window/Yes");
    touchDown(1, yes.x, yes.y);
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded()) << "only the release acts";
    touchUp(1, yes.x, yes.y);
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
    // `below_` shares ownership of the scene, so it can still be asked after the director has let
    // it go.
    EXPECT_FALSE(below_.scene->isRunning());
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(touchesBelow(), 0);
}

// The same open window serves both buttons, so the first slide must leave it intact for the
// second.
TEST_F(ExitWindow, APressThatSlidesOffItsButtonDoesNothing) {
    onHostBackKey();
    for (const char* button : {"window/Yes", "window/No"}) {
        const Vec2 at = centreOf(button);
        touchDown(1, at.x, at.y);
        touchMove(1, 10, 10);
        touchUp(1, 10, 10);
        EXPECT_TRUE(windowOpen()) << button;
        EXPECT_FALSE(engine::Director::getInstance()->hasEnded()) << button;
    }
    EXPECT_EQ(touchesBelow(), 0);
}

TEST_F(ExitWindow, TheWindowGoesWithAReplacedSceneAndTheNextBackOpensANewOne) {
    struct Case {
        const char* how;
        bool fade;
    };
    for (const Case c : {Case{"replaced at once", false}, Case{"replaced through a fade", true}}) {
        SCOPED_TRACE(c.how);
        onHostBackKey();
        ASSERT_TRUE(windowOpen());
        Below next = makeBelow(c.how);
        // A timer of the scene below changes the scene while the window is open.
        std::shared_ptr<engine::Scene> incoming = next.scene;
        // The change comes at 0.5 s and the fade lasts another 0.5 s, so both cases are over well
        // within the 2 seconds run below.
        running().scheduleOnce(
            [incoming, fade = c.fade](float) {
                // Typed as a plain scene so that it can hold either the incoming scene or the
                // transition wrapped around it.
                std::shared_ptr<engine::Scene> target = incoming;
                if (fade) target = engine::TiledFadeTransition::create(0.5, incoming);
                engine::Director::getInstance()->replaceScene(target);
            },
            0.5f, "change");
        seconds(2);
        // Must be the new scene itself: a transition still running here would mean the fade had
        // not finished.
        ASSERT_EQ(&running(), next.scene.get());
        EXPECT_FALSE(windowOpen());
        EXPECT_FALSE(running().getChildByName("window"));

        // This press has to open a window. If the one lost with the old scene still counted as
        // open, it would close instead.
        onHostBackKey();
        EXPECT_TRUE(windowOpen());
        tapAt(centreOf("window/No"));
        EXPECT_FALSE(windowOpen());
        EXPECT_EQ(*next.sceneTouches + *next.buttonEvents, 0);
        // The next round starts over this scene, now the running one.
        below_ = next;
    }
}

TEST_F(ExitWindow, WithoutARunningSceneBackDoesNothing) {
    engine::Director::getInstance()->reset();
    onHostBackKey();
    // Called directly with no sender and with the phase that acts on a release, since without a
    // scene there is no button to tap.
    KeyBoardLayer::exitBtnEvent(nullptr, engine::TouchPhase::Ended);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->hasEnded());
}

TEST_F(ExitWindow, WithoutItsPictureTheWindowStaysClosedWithOneLogLine) {
    // Has to happen before the first back key, so that the window's picture is looked for and not
    // found.
    std::filesystem::remove(useOwnResources() + "returnWindow/window.png");
    expectLogLine("texture: missing picture returnWindow/window.png");
    expectLogLine("exitWindow: returnWindow/window.png is missing");
    const std::size_t before = running().getChildrenCount();
    // Cleared so that the count below covers just the three presses.
    logged().clear();
    for (int i = 0; i < 3; ++i) onHostBackKey();
    EXPECT_EQ(running().getChildrenCount(), before) << "no shade without a window to show";
    // Three lines for three presses also show that a failed opening does not count as open, or the
    // second press would have tried to close it.
    EXPECT_EQ(logged().tagged("exitWindow").size(), 3u) << "one line per back key";
    tap(960, 540);
    // Began and ended both arrive, so no invisible blocker was left over the scene.
    EXPECT_EQ(*below_.buttonEvents, 2);
}

}  // namespace
