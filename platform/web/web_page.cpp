#include "platform/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "platform/gles/gles_renderer.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kMouseFinger = 1;
constexpr int kFirstTouchFinger = 2;  // touch identifiers start at 0; the mouse is finger 1
constexpr double kDesignWidth = 1920;
constexpr double kDesignHeight = 1080;

}  // namespace

struct WebPage::Impl {
    // Positive once the context exists; 0 means there is none to destroy.
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    // Null until listen and again after stopListening; the mouse and touch handlers must test it
    // before they call toDesign, which dereferences it.
    std::shared_ptr<const View> view;
    PageEvents events;
    // True between a left press on the canvas and its release. Moves and releases arrive from the
    // whole window, and this tells which of them belong to such a press.
    bool mouseDown = false;

    double pixelsPerCss = 1;  // the canvas's pixels per CSS pixel, as fitCanvas chose them

    /// A point of the canvas in CSS pixels, as the game's design point.
    Vec2 toDesign(double cssX, double cssY) const {
        return view->windowToDesign(
            {static_cast<float>(cssX * pixelsPerCss), static_cast<float>(cssY * pixelsPerCss)});
    }
    void send(TouchPhase phase, int id, Vec2 p) const {
        if (events.touch) events.touch(phase, id, p);
    }
};

namespace {

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* impl = static_cast<WebPage::Impl*>(data);
    // Button 0 is the left one; the browser reports 0 for plain moves as well, so they pass this
    // test.
    if (!impl->view || e->button != 0) return EM_FALSE;
    const Vec2 p = impl->toDesign(e->targetX, e->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            impl->mouseDown = true;
            impl->send(TouchPhase::Began, kMouseFinger, p);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // Hovering without a press is consumed but not reported, since a finger cannot move
            // before it has begun.
            if (impl->mouseDown) impl->send(TouchPhase::Moved, kMouseFinger, p);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // The press began outside the canvas, so its release is left to the rest of the page.
            if (!impl->mouseDown) return EM_FALSE;
            impl->mouseDown = false;
            impl->send(TouchPhase::Ended, kMouseFinger, p);
            return EM_TRUE;
        default:
            return EM_FALSE;
    }
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* impl = static_cast<WebPage::Impl*>(data);
    if (!impl->view) return EM_FALSE;
    TouchPhase phase = TouchPhase::Moved;
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            phase = TouchPhase::Began;
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            phase = TouchPhase::Moved;
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            phase = TouchPhase::Ended;
            break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            phase = TouchPhase::Cancelled;
            break;
        default:
            return EM_FALSE;
    }
    // The list can also hold fingers that did nothing in this event, so only the changed ones are
    // sent. With identifiers 0 and 1 down and only the second moving, one Moved goes out, for
    // finger 2 + 1 = 3.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        impl->send(phase, kFirstTouchFinger + static_cast<int>(t.identifier),
                   impl->toDesign(t.targetX, t.targetY));
    }
    // Handled here: the browser must not make mouse events of the same touches.
    return EM_TRUE;
}

EM_BOOL onKey(int /*type*/, const EmscriptenKeyboardEvent* e, void* data) {
    auto* impl = static_cast<WebPage::Impl*>(data);
    const std::string_view key = e->key;
    if (key != "Escape" && key != "Backspace") return EM_FALSE;
    // Holding the key down makes the browser repeat the event; the repeats are consumed too, but
    // the game hears of one press.
    if (!e->repeat && impl->events.backKey) impl->events.backKey();
    return EM_TRUE;  // Backspace must not take the browser back a page
}

EM_BOOL onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* e, void* data) {
    auto* impl = static_cast<WebPage::Impl*>(data);
    // This handler needs no view: when nobody listens both functions are empty, and the test below
    // skips them.
    const auto& handler = e->hidden ? impl->events.background : impl->events.foreground;
    if (handler) handler();
    return EM_FALSE;
}

/// Registers the page's handlers with `data` as their state, or (null) removes them. They are
/// registered once for the page's life; while nobody listens they find no view and do nothing.
void setHandlers(WebPage::Impl* data) {
    const auto mouse = data ? onMouse : nullptr;
    const auto touch = data ? onTouch : nullptr;
    emscripten_set_mousedown_callback(kCanvas, data, EM_TRUE, mouse);
    // Moves and releases are followed on the whole window, so a drag that leaves the canvas
    // still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(kCanvas, data, EM_TRUE, touch);
    emscripten_set_touchmove_callback(kCanvas, data, EM_TRUE, touch);
    emscripten_set_touchend_callback(kCanvas, data, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(kCanvas, data, EM_TRUE, touch);
    // Keys are taken from the window because a canvas receives key events only while it has the
    // focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE,
                                    data ? onKey : nullptr);
    emscripten_set_visibilitychange_callback(data, EM_TRUE, data ? onVisibility : nullptr);
}

}  // namespace

std::unique_ptr<WebPage> WebPage::create(const ContextAttributes& a) {
    EmscriptenWebGLContextAttributes attrs;
    // Fills every field with its default, so it has to come before the assignments below, which
    // change only some of them.
    emscripten_webgl_init_context_attributes(&attrs);
    // WebGL takes these as on or off, so any positive bit or sample count becomes a plain yes: 16
    // and 24 depth bits ask for the same thing.
    attrs.alpha = a.alphaBits > 0 ? EM_TRUE : EM_FALSE;
    attrs.depth = a.depthBits > 0 ? EM_TRUE : EM_FALSE;
    attrs.stencil = a.stencilBits > 0 ? EM_TRUE : EM_FALSE;
    attrs.antialias = a.multisamplingCount > 0 ? EM_TRUE : EM_FALSE;
    // Tells the browser that the drawn colours are not already multiplied by their alpha when it
    // blends the canvas with the page.
    attrs.premultipliedAlpha = EM_FALSE;
    // Kept so that the page (and its tests) can read back what was last drawn.
    attrs.preserveDrawingBuffer = EM_TRUE;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attrs);
    // Failure is reported as zero or a negative code, so only positive handles count as a context.
    if (context <= 0) {
        log(LogPriority::Error, "web", "this browser offers no WebGL context");
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<WebPage> page(new WebPage());
    page->impl_ = std::make_unique<Impl>();
    page->impl_->context = context;
    page->fitCanvas();
    // Registered last, when Impl is complete. The handlers keep its raw address, which stays the
    // same when the WebPage pointer is handed on, because Impl has its own allocation.
    setHandlers(page->impl_.get());
    return page;
}

WebPage::~WebPage() {
    // The handlers go first: they hold a raw pointer to Impl, which is freed right after this
    // destructor's body.
    if (impl_) setHandlers(nullptr);
    if (impl_ && impl_->context > 0) emscripten_webgl_destroy_context(impl_->context);
}

std::unique_ptr<Renderer> WebPage::makeRenderer() {
    // GL calls go to whichever context is current, so this page's own is selected before the
    // renderer is built.
    emscripten_webgl_make_context_current(impl_->context);
    return GlesRenderer::create(false);
}

Size WebPage::fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    // Device pixels, but never more than the game's own canvas has: a tablet's dense screen
    // would only make every frame cost more to fill without showing more of the pictures.
    double ratio = emscripten_get_device_pixel_ratio();
    if (cssWidth > 0 && cssHeight > 0)
        ratio = std::min(ratio, std::max(kDesignWidth / cssWidth, kDesignHeight / cssHeight));
    impl_->pixelsPerCss = ratio;
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int current[2] = {0, 0};
    emscripten_get_canvas_element_size(kCanvas, &current[0], &current[1]);
    if (current[0] != width || current[1] != height)
        emscripten_set_canvas_element_size(kCanvas, width, height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void WebPage::listen(std::shared_ptr<const View> view, PageEvents events) {
    impl_->view = std::move(view);
    impl_->events = std::move(events);
}

void WebPage::stopListening() {
    if (!impl_) return;
    // The handlers stay registered; without a view the mouse and touch ones return early, and
    // without callbacks the others have nothing to call.
    impl_->view.reset();
    impl_->events = {};
}

}  // namespace engine
