// The headless context: frames drawn into a picture of the window size and read back.

#include "platform/egl/headless_context.h"

#include "gl_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Image;
using engine::Rect;
using engine::RenderQueue;
using gltest::addRect;
using gltest::colorNear;
using gltest::kBlack;
using gltest::kGreen;
using gltest::kRed;

// Draws queues in headless contexts, reads the frames back and checks their size, orientation and
// colours. Rectangles are given in design units with y upwards, while gltest::pixel counts rows
// from the top, so a shape high in the design is expected at small row numbers. Each test creates
// its own contexts once the fixture has found a display, and a frame must be drawn before
// readFrame can return anything but the initial black.
class HeadlessContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so no test tries to create a
        // context without a display.
        if (!gltest::eglDisplayAvailable()) GTEST_SKIP() << "no EGL display on this machine";
    }
};

TEST_F(HeadlessContextTest, FrameHasTheWindowSizeAndIsBlackBeforeTheFirstFrame) {
    auto context = engine::HeadlessContext::create();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->frameSize(), engine::Size(1920, 1080));
    const std::optional<Image> frame = context->readFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 1920);
    EXPECT_EQ(frame->height, 1080);
    // The first pixel, the middle and the last one, since 1919 and 1079 are the highest valid
    // indices.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{960, 540}, std::pair{1919, 1079}}) {
        EXPECT_TRUE(colorNear(gltest::pixel(*frame, x, y), kBlack, 0));
    }
    EXPECT_FALSE(context->deviceName().empty());
}

TEST_F(HeadlessContextTest, DrawnFrameIsReadBackWithRowsFromTheTop) {
    auto context = engine::HeadlessContext::create();
    ASSERT_NE(context, nullptr);
    RenderQueue queue;
    // This covers y from 540 to 1080, which is rows 0 to 539 of the picture; the red check at row
    // 100 falls inside it. An upside-down frame would show black there.
    addRect(queue, Rect(0, 540, 960, 540), kRed);    // top-left quarter of the design
    addRect(queue, Rect(960, 0, 960, 540), kGreen);  // bottom-right quarter
    context->drawFrame(queue, {1920, 1080}, {1920, 1080});
    const std::optional<Image> frame = context->readFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(colorNear(gltest::pixel(*frame, 100, 100), kRed, 0));
    EXPECT_TRUE(colorNear(gltest::pixel(*frame, 1800, 1000), kGreen, 0));
    EXPECT_TRUE(colorNear(gltest::pixel(*frame, 1800, 100), kBlack, 0));
    EXPECT_TRUE(colorNear(gltest::pixel(*frame, 100, 1000), kBlack, 0));
    // Two rectangles without a texture are expected to share a single draw call.
    EXPECT_EQ(context->lastDrawCalls(), 1);
}

TEST_F(HeadlessContextTest, DesignIsStretchedOverAWindowOfAnotherShape) {
    auto context = engine::HeadlessContext::create({400, 300});  // 4:3, not 16:9
    ASSERT_NE(context, nullptr);
    RenderQueue queue;
    // The right edge lands at 960 * 400 / 1920 = 200, so the checks at columns 198 and 202 sit
    // just either side of it.
    addRect(queue, Rect(0, 0, 960, 1080), kRed);  // the left half of the design
    context->drawFrame(queue, {1920, 1080}, {400, 300});
    const std::optional<Image> frame = context->readFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 400);
    EXPECT_EQ(frame->height, 300);
    // Rows 1 and 298 rule out bars: keeping 16:9 at a width of 400 would use only 225 of the 300
    // rows and leave both of these black.
    EXPECT_TRUE(colorNear(gltest::pixel(*frame, 198, 1), kRed, 0));
    EXPECT_TRUE(colorNear(gltest::pixel(*frame, 198, 298), kRed, 0));
    EXPECT_TRUE(colorNear(gltest::pixel(*frame, 202, 150), kBlack, 0));
}

TEST_F(HeadlessContextTest, ViewportOfAnotherSizeResizesTheFrame) {
    auto context = engine::HeadlessContext::create({320, 180});
    ASSERT_NE(context, nullptr);
    RenderQueue queue;
    addRect(queue, Rect(0, 0, 1920, 1080), kGreen);
    // The viewport is twice the size the context was created with, and drawFrame alone has to
    // bring the frame to it.
    context->drawFrame(queue, {1920, 1080}, {640, 360});
    EXPECT_EQ(context->frameSize(), engine::Size(640, 360));
    const std::optional<Image> frame = context->readFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 640);
    // This is the last pixel of the new size, which a drawing still limited to 320 x 180 would not
    // reach.
    EXPECT_TRUE(colorNear(gltest::pixel(*frame, 639, 359), kGreen, 0));
}

// In the second and third sizes only the width is bad, so one unusable dimension is enough to
// replace both.
TEST_F(HeadlessContextTest, UnusableWindowSizeFallsBackToTheDesignCanvas) {
    for (engine::Size size : {engine::Size(0, 0), engine::Size(-1, 1080),
                              engine::Size(std::numeric_limits<float>::infinity(), 10)}) {
        // The capture has to exist before create runs, because the message is expected from that
        // call.
        testing_support::LogCapture logs;
        auto context = engine::HeadlessContext::create(size);
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(context->frameSize(), engine::Size(1920, 1080));
        EXPECT_EQ(logs.count("unusable"), 1u);
    }
}

TEST_F(HeadlessContextTest, EachContextKeepsItsFramesAndOutlivesTheOther) {
    auto first = engine::HeadlessContext::create({64, 64});
    auto second = engine::HeadlessContext::create({64, 64});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    RenderQueue red, green;
    addRect(red, Rect(0, 0, 64, 64), kRed);
    addRect(green, Rect(0, 0, 64, 64), kGreen);
    first->drawFrame(red, {64, 64}, {64, 64});
    // Both contexts draw before either is read, so frames kept in common storage would show green
    // in the first one too.
    second->drawFrame(green, {64, 64}, {64, 64});
    EXPECT_TRUE(colorNear(gltest::pixel(first->readFrame().value_or(Image{}), 5, 5), kRed, 0));
    EXPECT_TRUE(colorNear(gltest::pixel(second->readFrame().value_or(Image{}), 5, 5), kGreen, 0));

    // Both share one EGL display; ending one context must leave the other drawing.
    first.reset();
    // Red replaces the green this context drew before, so the check below cannot pass on a
    // leftover frame.
    second->drawFrame(red, {64, 64}, {64, 64});
    EXPECT_TRUE(colorNear(gltest::pixel(second->readFrame().value_or(Image{}), 5, 5), kRed, 0));
}

}  // namespace
