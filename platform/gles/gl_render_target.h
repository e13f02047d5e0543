#pragma once
// GlRenderTarget: an off-screen framebuffer with an RGBA colour texture and a stencil buffer.

#include <GLES2/gl2.h>

#include <memory>
#include <optional>

#include "engine/render/texture.h"

namespace engine {

/// How the depth and stencil buffers of a target are made.
enum class DepthStencilLayout {
    Best,      ///< one packed 24/8 buffer when the driver offers it, otherwise separate buffers
    Separate,  ///< a 16-bit depth and an 8-bit stencil buffer (drivers without packed 24/8)
};

/// A framebuffer object of a fixed pixel size. Its colour texture can be drawn like any other
/// (row 0 at the bottom). Needs its context current when created and destroyed.
class GlRenderTarget {
public:
    /// Nothing (and one log line) when the size is not positive, exceeds the GL limits, or the
    /// framebuffer is not complete with any depth and stencil layout.
    static std::unique_ptr<GlRenderTarget> create(
        int width, int height, DepthStencilLayout layout = DepthStencilLayout::Best);
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    [[nodiscard]] GLuint framebuffer() const { return framebuffer_; }
    [[nodiscard]] GLuint colorTexture() const { return color_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    /// True when the target has a stencil buffer of at least 8 bits.
    [[nodiscard]] bool hasStencil() const { return stencilBits_ >= 8; }
    /// The depth bits the target ended up with (24 packed, 16 separate, 0 if none could be had).
    [[nodiscard]] int depthBits() const { return depthBits_; }

    /// Reads the whole target back as straight-alpha RGBA with rows from the top. The renderer
    /// keeps colours premultiplied; this undoes that, so semi-transparent pixels keep their hue.
    [[nodiscard]] std::optional<Image> read() const;

private:
    GlRenderTarget() = default;
    bool attach(DepthStencilLayout layout, bool packedAvailable);
    void releaseDepthStencil();

    int width_ = 0, height_ = 0;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depthStencil_ = 0;  // packed 24/8, or the depth buffer when separate
    GLuint stencil_ = 0;       // separate stencil buffer
    int depthBits_ = 0;
    int stencilBits_ = 0;
};

/// Reads the framebuffer bound now, `width` × `height` pixels from its origin, as described
/// under GlRenderTarget::read.
[[nodiscard]] std::optional<Image> readFramebuffer(int width, int height);

/// True when the current context lists `name` among its extensions.
[[nodiscard]] bool hasGlExtension(const char* name);

}  // namespace engine
