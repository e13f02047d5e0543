/*
 * Checks the touch behaviour that panels, scroll views, images and buttons share as widgets. Most
 * tests put a widget in front of a listener on the scene and tap on it: an empty journal means
 * that the widget took the tap, and scene entries mean that it let the tap through. The rest cover
 * hit tests under moved and scaled parents, and the listener's life as a widget enters and leaves
 * the scene.
 */
#include "engine/ui/widget.h"

#include <gtest/gtest.h>

#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/widget_test_support.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

class WidgetTouchTest : public testing::WidgetTest {
protected:
    /// A widget of 200 × 100 from (100, 100) to (300, 200).
    template <class W>
    std::shared_ptr<W> place(std::shared_ptr<W> w) {
        // With the anchor in the lower left corner, the position is that corner and not the
        // centre.
        w->setAnchorPoint({0, 0});
        w->setContentSize({200, 100});
        w->setPosition(100, 100);
        scene->addChild(w);
        return w;
    }
    /// Who hears a tap at (150, 150): the scene listener or nobody.
    Strings tapThrough() {
        // Starts from an empty journal, so that the result holds this one tap and nothing earlier.
        journal.clear();
        touch(TouchPhase::Began, {150, 150});
        touch(TouchPhase::Ended, {150, 150});
        return journal;
    }
};

TEST_F(WidgetTouchTest, ContainersTakeTouchesOnlyWhenTouchIsOn) {
    // Stays registered for the whole test, behind each widget placed later.
    listenOn(*scene, "scene");
    const Strings reachesScene{"scene began", "scene ended"};
    const Strings swallowed{};

    auto panel = place(ui::Panel::create());
    EXPECT_FALSE(panel->isTouchEnabled()) << "a panel starts with touch off";
    EXPECT_EQ(tapThrough(), reachesScene);
    panel->setTouchEnabled(true);
    EXPECT_EQ(tapThrough(), swallowed);
    // The widgets share one rectangle, so each must go before the next is placed, or it could
    // swallow the taps meant for its successor.
    panel->removeFromParent();

    auto scroll = place(ui::ScrollView::create());
    EXPECT_TRUE(scroll->isTouchEnabled()) << "a scroll view starts with touch on";
    EXPECT_EQ(tapThrough(), swallowed);
    scroll->setTouchEnabled(false);
    EXPECT_EQ(tapThrough(), reachesScene);
    scroll->removeFromParent();

    auto image = place(ui::ImageView::create());
    EXPECT_FALSE(image->isTouchEnabled());
    EXPECT_EQ(tapThrough(), reachesScene);
    image->setTouchEnabled(true);
    EXPECT_EQ(tapThrough(), swallowed);
}

TEST_F(WidgetTouchTest, ButtonsInsideAnUntouchableContainerStillWork) {
    listenOn(*scene, "scene");
    auto scroll = place(ui::ScrollView::create());
    scroll->setTouchEnabled(false);
    scroll->setScrollBarEnabled(false);
    EXPECT_FALSE(scroll->isScrollBarEnabled());
    // Being a child of the scroll view, the button must work although its container ignores
    // touches.
    addButton("btn_1", {50, 50}, scroll.get());  // 100..300 + (0..100): world (100..200, 130..170)
    journal.clear();
    touch(TouchPhase::Began, {150, 150});
    touch(TouchPhase::Ended, {150, 150});
    EXPECT_EQ(journal, (Strings{"btn_1 began", "btn_1 ended"}));
    journal.clear();
    // Inside the scroll view's 100..300 × 100..200 but off the button, so the tap falls through
    // both to the scene.
    touch(TouchPhase::Began, {290, 190});
    touch(TouchPhase::Ended, {290, 190});
    EXPECT_EQ(journal, (Strings{"scene began", "scene ended"}));
}

TEST_F(WidgetTouchTest, HitTestIsInWorldSpaceThroughMovedAndScaledParents) {
    auto parent = Node::create();
    parent->setPosition(1000, 500);
    parent->setScale(2);
    scene->addChild(parent);
    // Centred on the parent's origin: 100 × 40 at scale 2 covers 900..1100 × 460..540.
    auto button = addButton("b", {0, 0}, parent.get());
    // The point (1100, 540) is exactly the upper right corner and still counts as a hit, while 899
    // and 541 each lie one unit outside.
    const struct {
        Vec2 at;
        bool hit;
    } cases[] = {{{1000, 500}, true}, {{901, 461}, true},   {{1100, 540}, true},
                 {{899, 500}, false}, {{1000, 541}, false}, {{500, 300}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        EXPECT_EQ(button->hitTest(c.at), c.hit);
        journal.clear();
        touch(TouchPhase::Began, c.at);
        touch(TouchPhase::Ended, c.at);
        // A real tap must agree with hitTest(): the journal has entries exactly when the point is
        // a hit.
        EXPECT_EQ(!journal.empty(), c.hit);
    }
}

TEST_F(WidgetTouchTest, ListenerLivesWhileTheWidgetIsInTheRunningScene) {
    // The counts are compared with this starting value, so listeners that already exist do not
    // matter.
    const std::size_t before = touches().listenerCount();
    auto panel = ui::Panel::create();
    EXPECT_EQ(touches().listenerCount(), before) << "not in a scene yet";
    scene->addChild(panel);
    EXPECT_EQ(touches().listenerCount(), before + 1);
    // The listener goes with the removal from the scene and not with the destruction of the panel,
    // which the test still holds.
    panel->removeFromParent();
    EXPECT_EQ(touches().listenerCount(), before);
    scene->addChild(panel);
    scene->addChild(panel);  // re-adding must not register twice
    EXPECT_EQ(touches().listenerCount(), before + 1);
}

TEST_F(WidgetTouchTest, EveryKindNamesItsClass) {
    // Also shows that each kind can be created without arguments.
    EXPECT_EQ(ui::Panel::create()->getTypeName(), "Panel");
    EXPECT_EQ(ui::ScrollView::create()->getTypeName(), "ScrollView");
    EXPECT_EQ(ui::ImageView::create()->getTypeName(), "ImageView");
    EXPECT_EQ(ui::Button::create()->getTypeName(), "Button");
}

}  // namespace
}  // namespace engine
