#pragma once
// KeyBoardLayer: the back-key exit window over whatever scene runs.

#include "engine/input/touch.h"
#include "engine/node/scene.h"

/// The window is three nodes added to the running scene ("KeepOut", "layerColor_", "window"),
/// found again by name; the class itself is never instantiated by the game.
class KeyBoardLayer : public engine::Layer {
public:
    /// Opens the window on the running scene, or closes it if it is open. Opening cancels every
    /// touch that is down, so nothing below goes on being touched under the window.
    static void onPhoneKey();
    /// Handler of "Yes" (ends the game) and "No" (closes the window), on release.
    static void exitBtnEvent(engine::Node* sender, engine::TouchPhase phase);

private:
    static void closeWindow(engine::Node& scene);
};
