/*
 * Opens an SDL window with an OpenGL ES 2 context, hands out a renderer that draws into it, and
 * turns SDL events into touch and app callbacks. Creation comes first: it sets up video, window
 * and context in that order and gives null if one fails. The renderer draws through that context
 * and shows a frame on present(), while event polling works separately and calls the handlers on
 * the polling thread. Press and pinch state lives in Impl between polls, so a drag can span many
 * of them.
 */
#include "platform/sdl/sdl_window.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/base/log.h"
#include "platform/gles/gles_renderer.h"

namespace engine {

struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // A left press sent as touch 1 has not been released yet; moves and releases are ignored
    // without it.
    bool mouseDown = false;
    bool pinching = false;
    Vec2 pinchCentre;  // window pixels
    // Runs for a half-built window too, so each handle is checked. The context goes before its
    // window, and the video subsystem last, since both depend on it.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

/// Draws with the GLES renderer into the window and swaps its buffers on present().
class WindowRenderer final : public Renderer {
public:
    WindowRenderer(SDL_Window* window, std::unique_ptr<GlesRenderer> gles)
        : window_(window), gles_(std::move(gles)) {}
    void uploadTexture(const std::shared_ptr<const Texture>& texture) override {
        gles_->uploadTexture(texture);
    }
    void drawFrame(const RenderQueue& queue, Size design, Size viewportPixels) override {
        gles_->drawFrame(queue, design, viewportPixels);
    }
    std::optional<Image> renderToImage(const RenderQueue& queue, Size design,
                                       Size pixels) override {
        return gles_->renderToImage(queue, design, pixels);
    }
    void present() override { SDL_GL_SwapWindow(window_); }
    [[nodiscard]] int lastDrawCalls() const override { return gles_->lastDrawCalls(); }
    [[nodiscard]] std::size_t lastQuads() const override { return gles_->lastQuads(); }
    [[nodiscard]] double lastFill() const override { return gles_->lastFill(); }

private:
    // Borrowed from SdlWindow, so the renderer must not be used once that window is destroyed.
    SDL_Window* window_;
    std::unique_ptr<GlesRenderer> gles_;
};

// Call straight after the failing SDL call: SDL_GetError() gives the latest message, which later
// cleanup could replace.
void fail(const char* step) {
    log(LogPriority::Error, "window", std::string(step) + ": " + SDL_GetError());
}

}  // namespace

// If video cannot start, this returns before Impl exists, so its destructor never quits a
// subsystem that was not started. After that point, dropping `w` releases whatever was made.
std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, Size pixels,
                                             const ContextAttributes& a) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("SDL video");
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->impl_ = std::make_unique<Impl>();
    // SDL chooses the window's pixel format from these attributes, so they must all be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // The design size, fitted into the screen when the screen is smaller.
    int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (width > usable.w || height > usable.h)) {
        // The smaller ratio is used for both sides to keep the proportions: 1000x2000 on a usable
        // 1600x1000 gives min(1.6, 0.5) = 0.5, so 500x1000. If the bounds cannot be read, the
        // requested size stands.
        const float fit =
            std::min(static_cast<float>(usable.w) / width, static_cast<float>(usable.h) / height);
        width = static_cast<int>(width * fit);
        height = static_cast<int>(height * fit);
    }
    w->impl_->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!w->impl_->window) {
        fail("window");
        return nullptr;
    }
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) {
        fail("GLES2 context");
        return nullptr;
    }
    // Asks for buffer swaps to wait for the display's refresh, so present() may block; the window
    // is still returned if the driver refuses.
    SDL_GL_SetSwapInterval(1);
    return w;
}

// Defaulted here, where Impl is a complete type, so that its cleanup can run.
SdlWindow::~SdlWindow() = default;

// Needs this window's context to be current, as SDL_GL_CreateContext leaves it; null when the GLES
// renderer cannot be made.
std::unique_ptr<Renderer> SdlWindow::makeRenderer() {
    auto gles = GlesRenderer::create();
    if (!gles) return nullptr;
    return std::make_unique<WindowRenderer>(impl_->window, std::move(gles));
}

Size SdlWindow::pixelSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Call after drawing and before present(), because a swap leaves the back buffer's contents
// undefined. Framebuffer 0 stays bound afterwards.
std::optional<Image> SdlWindow::readPixels() const {
    const Size s = pixelSize();
    Image image;
    image.width = static_cast<int>(s.width);
    image.height = static_cast<int>(s.height);
    if (image.width <= 0 || image.height <= 0) return std::nullopt;
    // Four bytes per pixel keep each row a multiple of 4, so GL's default pack alignment adds no
    // padding.
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image.flippedVertically();  // GL rows start at the bottom
}

void SdlWindow::pollEvents(const View& view, const WindowEvents& events) {
    // Window coordinates are in window points; the view maps drawable pixels.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    const Size px = pixelSize();
    // With an 800-point-wide window and 1600 drawable pixels, x = 100 becomes pixel 200 before the
    // view maps it.
    auto toDesign = [&](int x, int y) {
        const Vec2 p{static_cast<float>(x) * px.width / static_cast<float>(ww),
                     static_cast<float>(y) * px.height / static_cast<float>(wh)};
        return view.windowToDesign(p);
    };
    // The second finger is the pointer reflected through the press point: centre 100 and pointer
    // 130 give 70. Both touches therefore begin at the same spot and move apart.
    auto mirrored = [&](int x, int y) {
        return toDesign(static_cast<int>(2 * impl_->pinchCentre.x) - x,
                        static_cast<int>(2 * impl_->pinchCentre.y) - y);
    };
    auto send = [&](TouchPhase phase, int id, Vec2 p) {
        if (events.touch) events.touch(phase, id, p);
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (events.quit) events.quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                impl_->mouseDown = true;
                // Ctrl is read only at the press, so letting go of it mid-drag does not leave
                // touch 2 without its end.
                impl_->pinching = (SDL_GetModState() & KMOD_CTRL) != 0;
                impl_->pinchCentre = {static_cast<float>(e.button.x),
                                      static_cast<float>(e.button.y)};
                send(TouchPhase::Began, 1, toDesign(e.button.x, e.button.y));
                if (impl_->pinching) send(TouchPhase::Began, 2, mirrored(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (!impl_->mouseDown) break;
                send(TouchPhase::Moved, 1, toDesign(e.motion.x, e.motion.y));
                if (impl_->pinching) send(TouchPhase::Moved, 2, mirrored(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release whose press was not seen here is dropped, so no Ended is sent without
                // a Began.
                if (e.button.button != SDL_BUTTON_LEFT || !impl_->mouseDown) break;
                impl_->mouseDown = false;
                send(TouchPhase::Ended, 1, toDesign(e.button.x, e.button.y));
                if (impl_->pinching) send(TouchPhase::Ended, 2, mirrored(e.button.x, e.button.y));
                impl_->pinching = false;
                break;
            case SDL_KEYDOWN:
                // Holding a key down triggers its action once.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE) {
                    if (events.backKey) events.backKey();
                } else if (e.key.keysym.sym == SDLK_F9) {
                    if (events.compression) events.compression();
                } else if (e.key.keysym.sym == SDLK_F10) {
                    if (events.report) events.report();
                }
                break;
            case SDL_WINDOWEVENT:
                // SDL also reports RESTORED when a window leaves the maximized state, so
                // foreground can come without a background before it.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && events.background) {
                    events.background();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && events.foreground) {
                    events.foreground();
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
