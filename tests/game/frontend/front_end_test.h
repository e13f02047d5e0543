#pragma once
// FrontEndTest: scenario tests of the splash, the title, the intro, the hub and the album with
// the shipped resources. On top of GameTest it starts the front-end scenes, names the scene the
// player sees, taps nodes by their path and reads pictures, labels and sounds back.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/node/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "frontend/album.h"
#include "frontend/entrance_interface.h"
#include "frontend/main_interface.h"
#include "frontend/passing_animation.h"
#include "tests/game/game_test.h"

class FrontEndTest : public GameTest {
protected:
    static engine::Director& director() { return *engine::Director::getInstance(); }

    void runTitle() { runScene(EntranceInterface::createScene()); }
    void runIntro() { runScene(PassingAnimation::createScene()); }
    void runHub() { runScene(MainInterface::createScene()); }

    /// The class of the game scene the player sees: the shown scene's own class, or for a plain
    /// scene that wraps one game layer (title, intro) the layer's class. "" with no scene.
    [[nodiscard]] std::string shownClass() const {
        engine::Scene* scene = shownScene();
        if (!scene) return "";
        if (scene->getTypeName() == "Scene" && !scene->getChildren().empty())
            return std::string(scene->getChildren().front()->getTypeName());
        return std::string(scene->getTypeName());
    }
    /// True while a transition stands between two scenes.
    [[nodiscard]] static bool inTransition() {
        engine::Scene* running = director().getRunningScene();
        return running && running->isTransition();
    }
    /// Checks the half-second tiled fade the front end changes scenes with: running now and
    /// showing the scene of `sceneClass` through it, over after 0.5 s with that scene shown.
    void expectTiledFadeTo(std::string_view sceneClass) {
        ASSERT_TRUE(inTransition());
        EXPECT_EQ(director().getRunningScene()->getTypeName(), "TiledFadeTransition");
        auto* fade = dynamic_cast<engine::TransitionScene*>(director().getRunningScene());
        ASSERT_TRUE(fade);
        EXPECT_DOUBLE_EQ(fade->getDuration(), 0.5);
        EXPECT_EQ(shownClass(), sceneClass);
        seconds(0.5);
        EXPECT_FALSE(inTransition());
        EXPECT_EQ(shownClass(), sceneClass);
    }
    /// The hub when it is the scene shown, else null.
    [[nodiscard]] MainInterface* hub() const { return dynamic_cast<MainInterface*>(shownScene()); }
    /// The album layer inside the shown hub, or null.
    [[nodiscard]] Album* album() const {
        MainInterface* h = hub();
        if (!h) return nullptr;
        for (const auto& child : h->getChildren())
            if (auto* a = dynamic_cast<Album*>(child.get())) return a;
        return nullptr;
    }

    /// The node at `path`, or a test failure naming the path (and null).
    engine::Node* need(std::string_view path) const {
        engine::Node* node = findNode(path);
        if (!node) ADD_FAILURE() << "no node " << path << " in the shown scene";
        return node;
    }
    /// Down at `from`, `moves` moves spread evenly to `to` (one frame each), up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 6) {
        touchDown(1, from.x, from.y);
        for (int i = 1; i <= moves; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            touchMove(1, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        }
        touchUp(1, to.x, to.y);
    }

    /// The resource path of the picture a sprite, image or button shows; "" if none.
    [[nodiscard]] std::string pictureOf(std::string_view path) const {
        engine::Node* node = need(path);
        const engine::Texture* texture = nullptr;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
            texture = sprite->getTexture().get();
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(node))
            texture = image->getTexture().get();
        if (auto* button = dynamic_cast<engine::ui::Button*>(node))
            texture = button->getTexture().get();
        return texture ? texture->getPath() : "";
    }
    /// The text of an atlas label.
    [[nodiscard]] std::string labelText(std::string_view path) const {
        auto* label = dynamic_cast<engine::ui::AtlasLabel*>(need(path));
        return label ? label->getString() : "<not a label>";
    }
    [[nodiscard]] bool touchable(std::string_view path) const {
        auto* widget = dynamic_cast<engine::ui::Widget*>(need(path));
        return widget && widget->isTouchEnabled();
    }

    /// Drops the audio calls recorded so far.
    void forgetSounds() { (void)sounds(); }

    /// How often `line` is among `lines`.
    static int count(const std::vector<std::string>& lines, std::string_view line) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    /// The index of the first `line` in `lines`, or -1.
    static int indexOf(const std::vector<std::string>& lines, std::string_view line) {
        const auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }

    static constexpr const char* kButtonSound = "effect Music/Sound/sound_button.wav";
    static constexpr const char* kTouchSound = "effect Music/Sound/sound_touch.m4a";
    static constexpr const char* kHomeMusic = "music Music/bgm_home.mp3";
    static constexpr const char* kAlbumMusic = "music Music/bgm_album.mp3";
};
