#pragma once
// WebPage: the canvas the game draws on, its WebGL context, and the page's input as the game
// sees it.

#include <functional>
#include <memory>

#include "engine/base/types.h"
#include "engine/director/view.h"
#include "engine/input/touch.h"
#include "engine/render/renderer.h"

namespace engine {

/// What the page reports to the program, touches in design units.
struct PageEvents {
    std::function<void(TouchPhase, int id, Vec2 designPoint)> touch;
    std::function<void()> backKey;     // Escape or Backspace
    std::function<void()> background;  // the tab was hidden
    std::function<void()> foreground;  // the tab was shown again
};

/// The canvas "#canvas", kept at the size of the window in device pixels. The mouse's left
/// button is finger 1; each finger of a touch screen is a finger of its own, so two fingers
/// reach the game as two touches.
class WebPage {
public:
    /// Creates the WebGL 1 context with the asked attributes; nothing (and one log line) if the
    /// browser has no WebGL.
    static std::unique_ptr<WebPage> create(const ContextAttributes& attributes);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    /// A renderer drawing into the canvas.
    std::unique_ptr<Renderer> makeRenderer();
    /// Fits the canvas to its place in the window, in device pixels but no more than the game's
    /// 1920 x 1080 canvas needs, and returns its size in pixels.
    Size fitCanvas();
    /// Starts delivering the page's events through `view` (the mapping of pixels to design
    /// units) to `events`; replaces what was delivered before.
    void listen(std::shared_ptr<const View> view, PageEvents events);
    /// Stops delivering events.
    void stopListening();

    /// The page's state, shared with its event handlers.
    struct Impl;

private:
    WebPage() = default;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
