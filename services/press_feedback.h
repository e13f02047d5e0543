#pragma once
// Press feedback of buttons: they shrink while pressed and act when the finger is lifted.

#include "engine/input/touch.h"
#include "engine/node/node.h"

struct PressScales {
    float resting;
    float pressed;
};
/// Most buttons: 1.0, pressed 0.95.
inline constexpr PressScales kPlainButton{1.0f, 0.95f};
/// Return buttons: 0.7, pressed 0.65.
inline constexpr PressScales kReturnButton{0.7f, 0.65f};

/// Began shows the pressed scale; moved and cancelled the resting one; ended the resting one
/// too unless `restOnRelease` is false. Returns true for ended: the button should act.
inline bool releasedWithFeedback(engine::Node* sender, engine::TouchPhase phase, PressScales s,
                                 bool restOnRelease = true) {
    if (!sender) return false;
    switch (phase) {
        case engine::TouchPhase::Began:
            sender->setScale(s.pressed);
            return false;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Cancelled:
            sender->setScale(s.resting);
            return false;
        case engine::TouchPhase::Ended:
            if (restOnRelease) sender->setScale(s.resting);
            return true;
    }
    return false;
}
