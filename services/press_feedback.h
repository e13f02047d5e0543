#pragma once
// Press feedback of buttons: they shrink while pressed and act when the finger is lifted.

#include "engine/input/touch.h"
#include "engine/node/node.h"
#include "engine/ui/button.h"

struct PressScales {
    float resting;
    float pressed;
};
/// Most buttons: 1.0, pressed 0.95.
inline constexpr PressScales kPlainButton{1.0f, 0.95f};
/// Return buttons: 0.7, pressed 0.65.
inline constexpr PressScales kReturnButton{0.7f, 0.65f};

/// The scale follows the finger: pressed while it is on the button (Began, and Moved while the
/// button is highlighted), resting while it is off (Moved off it, Cancelled), pressed again when
/// it comes back. Ended shows the resting scale too unless `restOnRelease` is false. A sender
/// that is not a button cannot tell where the finger is, so a move counts as off it. Returns
/// true for Ended: the button should act.
inline bool releasedWithFeedback(engine::Node* sender, engine::TouchPhase phase, PressScales s,
                                 bool restOnRelease = true) {
    if (!sender) return false;
    switch (phase) {
        case engine::TouchPhase::Began:
            sender->setScale(s.pressed);
            return false;
        case engine::TouchPhase::Moved: {
            const auto* button = dynamic_cast<const engine::ui::Button*>(sender);
            sender->setScale(button && button->isHighlighted() ? s.pressed : s.resting);
            return false;
        }
        case engine::TouchPhase::Cancelled:
            sender->setScale(s.resting);
            return false;
        case engine::TouchPhase::Ended:
            if (restOnRelease) sender->setScale(s.resting);
            return true;
    }
    return false;
}
