#include "services/press_feedback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "engine/ui/button.h"
#include "tests/game/game_test.h"

namespace {

using engine::TouchPhase;

TEST(PressFeedback, ButtonsShrinkWhilePressedAndActOnRelease) {
    struct Case {
        PressScales scales;
        bool restOnRelease;
        TouchPhase phase;
        float scaleAfter;
        bool acts;
    };
    const Case cases[] = {
        {kPlainButton, true, TouchPhase::Began, 0.95f, false},
        {kPlainButton, true, TouchPhase::Moved, 1.0f, false},
        {kPlainButton, true, TouchPhase::Cancelled, 1.0f, false},
        {kPlainButton, true, TouchPhase::Ended, 1.0f, true},
        {kReturnButton, true, TouchPhase::Began, 0.65f, false},
        {kReturnButton, true, TouchPhase::Moved, 0.7f, false},
        {kReturnButton, true, TouchPhase::Cancelled, 0.7f, false},
        {kReturnButton, true, TouchPhase::Ended, 0.7f, true},
        // A button that leaves with its own animation keeps the pressed scale when released.
        {kPlainButton, false, TouchPhase::Ended, 0.95f, true},
    };
    for (const Case& c : cases) {
        auto button = engine::Node::create();
        button->setScale(c.scales.pressed);  // as a press leaves it
        const bool acts = releasedWithFeedback(button.get(), c.phase, c.scales, c.restOnRelease);
        SCOPED_TRACE(static_cast<int>(c.phase));
        EXPECT_EQ(acts, c.acts);
        EXPECT_FLOAT_EQ(button->getScaleX(), c.scaleAfter);
        EXPECT_FLOAT_EQ(button->getScaleY(), c.scaleAfter);
    }
}

TEST(PressFeedback, NoSenderNeverActs) {
    for (TouchPhase phase :
         {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled})
        EXPECT_FALSE(releasedWithFeedback(nullptr, phase, kPlainButton));
}

class PressFeedbackOnAButton : public GameTest {};

// A real button in a scene: the scale follows the finger as it leaves the button and comes
// back, the same as its picture does, and only a lift on the button acts.
TEST_F(PressFeedbackOnAButton, TheScaleFollowsTheFingerOnAndOffTheButton) {
    writePicture("button.png", {100, 40});
    struct Step {
        TouchPhase phase;
        engine::Vec2 at;
        bool onButton;  // whether the finger is on the button after the step
    };
    // The button covers 450..550 × 280..320 at its resting scale 1.0; 0.95 shrinks it to
    // 452.5..547.5 × 281..319, and the hit test uses the scale shown at the time.
    const engine::Vec2 centre{500, 300}, nudged{502, 300}, off{900, 300}, back{510, 305};
    const struct {
        const char* what;
        std::vector<Step> steps;
        bool acts;
    } cases[] = {
        {"a move of 2 units stays pressed",
         {{TouchPhase::Began, centre, true},
          {TouchPhase::Moved, nudged, true},
          {TouchPhase::Ended, nudged, false}},
         true},
        {"off and back on",
         {{TouchPhase::Began, centre, true},
          {TouchPhase::Moved, off, false},
          {TouchPhase::Moved, back, true},
          {TouchPhase::Ended, back, false}},
         true},
        {"lifted off",
         {{TouchPhase::Began, centre, true},
          {TouchPhase::Moved, off, false},
          {TouchPhase::Ended, off, false}},
         false},
        {"cancelled on the button",
         {{TouchPhase::Began, centre, true}, {TouchPhase::Cancelled, centre, false}},
         false},
    };
    for (const PressScales scales : {kPlainButton, kReturnButton}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at resting scale " +
                         std::to_string(scales.resting));
            auto scene = engine::Scene::create();
            auto button = engine::ui::Button::create("button.png", "button.png");
            ASSERT_TRUE(button);
            button->setPosition(500, 300);
            button->setScale(scales.resting);
            bool acted = false;
            button->addTouchEventListener([&acted, scales](engine::Node* s, TouchPhase p) {
                if (releasedWithFeedback(s, p, scales)) acted = true;
            });
            scene->addChild(button);
            runScene(scene);
            // Positions are scaled about the button's centre so that they stay on or off it
            // whatever its scale.
            const auto at = [&](engine::Vec2 p) {
                return engine::Vec2{500 + (p.x - 500) * scales.resting,
                                    300 + (p.y - 300) * scales.resting};
            };
            for (const Step& s : c.steps) {
                const engine::Vec2 p = at(s.at);
                switch (s.phase) {
                    case TouchPhase::Began:
                        touchDown(1, p.x, p.y);
                        break;
                    case TouchPhase::Moved:
                        touchMove(1, p.x, p.y);
                        break;
                    case TouchPhase::Ended:
                        touchUp(1, p.x, p.y);
                        break;
                    case TouchPhase::Cancelled:
                        touchCancel(1, p.x, p.y);
                        break;
                }
                const float expected = s.onButton ? scales.pressed : scales.resting;
                EXPECT_FLOAT_EQ(button->getScale(), expected) << "after " << s.at.x;
                EXPECT_EQ(button->isHighlighted(), s.onButton);
            }
            EXPECT_EQ(acted, c.acts);
        }
    }
}

}  // namespace
