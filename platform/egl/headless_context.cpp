/*
 * Opens an OpenGL ES 2 context through EGL without a surface and draws into an off-screen picture
 * that can be read back. create() goes through display, config, context, renderer and first
 * picture in that order, since each step needs the one before, and returns null at the first that
 * fails. Afterwards the drawing, upload and read-back methods call makeCurrent() before they touch
 * GL, because another context may have become current in between. drawFrame() replaces the picture
 * when the rounded viewport size differs from it, and resizeFrame() points the renderer at the new
 * framebuffer.
 */
#include "platform/egl/headless_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/base/log.h"

namespace engine {
namespace {

// eglGetError() reports on the latest EGL call of this thread and resets the code, so call this
// straight after the failing call and once per failure. A refused allocation, EGL_BAD_ALLOC, reads
// "0x3003".
std::string eglErrorText() {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(eglGetError()));
    return text;
}

// Compares whole space-separated words, because a substring search would also accept a longer name
// that merely contains the wanted one. In "A_b A_bc" a search for "A_bc" rejects the word at 0,
// goes on at 4 and matches there. A null list, which a failed eglQueryString() returns, counts as
// empty.
bool listHas(const char* list, std::string_view wanted) {
    if (list == nullptr) return false;
    const std::string_view all(list);
    for (std::size_t pos = 0; pos < all.size();) {
        std::size_t end = all.find(' ', pos);
        if (end == std::string_view::npos) end = all.size();
        if (all.substr(pos, end - pos) == wanted) return true;
        pos = end + 1;
    }
    return false;
}

void fail(const std::string& step) {
    log(LogPriority::Error, "egl", "no headless GL context: " + step);
}

// Accepts sizes from 1 to 65536 on both axes, so the later lround() and cast to int stay in range.
// NaN and infinity fail isfinite(); 0.9 is refused although it would round to 1.
bool usable(Size s) {
    return std::isfinite(s.width) && std::isfinite(s.height) && s.width >= 1 && s.height >= 1 &&
           s.width <= 1 << 16 && s.height <= 1 << 16;
}

}  // namespace

// Owns the context but not the display. HeadlessContext declares it as its first member, so it is
// destroyed last, after the renderer and the picture.
struct HeadlessContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;

    ~Egl() {
        if (context != EGL_NO_CONTEXT) {
            // EGL merely marks a context for deletion while it is current, so it is unbound first
            // to be freed at once. The query sees just the calling thread.
            if (eglGetCurrentContext() == context) {
                eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            }
            eglDestroyContext(display, context);
        }
        // The display stays initialised for the rest of the process: EGL hands every user of
        // the platform the same display, so terminating it would end the contexts of all of
        // them, and each initialise-terminate cycle of the driver leaks a little memory.
    }
};

HeadlessContext::HeadlessContext() : egl_(std::make_unique<Egl>()) {}

std::unique_ptr<HeadlessContext> HeadlessContext::create(Size windowPixels,
                                                         const ContextAttributes& attributes) {
    // A bad size is replaced rather than treated as a failure, so the caller still gets a context.
    if (!usable(windowPixels)) {
        log(LogPriority::Warn, "egl",
            "window size " + std::to_string(windowPixels.width) + " x " +
                std::to_string(windowPixels.height) + " is unusable; using 1920 x 1080");
        windowPixels = {1920, 1080};
    }
    // From here on an early return destroys `self`, which also frees whatever part of the context
    // exists by then. The constructor is private, so std::make_unique cannot be used.
    std::unique_ptr<HeadlessContext> self(new HeadlessContext);
    Egl& egl = *self->egl_;

    // Asked without a display, EGL lists its client extensions, which is possible before anything
    // is initialised. An EGL that does not know this query returns null.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Both tests are needed: eglGetProcAddress() may return a non-null pointer for a function the
    // EGL does not support.
    if (getPlatformDisplay != nullptr &&
        listHas(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        egl.display =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    // Reached with no display both when the extension is absent and when the platform call failed.
    if (egl.display == EGL_NO_DISPLAY) {
        log(LogPriority::Info, "egl",
            "no surfaceless platform display; trying the default display");
        egl.display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    if (egl.display == EGL_NO_DISPLAY) {
        fail("no EGL display (" + eglErrorText() + ")");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (eglInitialize(egl.display, &major, &minor) != EGL_TRUE) {
        fail("the EGL display does not initialise (" + eglErrorText() + ")");
        return nullptr;
    }
    // This extension is what permits eglMakeCurrent() with a context and EGL_NO_SURFACE, as done
    // below and in makeCurrent(). Display extensions can be queried only once the display is
    // initialised.
    if (!listHas(eglQueryString(egl.display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        fail("the EGL display cannot make a context current without a surface");
        return nullptr;
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        fail("the EGL display offers no OpenGL ES (" + eglErrorText() + ")");
        return nullptr;
    }

    // The two multisampling attributes must agree: a count of 4 asks for 1 sample buffer with 4
    // samples, while 0 or -1 asks for 0 and 0.
    const EGLint samples = attributes.multisamplingCount > 0 ? attributes.multisamplingCount : 0;
    // The bit sizes are minimums, so a config with more bits may be chosen. The surface type has
    // to be given, because it defaults to EGL_WINDOW_BIT, which configs of a surfaceless display
    // may lack. The frame picture allocates its own buffers and does not take its format from this
    // config.
    const EGLint configAttributes[] = {EGL_RED_SIZE,
                                       attributes.redBits,
                                       EGL_GREEN_SIZE,
                                       attributes.greenBits,
                                       EGL_BLUE_SIZE,
                                       attributes.blueBits,
                                       EGL_ALPHA_SIZE,
                                       attributes.alphaBits,
                                       EGL_DEPTH_SIZE,
                                       attributes.depthBits,
                                       EGL_STENCIL_SIZE,
                                       attributes.stencilBits,
                                       EGL_SAMPLE_BUFFERS,
                                       samples > 0 ? 1 : 0,
                                       EGL_SAMPLES,
                                       samples,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       EGL_DONT_CARE,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // eglChooseConfig() also returns EGL_TRUE when nothing matches, hence the check of `found`.
    if (eglChooseConfig(egl.display, configAttributes, &config, 1, &found) != EGL_TRUE ||
        found < 1) {
        fail("no EGL config with RGBA " + std::to_string(attributes.redBits) +
             std::to_string(attributes.greenBits) + std::to_string(attributes.blueBits) +
             std::to_string(attributes.alphaBits) + ", depth " +
             std::to_string(attributes.depthBits) + ", stencil " +
             std::to_string(attributes.stencilBits) + " for OpenGL ES 2");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    egl.context = eglCreateContext(egl.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (egl.context == EGL_NO_CONTEXT) {
        fail("the OpenGL ES 2 context cannot be created (" + eglErrorText() + ")");
        return nullptr;
    }
    // The GL calls below, including those in the renderer and the picture, need the context
    // current from this point.
    if (eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl.context) != EGL_TRUE) {
        fail("the context cannot be made current (" + eglErrorText() + ")");
        return nullptr;
    }

    // glGetString() can return null, which a std::string must not be assigned from; the name then
    // stays empty.
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        self->deviceName_ = name;
    }
    self->renderer_ = GlesRenderer::create();
    if (!self->renderer_) {
        fail("the renderer cannot run in it");
        return nullptr;
    }
    // The renderer must exist already, because resizeFrame() hands it the new framebuffer and
    // draws with it. A width of 1280.5 rounds to 1281.
    if (!self->resizeFrame(static_cast<int>(std::lround(windowPixels.width)),
                           static_cast<int>(std::lround(windowPixels.height)))) {
        fail("no frame picture of the window size");
        return nullptr;
    }
    log(LogPriority::Info, "egl",
        "headless OpenGL ES context on " + self->deviceName_ + " (EGL " + std::to_string(major) +
            "." + std::to_string(minor) + ")");
    return self;
}

// The picture and the renderer go while their context is still alive and current. Both are null
// when create() failed before building them, and then there is nothing to make current for.
HeadlessContext::~HeadlessContext() {
    if (!renderer_ && !frame_) return;
    if (makeCurrent()) {
        frame_.reset();
        renderer_.reset();
    } else {
        // Deleting GL names now would hit whatever context is current instead; destroying the
        // context below frees them with it.
        (void)frame_.release();
        (void)renderer_.release();
    }
}

// Skips the switch when the context is already current on this thread. EGL refuses a context that
// is current on another thread, so it must be released there first.
bool HeadlessContext::makeCurrent() {
    if (eglGetCurrentContext() == egl_->context) return true;
    if (eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context) == EGL_TRUE) {
        return true;
    }
    log(LogPriority::Error, "egl",
        "the headless context cannot be made current (" + eglErrorText() + ")");
    return false;
}

// Needs the context current and renderer_ set. The new picture is built before the old one is
// dropped, so a failure returns false with the old picture still in use.
bool HeadlessContext::resizeFrame(int width, int height) {
    std::unique_ptr<GlRenderTarget> picture = GlRenderTarget::create(width, height);
    if (!picture) return false;
    // This deletes the old picture and its framebuffer, so the renderer must be given the new one
    // before it draws again.
    frame_ = std::move(picture);
    renderer_->setScreenFramebuffer(frame_->framebuffer());
    // A screenshot before the first frame shows black, not undefined memory.
    const RenderQueue nothing;
    renderer_->drawFrame(nothing, {static_cast<float>(width), static_cast<float>(height)},
                         {static_cast<float>(width), static_cast<float>(height)});
    return true;
}

void HeadlessContext::uploadTexture(const std::shared_ptr<const Texture>& texture) {
    if (makeCurrent()) renderer_->uploadTexture(texture);
}

void HeadlessContext::drawFrame(const RenderQueue& queue, Size design, Size viewportPixels) {
    if (!makeCurrent()) return;
    // Tested before rounding, because lround() of NaN or of a huge value has no defined result.
    if (!usable(viewportPixels)) {
        renderer_->drawFrame(queue, design, viewportPixels);  // logs the size and draws nothing
        return;
    }
    const int width = static_cast<int>(std::lround(viewportPixels.width));
    const int height = static_cast<int>(std::lround(viewportPixels.height));
    // A picture too large for the GL keeps the old one, stretched over by exact fit.
    if (width != frame_->width() || height != frame_->height()) resizeFrame(width, height);
    // Passes the picture's real size, not the viewport: if 1920 x 1080 could not be replaced by a
    // larger picture, the frame still fills 1920 x 1080.
    renderer_->drawFrame(queue, design, frameSize());
}

void HeadlessContext::present() {
    if (!makeCurrent()) return;
    glFinish();
}

std::optional<Image> HeadlessContext::renderToImage(const RenderQueue& queue, Size design,
                                                    Size pixels) {
    if (!makeCurrent()) return std::nullopt;
    return renderer_->renderToImage(queue, design, pixels);
}

int HeadlessContext::lastDrawCalls() const { return renderer_->lastDrawCalls(); }

std::size_t HeadlessContext::lastQuads() const { return renderer_->lastQuads(); }

double HeadlessContext::lastFill() const { return renderer_->lastFill(); }

std::optional<Image> HeadlessContext::readFrame() {
    if (!makeCurrent()) return std::nullopt;
    return frame_->read();
}

// create() returns no instance without a picture, and resizeFrame() replaces it only on success,
// so frame_ is non-null here.
Size HeadlessContext::frameSize() const {
    return {static_cast<float>(frame_->width()), static_cast<float>(frame_->height())};
}

}  // namespace engine
