#pragma once
// SdlWindow: the desktop window with a GLES2 context, and its input as the game sees it.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/types.h"
#include "engine/director/view.h"
#include "engine/input/touch.h"
#include "engine/render/renderer.h"

namespace engine {

/// What the window reports to the program, in design units for touches.
struct WindowEvents {
    std::function<void(TouchPhase, int id, Vec2 designPoint)> touch;
    std::function<void()> backKey;      // Escape or Backspace
    std::function<void()> compression;  // the tester's key for the host's compression notice
    std::function<void()> report;       // F10: the tester's key for a replayable recording
    std::function<void()> background;   // minimised
    std::function<void()> foreground;   // restored
    std::function<void()> quit;         // the window was closed
};

/// A resizable window whose GLES2 context has the asked attributes. The left mouse button is
/// finger 1; with Ctrl held, a second finger (id 2) mirrors it about the point where the press
/// began, so dragging makes a two-finger pinch or spread.
class SdlWindow {
public:
    /// Nothing (and one log line) if SDL, the window or the context cannot be created.
    static std::unique_ptr<SdlWindow> create(const std::string& title, Size pixels,
                                             const ContextAttributes& attributes);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// A renderer drawing into this window; present() swaps the window's buffers.
    std::unique_ptr<Renderer> makeRenderer();
    /// Handles every pending event; window pixels are mapped to design units through `view`.
    void pollEvents(const View& view, const WindowEvents& events);
    /// The drawable size in pixels.
    [[nodiscard]] Size pixelSize() const;
    /// The window's current picture as RGBA, rows from the top.
    [[nodiscard]] std::optional<Image> readPixels() const;

private:
    SdlWindow() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
