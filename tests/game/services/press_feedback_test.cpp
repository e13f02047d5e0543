#include "services/press_feedback.h"

#include <gtest/gtest.h>

#include "engine/node/node.h"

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

}  // namespace
