/*
 * Carries out the checks and gestures shared by the scene tests. Nodes are looked up by path
 * through need, which reports a missing one and returns null; the readers built on it turn that
 * null into a harmless value, so a test goes on to its next check. Gestures go through GameTest's
 * touch calls and checks of a fade run its clock, so both move the game on for the caller.
 */
#include "tests/game/scene_test.h"

#include <algorithm>

#include "engine/director/transition.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"

std::string SceneTest::shownClass() const {
    engine::Scene* scene = shownScene();
    if (!scene) return "";
    // A plain scene is known by its type name "Scene" and answers with its first child's class;
    // with no child it answers "Scene" itself.
    if (scene->getTypeName() == "Scene" && !scene->getChildren().empty())
        return std::string(scene->getChildren().front()->getTypeName());
    return std::string(scene->getTypeName());
}

bool SceneTest::inTransition() {
    // During a change the running scene is the transition itself, while shownClass already names
    // the scene coming in.
    engine::Scene* running = director().getRunningScene();
    return running && running->isTransition();
}

void SceneTest::expectTiledFadeTo(std::string_view sceneClass) {
    // An ASSERT here leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(inTransition());
    EXPECT_EQ(director().getRunningScene()->getTypeName(), "TiledFadeTransition");
    auto* fade = dynamic_cast<engine::TransitionScene*>(director().getRunningScene());
    ASSERT_TRUE(fade);
    EXPECT_DOUBLE_EQ(fade->getDuration(), 0.5);
    EXPECT_EQ(shownClass(), sceneClass);
    // Uses up half a second of game time, which callers must count in their own later waits.
    seconds(0.5);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(shownClass(), sceneClass);
}

engine::Node* SceneTest::need(std::string_view path) const {
    engine::Node* node = findNode(path);
    // The failure is not fatal, so a caller that uses the pointer directly needs its own check for
    // null.
    if (!node) ADD_FAILURE() << "no node " << path << " in the shown scene";
    return node;
}

void SceneTest::drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    touchDown(1, from.x, from.y);
    for (int i = 1; i <= moves; ++i) {
        // The first move is already one step along and the last one reaches the end. From (484.5,
        // 215) to (450, 700) in 10 moves, the first lands on (481.05, 263.5).
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        touchMove(1, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    touchUp(1, to.x, to.y);
}

void SceneTest::expectPressFeedback(std::string_view path, PressLook look) {
    SCOPED_TRACE(std::string("pressing ") + std::string(path));
    engine::Ref<engine::Node> button(need(path));
    if (!button) return;
    // Measured before the press, since the button changes scale under the finger and its box would
    // change with it.
    const engine::Rect box = button->worldBoundingBox();
    const engine::Vec2 at = box.center();
    touchDown(1, at.x, at.y);
    EXPECT_FLOAT_EQ(button->getScaleX(), look.pressed) << "while the finger is down";
    EXPECT_FLOAT_EQ(button->getScaleY(), look.pressed) << "while the finger is down";
    touchMove(1, at.x + 1, at.y);
    EXPECT_FLOAT_EQ(button->getScaleX(), look.pressed) << "while the finger moves on it";
    // Off the button's box, back on it, and lifted off it, so the press is cancelled.
    const engine::Vec2 away{box.maxX() + box.size.width + 50, box.maxY() + box.size.height + 50};
    touchMove(1, away.x, away.y);
    EXPECT_FLOAT_EQ(button->getScaleX(), look.resting) << "while the finger is off it";
    touchMove(1, at.x, at.y);
    EXPECT_FLOAT_EQ(button->getScaleX(), look.pressed) << "when the finger comes back";
    // The last move put the finger back on the button, so it is the point of the release that
    // cancels the press.
    touchUp(1, away.x, away.y);
    EXPECT_FLOAT_EQ(button->getScaleX(), look.resting) << "after the finger left the button";
    EXPECT_FLOAT_EQ(button->getScaleY(), look.resting) << "after the finger left the button";
}

std::string SceneTest::pictureOf(std::string_view path) const {
    engine::Node* node = need(path);
    const engine::Texture* texture = nullptr;
    // A cast of null gives null, so a missing node passes all three checks and ends as "".
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) texture = sprite->getTexture().get();
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node))
        texture = image->getTexture().get();
    if (auto* button = dynamic_cast<engine::ui::Button*>(node))
        texture = button->getTexture().get();
    return texture ? texture->getPath() : "";
}

std::string SceneTest::labelText(std::string_view path) const {
    auto* label = dynamic_cast<engine::ui::AtlasLabel*>(need(path));
    // The odd text keeps a wrong or missing node apart from a label that is empty.
    return label ? label->getString() : "<not a label>";
}

bool SceneTest::touchable(std::string_view path) const {
    auto* widget = dynamic_cast<engine::ui::Widget*>(need(path));
    // A missing node also gives false, but need has recorded a failure, so expecting false cannot
    // hide a wrong path.
    return widget && widget->isTouchEnabled();
}

int SceneTest::count(const std::vector<std::string>& lines, std::string_view line) {
    // Compares whole lines, so the leading "voice " or "effect " must be part of the text searched
    // for.
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

int SceneTest::indexOf(const std::vector<std::string>& lines, std::string_view line) {
    const auto it = std::find(lines.begin(), lines.end(), line);
    // Check for -1 before comparing two positions: a missing line would otherwise seem to come
    // first.
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}
