/*
 * Holds the frame size, zoom factor and design size that map window points to design points and
 * back, plus one shared set of context attributes. The constructor and both size setters accept
 * only finite, positive sizes, and the two mapping functions divide by those sizes without
 * checking again.
 */
#include "engine/director/view.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

bool usableSize(Size s) {
    return std::isfinite(s.width) && std::isfinite(s.height) && s.width > 0.f && s.height > 0.f;
}

std::string describe(Size s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

// The set is built on first use, so it can be read or changed before a View exists and whatever
// the order of static initialisation.
ContextAttributes& contextAttributes() {
    static ContextAttributes attrs;
    return attrs;
}

}  // namespace

View::View(std::string title, Size framePixels, float zoomFactor)
    : title_(std::move(title)), frame_(framePixels), zoom_(zoomFactor), design_(framePixels) {
    // The finiteness test is needed because NaN compares false with 0 and would pass the second
    // test alone.
    if (!std::isfinite(zoom_) || zoom_ <= 0.f) {
        log(LogPriority::Warn, "view", "frame zoom factor must be positive; using 1");
        zoom_ = 1.f;
    }
    if (!usableSize(frame_)) {
        log(LogPriority::Warn, "view",
            "window size " + describe(frame_) + " is not usable; using 1920 x 1080");
        frame_ = {1920.f, 1080.f};
    }
    // The initialiser list copied the size before it was checked, so the design size is taken
    // again from the accepted frame.
    design_ = frame_;
}

void View::setFrameSize(Size pixels) {
    // A minimised window can report an empty size; keeping the last good one keeps the
    // mapping of touches finite.
    if (!usableSize(pixels)) {
        log(LogPriority::Warn, "view",
            "window size " + describe(pixels) + " is not usable; keeping " + describe(frame_));
        return;
    }
    frame_ = pixels;
}

void View::setDesignResolutionSize(Size design, ResolutionPolicy /*policy*/) {
    if (!usableSize(design)) {
        log(LogPriority::Warn, "view",
            "design resolution " + describe(design) + " is not usable; keeping " +
                describe(design_));
        return;
    }
    design_ = design;
}

Vec2 View::windowToDesign(Vec2 pixel) const {
    // The window shows the frame enlarged by the zoom factor; each axis is stretched on its own.
    const float sx = design_.width / (frame_.width * zoom_);
    const float sy = design_.height / (frame_.height * zoom_);
    // With a 1920 x 1080 frame, zoom 1 and a 960 x 540 design, both scales are 0.5, so pixel (200,
    // 100) becomes (100, 540 - 50) = (100, 490). designToWindow takes that point back to (200,
    // 100).
    return {pixel.x * sx, design_.height - pixel.y * sy};
}

Vec2 View::designToWindow(Vec2 design) const {
    const float sx = frame_.width * zoom_ / design_.width;
    const float sy = frame_.height * zoom_ / design_.height;
    return {design.x * sx, (design_.height - design.y) * sy};
}

// Corrections are made on a copy, so the caller's struct stays as it was and the shared set is
// replaced only once each field has been checked.
void View::setContextAttributes(const ContextAttributes& attrs) {
    ContextAttributes checked = attrs;
    for (int* bits : {&checked.redBits, &checked.greenBits, &checked.blueBits, &checked.alphaBits,
                      &checked.depthBits, &checked.stencilBits, &checked.multisamplingCount}) {
        if (*bits < 0) {
            log(LogPriority::Warn, "view", "a negative context attribute was asked for; using 0");
            *bits = 0;
        }
    }
    contextAttributes() = checked;
}

const ContextAttributes& View::getContextAttributes() { return contextAttributes(); }

}  // namespace engine
