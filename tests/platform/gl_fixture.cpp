/*
 * Gives each GL test a headless context and the helpers that fill a render queue, draw it and
 * probe the result. SetUp asks for an EGL display first, so a machine without one skips the test,
 * while a display without a context fails it. A test then queues quads, has render turn the queue
 * into an image, and reads single colours from that image. Rendering goes through the fixture's
 * context, so it works only between SetUp and TearDown.
 */
#include "gl_fixture.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>
#include <cstring>

#include "tests/support/pictures.h"

namespace gltest {

bool eglDisplayAvailable() {
    // The static is filled on the first call, so EGL is probed once per process and later calls
    // return the stored answer.
    static const bool available = [] {
        EGLDisplay display = EGL_NO_DISPLAY;
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        // The surfaceless platform needs no window system, so it is tried first. The client string
        // can be null, and checking it here keeps strstr off a null pointer.
        if (getPlatformDisplay && client && std::strstr(client, "EGL_MESA_platform_surfaceless")) {
            display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        }
        if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY) return false;
        EGLint major = 0, minor = 0;
        // Left initialised: terminating would end the contexts of every other user of it.
        return eglInitialize(display, &major, &minor) == EGL_TRUE;
    }();
    return available;
}

void GlTest::SetUp() {
    // GTEST_SKIP returns from SetUp, so context_ stays null and the test body does not run.
    if (!eglDisplayAvailable()) GTEST_SKIP() << "no EGL display can be created on this machine";
    context_ = engine::HeadlessContext::create({320, 180});
    ASSERT_NE(context_, nullptr) << "an EGL display exists but no headless context was made";
}

void GlTest::TearDown() { context_.reset(); }

engine::Image GlTest::render(const engine::RenderQueue& queue, int w, int h) {
    const engine::Size size{static_cast<float>(w), static_cast<float>(h)};
    std::optional<engine::Image> image = context_->renderToImage(queue, size, size);
    // This is an EXPECT because an ASSERT cannot be used in a function that returns a value. After
    // a failure the caller gets an empty image, and its probes then fail in pixel.
    EXPECT_TRUE(image.has_value());
    return image.value_or(engine::Image{});
}

engine::Color4B pixel(const engine::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || !image.valid()) {
        ADD_FAILURE() << "probe (" << x << ", " << y << ") outside a " << image.width << " x "
                      << image.height << " picture";
        return {};
    }
    // Four bytes per pixel, rows from the top: in a picture 64 wide, pixel (2, 1) starts at byte
    // (64 + 2) * 4 = 264.
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

engine::Color4B atDesign(const engine::Image& image, int x, int y) {
    // In a picture 64 high, design row 0 is picture row 63.
    return pixel(image, x, image.height - 1 - y);
}

::testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected,
                                     int tolerance) {
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                      actual.a - expected.a};
    for (int v : d) {
        if (std::abs(v) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                   << ", " << int(actual.a) << "), expected (" << int(expected.r) << ", "
                   << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                   << ") within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}

std::shared_ptr<engine::Texture> paintedTexture(
    int w, int h, const std::function<engine::Color4B(int x, int y)>& paint, std::string path) {
    return std::make_shared<engine::Texture>(std::move(path),
                                             testing_support::paintedImage(w, h, paint));
}

std::shared_ptr<engine::Texture> solidTexture(engine::Color4B color, int w, int h) {
    return std::make_shared<engine::Texture>("test/solid.png",
                                             testing_support::solidImage(w, h, color));
}

void addRect(engine::RenderQueue& queue, engine::Rect rect, engine::Color4B color,
             std::shared_ptr<const engine::Texture> texture, engine::BlendMode blend,
             float globalZ) {
    engine::Vertex quad[4];
    // Texture coordinates 0 to 1 show the whole texture once.
    engine::makeQuad(engine::Affine::identity(), rect, engine::Rect(0, 0, 1, 1), color, quad);
    queue.addQuads(globalZ, std::move(texture), blend, quad, 4);
}

}  // namespace gltest
