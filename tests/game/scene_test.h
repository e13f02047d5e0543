#pragma once
// SceneTest: the base of the tests of every game scene. On top of GameTest it names the scene the
// player sees, checks the tiled fade between scenes, reads pictures, labels and sounds back, and
// presses buttons and drags fingers the way a player does.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/types.h"
#include "engine/director/director.h"
#include "engine/node/node.h"
#include "tests/game/game_test.h"

class SceneTest : public GameTest {
protected:
    /// A button's two scales: at rest and while a finger is on it.
    struct PressLook {
        float resting;
        float pressed;
    };

    static engine::Director& director() { return *engine::Director::getInstance(); }

    /// The class of the game scene the player sees: the shown scene's own class, or for a plain
    /// scene that wraps one game layer (title, intro) the layer's class. "" with no scene.
    [[nodiscard]] std::string shownClass() const;
    /// True while a transition stands between two scenes.
    [[nodiscard]] static bool inTransition();
    /// Checks the half-second tiled fade the game changes scenes with: running now and showing
    /// the scene of `sceneClass` through it, over after 0.5 s with that scene shown.
    void expectTiledFadeTo(std::string_view sceneClass);

    /// The node at `path`, or a test failure naming the path (and null).
    engine::Node* need(std::string_view path) const;
    /// Down at `from`, `moves` moves spread evenly to `to` (one frame each), up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 6);
    /// Presses the button at `path` at its centre and lets go off it, checking its scale on the
    /// way: pressed while the finger is down, resting again once the finger moves and when it is
    /// lifted away from the button (which cancels the press, so the button does not act).
    void expectPressFeedback(std::string_view path, PressLook look);

    /// The resource path of the picture a sprite, image or button shows; "" if none.
    [[nodiscard]] std::string pictureOf(std::string_view path) const;
    /// The text of an atlas label.
    [[nodiscard]] std::string labelText(std::string_view path) const;
    /// Whether the widget at `path` takes touches.
    [[nodiscard]] bool touchable(std::string_view path) const;

    /// Drops the audio calls recorded so far.
    void forgetSounds() { (void)sounds(); }
    /// How often `line` is among `lines`.
    static int count(const std::vector<std::string>& lines, std::string_view line);
    /// The index of the first `line` in `lines`, or -1.
    static int indexOf(const std::vector<std::string>& lines, std::string_view line);

    static constexpr const char* kButtonSound = "effect Music/Sound/sound_button.wav";
    static constexpr const char* kTouchSound = "effect Music/Sound/sound_touch.m4a";
    static constexpr PressLook kPlainPress{1.0f, 0.95f};
    static constexpr PressLook kReturnPress{0.7f, 0.65f};
};
