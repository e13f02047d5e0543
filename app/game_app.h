#pragma once
// GameApp: the application object. It configures the view and runs the splash first.

#include "engine/director/application.h"

class GameApp : public engine::Application {
public:
    GameApp() = default;
    ~GameApp() override;

    /// Creates (or reuses) the view, fixes the design resolution, the frame interval and the
    /// resource folder, and runs the splash as the first scene. Always succeeds.
    bool onLaunchFinished() override;
    /// Stops the frame loop; every running action and timer is frozen where it is.
    void onEnteredBackground() override;
    /// Restarts the frame loop.
    void onWillEnterForeground() override;
    /// RGBA 8888, depth 24, stencil 8, no multisampling.
    void onConfigureContext() override;
};

/// The native start-up hook: one debug line tagged "main", then a new GameApp in the
/// process-wide holder (an older one is destroyed).
void startGameApp();

/// The application object in the holder, or nullptr before the first start.
GameApp* currentGameApp();
