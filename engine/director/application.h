#pragma once
// Application: the base of the game's application object; the platform calls its callbacks.

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The current application object (the newest one constructed), or nullptr.
    static Application* getInstance();

    /// The application has finished launching: create the view and run the first scene.
    virtual bool onLaunchFinished() = 0;
    /// The application went to the background.
    virtual void onEnteredBackground() = 0;
    /// The application is about to come back to the foreground.
    virtual void onWillEnterForeground() = 0;
    /// Before the GL surface is created: the game states its context attributes.
    virtual void onConfigureContext() {}
};

}  // namespace engine
