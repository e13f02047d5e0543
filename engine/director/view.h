#pragma once
// View: the window (or off-screen surface) the game is drawn into, and its design resolution.

#include <memory>
#include <string>

#include "engine/base/types.h"

namespace engine {

/// The attributes a game asks of the GL context before the surface exists.
struct ContextAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

enum class ResolutionPolicy { ExactFit };

/// Maps window pixels to design units. With exact fit each axis is scaled on its own, so the
/// whole design canvas covers the whole window: no bars, nothing cut off, aspect not kept.
class View {
public:
    View(std::string title, Size framePixels, float zoomFactor = 1.f);
    virtual ~View() = default;

    [[nodiscard]] const std::string& getTitle() const { return title_; }
    /// The window size in pixels; a resize of the window calls this. An empty or non-finite
    /// size (a minimised window) is logged and the previous size kept.
    virtual void setFrameSize(Size pixels);
    [[nodiscard]] Size getFrameSize() const { return frame_; }
    [[nodiscard]] float getZoomFactor() const { return zoom_; }

    /// Until this is called the design size equals the frame size. An empty or non-finite size
    /// is logged and ignored.
    void setDesignResolutionSize(Size design, ResolutionPolicy policy);
    [[nodiscard]] Size getDesignResolutionSize() const { return design_; }
    /// The design area that is visible; with exact fit, the whole design canvas.
    [[nodiscard]] Size getVisibleSize() const { return design_; }
    /// Window pixel (origin top-left, y down) to design point (origin bottom-left, y up). The
    /// window is the frame enlarged by the zoom factor.
    [[nodiscard]] Vec2 windowToDesign(Vec2 pixel) const;
    /// The inverse of windowToDesign.
    [[nodiscard]] Vec2 designToWindow(Vec2 design) const;

    /// What the platform asks of the GL context it creates next; negative values become 0.
    static void setContextAttributes(const ContextAttributes& attrs);
    [[nodiscard]] static const ContextAttributes& getContextAttributes();

private:
    std::string title_;
    Size frame_;
    float zoom_;
    Size design_;
};

}  // namespace engine
