/*
 * Checks how the view maps window pixels to design units and back under the exact-fit policy, and
 * how it treats sizes it cannot use. Each axis has its own scale, and y changes direction, as
 * pixels count down from the top and design units up from the bottom. The remaining tests cover
 * fallbacks, the default design size and the context attributes shared by all views.
 */
#include "engine/director/view.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/log_capture.h"

namespace engine {
namespace {

using testing_support::LogCapture;

struct FitCase {
    const char* name;
    Size window;
    float zoom;
};

class ExactFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ExactFit, EachAxisIsStretchedOnItsOwn) {
    const FitCase& c = GetParam();
    View view("CakeParade", c.window, c.zoom);
    view.setDesignResolutionSize({1920, 1080}, ResolutionPolicy::ExactFit);
    // Zoom multiplies the window size into pixels: 960 by 540 at zoom 2 is 1920 by 1080.
    const float w = c.window.width * c.zoom, h = c.window.height * c.zoom;

    struct Corner {
        Vec2 pixel, design;
    };
    // The last point shows the flip: three quarters of the way down is 1080 * (1 - 0.75) = 270
    // units up.
    const Corner corners[] = {
        {{0, 0}, {0, 1080}}, {{w, 0}, {1920, 1080}},       {{0, h}, {0, 0}},
        {{w, h}, {1920, 0}}, {{w / 2, h / 2}, {960, 540}}, {{w / 4, h * 0.75f}, {480, 270}}};
    for (const Corner& k : corners) {
        const Vec2 d = view.windowToDesign(k.pixel);
        EXPECT_NEAR(d.x, k.design.x, 1e-3) << k.pixel.x << "," << k.pixel.y;
        EXPECT_NEAR(d.y, k.design.y, 1e-3) << k.pixel.x << "," << k.pixel.y;
        const Vec2 back = view.designToWindow(d);
        EXPECT_NEAR(back.x, k.pixel.x, 1e-3);
        EXPECT_NEAR(back.y, k.pixel.y, 1e-3);
    }
    // A circle 100 units wide is shown 100·w/1920 by 100·h/1080 pixels: an ellipse unless the
    // window has the canvas's own shape.
    const Vec2 a = view.designToWindow({900, 500});
    const Vec2 b = view.designToWindow({1000, 600});
    EXPECT_NEAR(b.x - a.x, 100.f * w / 1920.f, 1e-3);
    // The subtraction is the other way round than for x, because a higher design y is a smaller
    // pixel y.
    EXPECT_NEAR(a.y - b.y, 100.f * h / 1080.f, 1e-3);
    EXPECT_EQ(view.getVisibleSize(), Size(1920, 1080));
}

INSTANTIATE_TEST_SUITE_P(Windows, ExactFit,
                         ::testing::Values(FitCase{"four_by_three", {1024, 768}, 1.f},
                                           FitCase{"tall_phone", {2340, 1080}, 1.f},
                                           FitCase{"canvas_shape", {1920, 1080}, 1.f},
                                           FitCase{"zoomed", {960, 540}, 2.f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(View, FourByThreeWindowSquashesTheCanvasWidth) {
    View view("CakeParade", {1024, 768});
    view.setDesignResolutionSize({1920, 1080}, ResolutionPolicy::ExactFit);
    // 1920 units over 1024 pixels, 1080 units over 768 pixels.
    const Vec2 p = view.windowToDesign({512, 192});
    // 512 * 1920 / 1024 = 960 across; 192 * 1080 / 768 = 270 down from the top, so 1080 - 270 =
    // 810 up.
    EXPECT_FLOAT_EQ(p.x, 960.f);
    EXPECT_FLOAT_EQ(p.y, 810.f);
}

TEST(View, UnusableSizesAreLoggedAndTheLastGoodOneKept) {
    LogCapture logs;
    View view("CakeParade", {1280, 720});
    view.setDesignResolutionSize({1920, 1080}, ResolutionPolicy::ExactFit);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN needs its own case: comparing it with 0 is false either way, so a test for width <= 0
    // alone would let it through.
    const Size bad[] = {{0, 0}, {-5, 100}, {100, 0}, {nan, 10}};
    for (Size s : bad) {
        logs.clear();
        view.setFrameSize(s);
        view.setDesignResolutionSize(s, ResolutionPolicy::ExactFit);
        // One line for each of the two refused calls.
        EXPECT_EQ(logs.size(), 2u);
        EXPECT_EQ(view.getFrameSize(), Size(1280, 720));
        EXPECT_EQ(view.getDesignResolutionSize(), Size(1920, 1080));
        const Vec2 p = view.windowToDesign({640, 360});
        EXPECT_FLOAT_EQ(p.x, 960.f);
        EXPECT_FLOAT_EQ(p.y, 540.f);
    }
    logs.clear();
    View broken("x", {0, 0}, 0.f);
    // Size and zoom are refused separately, each with its own log line and default.
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_EQ(broken.getFrameSize(), Size(1920, 1080));
    EXPECT_FLOAT_EQ(broken.getZoomFactor(), 1.f);
}

TEST(View, DesignSizeFollowsTheFrameUntilSet) {
    View view("CakeParade", {800, 600});
    EXPECT_EQ(view.getDesignResolutionSize(), Size(800, 600));
    view.setFrameSize({1600, 1200});
    view.setDesignResolutionSize({1920, 1080}, ResolutionPolicy::ExactFit);
    EXPECT_EQ(view.getFrameSize(), Size(1600, 1200));
    EXPECT_EQ(view.getDesignResolutionSize(), Size(1920, 1080));
}

TEST(View, ContextAttributesAreKeptAndNegativesRefused) {
    ContextAttributes asked;
    asked.redBits = 5;
    asked.stencilBits = -1;
    asked.multisamplingCount = 4;
    View::setContextAttributes(asked);
    EXPECT_EQ(View::getContextAttributes().redBits, 5);
    // A negative count becomes 0, while depthBits, not set above, keeps its default.
    EXPECT_EQ(View::getContextAttributes().stencilBits, 0);
    EXPECT_EQ(View::getContextAttributes().multisamplingCount, 4);
    EXPECT_EQ(View::getContextAttributes().depthBits, 24);
    // The attributes are static and would otherwise carry over into later tests.
    View::setContextAttributes({});
}

}  // namespace
}  // namespace engine
