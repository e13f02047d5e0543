/*
 * Checks that a colour layer reaches the render queue as one untextured quad whose vertex colours
 * carry its tint and alpha. Each test builds a layer, visits it or its parent with a fresh queue
 * and reads the result back. A size that can't be drawn still gives a layer, but with one log line
 * and an empty queue.
 */
#include "engine/node/color_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/render_queue.h"
#include "tests/engine/node/picture_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using testing::onlyItem;
using testing_support::LogCapture;

TEST(ColorLayer, DrawsAPlainRectangleWhoseAlphaIsItsOpacity) {
    // The exit window's shade: black, 100 of 255, the size of the screen, in front of all.
    auto shade = ColorLayer::create({0, 0, 0, 100}, 1920, 1080);
    ASSERT_NE(shade, nullptr);
    shade->setGlobalZOrder(10000);
    EXPECT_EQ(shade->getTypeName(), "ColorLayer");
    EXPECT_EQ(shade->getOpacity(), 100);
    EXPECT_EQ(shade->getColor(), Color3B::kBlack);
    EXPECT_EQ(shade->getContentSize(), Size(1920, 1080));

    RenderQueue queue;
    shade->visit(queue, {});
    const DrawItem* item = onlyItem(queue);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->texture, nullptr);
    EXPECT_EQ(item->globalZ, 10000);
    ASSERT_EQ(item->vertices.size(), 4u);
    // Corner 0 is the lower left and corner 3 the upper right. With no position set the quad
    // starts at (0, 0), so the layer extends right and up from its position.
    EXPECT_FLOAT_EQ(item->vertices[0].x, 0);
    EXPECT_FLOAT_EQ(item->vertices[0].y, 0);
    EXPECT_FLOAT_EQ(item->vertices[3].x, 1920);
    EXPECT_FLOAT_EQ(item->vertices[3].y, 1080);
    for (const Vertex& v : item->vertices) EXPECT_EQ(v.color, (Color4B{0, 0, 0, 100}));
}

TEST(ColorLayer, FadesAndTintsWithItsParent) {
    auto parent = Node::create();
    auto layer = ColorLayer::create({200, 100, 50, 255}, 10, 10);
    parent->addChild(layer);
    parent->setOpacity(128);
    parent->setColor({255, 0, 255});
    RenderQueue queue;
    parent->visit(queue, {});
    const DrawItem* item = onlyItem(queue);
    ASSERT_NE(item, nullptr);
    // Each channel is multiplied by the parent's and divided by 255: green 100 · 0 / 255 = 0,
    // alpha 255 · 128 / 255 = 128. Red and blue meet 255 and stay as they were.
    EXPECT_EQ(item->vertices[0].color, (Color4B{200, 0, 50, 128}));
}

TEST(ColorLayer, UnusableSizeIsLoggedAndDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float w, h;
    } cases[] = {{-1, 10}, {10, -1}, {nan, 10}, {std::numeric_limits<float>::infinity(), 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        LogCapture logs;
        auto layer = ColorLayer::create({255, 255, 255, 255}, c.w, c.h);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(logs.size(), 1u);
        const Size s = layer->getContentSize();
        // Infinity passes the >= 0 test, hence the separate finite checks.
        EXPECT_TRUE(s.width >= 0 && s.height >= 0 && std::isfinite(s.width) &&
                    std::isfinite(s.height));
        RenderQueue queue;
        layer->visit(queue, {});
        EXPECT_TRUE(queue.empty());
    }
}

}  // namespace
}  // namespace engine
