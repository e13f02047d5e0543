#pragma once
// Renderer: the interface through which the director draws a frame. Backends live in platform/.

#include <cstddef>
#include <optional>

#include "engine/base/types.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Draws one frame of `queue` (already sorted) to the screen. `design` is the design area
    /// the queue's coordinates are in; the backend stretches it over `viewportPixels`.
    virtual void drawFrame(const RenderQueue& queue, Size design, Size viewportPixels) = 0;
    /// Draws `queue` into an off-screen RGBA image of `pixels` (rows from the top), with a
    /// 24-bit depth and 8-bit stencil buffer; `design` maps onto the whole image.
    virtual std::optional<Image> renderToImage(const RenderQueue& queue, Size design,
                                               Size pixels) = 0;
    /// Ends the frame and shows what was drawn: a window swaps its buffers, the headless context
    /// waits until the GL has finished the frame.
    virtual void present() {}
    /// Uploads a decoded picture at once, so that its pixels leave the CPU even while nothing
    /// shows it yet (a hidden panel's pictures); the director calls it as pictures arrive.
    virtual void uploadTexture(const std::shared_ptr<const Texture>& texture) { (void)texture; }
    /// Draw calls issued by the last drawFrame or renderToImage.
    [[nodiscard]] virtual int lastDrawCalls() const = 0;
    /// Quads those draw calls drew, the stencil shapes of clips and the tiles of tile pictures
    /// included.
    [[nodiscard]] virtual std::size_t lastQuads() const = 0;
    /// Pixels those draw calls covered, on the screen and in every off-screen picture they drew
    /// into (stencil shapes included; quads counted whole, also where a clip hides them),
    /// divided by the pixels of the frame: 1 is the screen painted once.
    [[nodiscard]] virtual double lastFill() const = 0;
};

}  // namespace engine
