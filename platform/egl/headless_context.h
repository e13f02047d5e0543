#pragma once
// HeadlessContext: a GLES2 context with no window, whose frames are drawn into a picture.

#include <memory>
#include <optional>
#include <string>

#include "engine/director/view.h"
#include "engine/render/renderer.h"
#include "platform/gles/gl_render_target.h"
#include "platform/gles/gles_renderer.h"

namespace engine {

/// The headless runner's renderer: EGL on Mesa's surfaceless platform (the software rasteriser
/// when there is no GPU), a config with the asked colour, depth and stencil bits and no
/// multisampling, and no surface at all. Frames go into an off-screen picture of the window
/// size, which `readFrame()` returns for screenshots.
///
/// The context is made current on the thread that creates it and again before every call that
/// draws, so another GL user in the same process (a window, a benchmark) may come in between.
class HeadlessContext final : public Renderer {
public:
    /// Nothing (and one log line saying which step failed) when no EGL display, config or
    /// context can be had, or the renderer cannot run in it; the caller then goes on without
    /// rendering.
    static std::unique_ptr<HeadlessContext> create(
        Size windowPixels = {1920, 1080},
        const ContextAttributes& attributes = View::getContextAttributes());
    ~HeadlessContext() override;
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    /// Draws into the frame picture. A viewport other than the picture's size resizes the
    /// picture first (an unusable one is logged and keeps the old picture).
    void drawFrame(const RenderQueue& queue, Size design, Size viewportPixels) override;
    /// Ends the frame as a swap does: waits until the GL has carried out every command of it.
    void present() override;
    std::optional<Image> renderToImage(const RenderQueue& queue, Size design, Size pixels) override;
    void uploadTexture(const std::shared_ptr<const Texture>& texture) override;
    [[nodiscard]] int lastDrawCalls() const override;
    [[nodiscard]] std::size_t lastQuads() const override;
    [[nodiscard]] double lastFill() const override;

    /// The frame drawn last, RGBA with rows from the top; opaque black before the first frame.
    /// Costs a full read-back of the frame.
    [[nodiscard]] std::optional<Image> readFrame();
    /// The frame picture's size in pixels.
    [[nodiscard]] Size frameSize() const;

    /// Makes this context current on the calling thread; false (and one log line) on failure.
    bool makeCurrent();
    /// The GL renderer's own name, such as "llvmpipe (LLVM 15.0.6, 256 bits)".
    [[nodiscard]] const std::string& deviceName() const { return deviceName_; }
    [[nodiscard]] GlesRenderer& renderer() { return *renderer_; }

private:
    struct Egl;
    HeadlessContext();
    bool resizeFrame(int width, int height);

    std::unique_ptr<Egl> egl_;
    std::unique_ptr<GlesRenderer> renderer_;
    std::unique_ptr<GlRenderTarget> frame_;
    std::string deviceName_;
};

}  // namespace engine
