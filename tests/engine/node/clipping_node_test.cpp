/*
 * Checks which draw items a clipping node produces and how it treats its stencil. Most tests build
 * the same small wardrobe, visit a node with an empty RenderQueue and read the items back, so they
 * check the data handed to the renderer, not pixels. A Clip item nests two more queues, one for
 * the stencil's shape and one for the content. The last test steps the Director singleton instead,
 * because a stencil has no parent and its running state must still follow the clipping node's.
 */
#include "engine/node/clipping_node.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/director/director.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "engine/render/render_queue.h"
#include "tests/engine/node/picture_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/probes.h"

namespace engine {
namespace {

using testing::PictureFolder;
using testing_support::LogCapture;

// The dress-up wardrobe: a panel of items seen only through the shape of a stencil picture.
struct Wardrobe {
    std::shared_ptr<ClippingNode> clipper;
    std::shared_ptr<Sprite> stencil;
    std::shared_ptr<Sprite> item;
};

// The pictures must be written before the sprites are created, as the sprites load them by name
// from that folder. Tests declare their PictureFolder before the wardrobe, so the nodes are
// released before the caches are emptied.
Wardrobe makeWardrobe(PictureFolder& pictures) {
    pictures.add("Image/Reload/bg_4.png", 200, 300);
    pictures.add("item.png", 10, 10);
    Wardrobe w;
    w.clipper = ClippingNode::create();
    w.clipper->setName("clipper");
    w.clipper->setAnchorPoint({0.5f, 0.5f});
    w.clipper->setPosition(297, 304);
    w.stencil = Sprite::create("Image/Reload/bg_4.png");
    w.clipper->setStencil(w.stencil);
    w.clipper->setInverted(false);
    w.clipper->setAlphaThreshold(0);
    w.item = Sprite::create("item.png");
    // Measured from the clipper, the item's left edge is at 145 - 5 = 140 and the stencil ends at
    // 200 / 2 = 100. The item is wholly outside the shape, yet it is expected in the content
    // queue: visiting does not cull against the stencil.
    w.item->setPosition(145, 150);
    w.clipper->addChild(w.item);
    return w;
}

TEST(ClippingNode, ProducesOneClipItemWithItsStencilAndItsChildren) {
    PictureFolder pictures;
    Wardrobe w = makeWardrobe(pictures);
    auto panel = Node::create();
    // The moved parent shows whether both nested queues carry world positions; a lost parent
    // transform would put them 1000 too far left.
    panel->setPosition(1000, 0);
    panel->addChild(w.clipper);
    w.clipper->setGlobalZOrder(4);

    RenderQueue queue;
    panel->visit(queue, {});
    ASSERT_EQ(queue.items().size(), 1u);
    const DrawItem& clip = queue.items()[0];
    EXPECT_EQ(clip.kind, DrawItem::Kind::Clip);
    EXPECT_EQ(clip.globalZ, 4);
    EXPECT_FALSE(clip.inverted);
    EXPECT_FLOAT_EQ(clip.alphaThreshold, 0);

    ASSERT_NE(clip.stencil, nullptr);
    ASSERT_EQ(clip.stencil->items().size(), 1u);
    const DrawItem& shape = clip.stencil->items()[0];
    EXPECT_EQ(shape.texture, w.stencil->getTexture());
    // The stencil sits in the clipping node's space, which has no size: the stencil's middle
    // lands on the clipping node's position in the world.
    ASSERT_EQ(shape.vertices.size(), 4u);
    // Vertex 0 is the bottom left corner and vertex 3 the top right, so the shape spans x 1197 to
    // 1397 and y 154 to 454.
    EXPECT_FLOAT_EQ(shape.vertices[0].x, 1000 + 297 - 100);
    EXPECT_FLOAT_EQ(shape.vertices[0].y, 304 - 150);
    EXPECT_FLOAT_EQ(shape.vertices[3].x, 1000 + 297 + 100);
    EXPECT_FLOAT_EQ(shape.vertices[3].y, 304 + 150);

    ASSERT_NE(clip.content, nullptr);
    ASSERT_EQ(clip.content->items().size(), 1u);
    const DrawItem& content = clip.content->items()[0];
    EXPECT_EQ(content.texture, w.item->getTexture());
    EXPECT_FLOAT_EQ(content.vertices[0].x, 1000 + 297 + 145 - 5);
}

TEST(ClippingNode, InvertedAndThresholdReachTheRenderer) {
    PictureFolder pictures;
    Wardrobe w = makeWardrobe(pictures);
    const struct {
        bool inverted;
        float threshold;
        float expected;
    } cases[] = {{true, 0.5f, 0.5f}, {false, 1.f, 1.f}, {true, 0.f, 0.f}};
    // One clipper serves all cases, so a later setting must replace the earlier one. The queue is
    // new each round to keep the count at one item.
    for (const auto& c : cases) {
        w.clipper->setInverted(c.inverted);
        w.clipper->setAlphaThreshold(c.threshold);
        RenderQueue queue;
        w.clipper->visit(queue, {});
        ASSERT_EQ(queue.items().size(), 1u);
        EXPECT_EQ(queue.items()[0].inverted, c.inverted);
        EXPECT_FLOAT_EQ(queue.items()[0].alphaThreshold, c.expected);
    }
}

TEST(ClippingNode, ThresholdOutsideZeroToOneIsLoggedAndClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Numbers out of range go to the nearer bound. NaN has no nearer bound, so the 0.3 set before
    // it must stay.
    const struct {
        float given;
        float kept;
    } cases[] = {{-0.5f, 0.f}, {2.f, 1.f}, {nan, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        auto clipper = ClippingNode::create();
        clipper->setAlphaThreshold(0.3f);
        LogCapture logs;
        clipper->setAlphaThreshold(c.given);
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_FLOAT_EQ(clipper->getAlphaThreshold(), c.kept);
    }
}

// Panel fading must not alter the stencil's alpha, which is what the threshold is for. The white
// item does take the panel's tint and opacity.
TEST(ClippingNode, StencilShapeIgnoresTintAndFadingOfThePanel) {
    PictureFolder pictures;
    Wardrobe w = makeWardrobe(pictures);
    w.clipper->setOpacity(128);
    w.clipper->setColor({10, 20, 30});
    RenderQueue queue;
    w.clipper->visit(queue, {});
    ASSERT_EQ(queue.items().size(), 1u);
    const DrawItem& shape = queue.items()[0].stencil->items().at(0);
    EXPECT_EQ(shape.vertices[0].color, (Color4B{255, 255, 255, 255}));
    const DrawItem& content = queue.items()[0].content->items().at(0);
    EXPECT_EQ(content.vertices[0].color, (Color4B{10, 20, 30, 128}));
}

// With no stencil there is no Clip wrapper: the child's own quad item lands directly in the outer
// queue.
TEST(ClippingNode, WithoutStencilChildrenAreDrawnUnclipped) {
    PictureFolder pictures;
    Wardrobe w = makeWardrobe(pictures);
    w.clipper->setStencil(nullptr);
    EXPECT_EQ(w.clipper->getStencil(), nullptr);
    RenderQueue queue;
    w.clipper->visit(queue, {});
    ASSERT_EQ(queue.items().size(), 1u);
    EXPECT_EQ(queue.items()[0].kind, DrawItem::Kind::Quads);
}

TEST(ClippingNode, HiddenClippingNodeDrawsNothing) {
    PictureFolder pictures;
    Wardrobe w = makeWardrobe(pictures);
    w.clipper->setVisible(false);
    RenderQueue queue;
    w.clipper->visit(queue, {});
    EXPECT_TRUE(queue.empty());
}

TEST(ClippingNode, StencilWithAParentIsTakenFromIt) {
    PictureFolder pictures;
    pictures.add("s.png", 4, 4);
    auto holder = Node::create();
    auto stencil = Sprite::create("s.png");
    holder->addChild(stencil);
    auto clipper = ClippingNode::create();
    LogCapture logs;
    clipper->setStencil(stencil);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(stencil->getParent(), nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(clipper->getStencil(), stencil.get());
}

// The director is shared by the whole process, so it is reset at both ends. The checks are
// EXPECTs, which carry on after a failure and so still reach the closing reset.
TEST(ClippingNode, StencilRunsWhileTheClippingNodeIsInTheRunningScene) {
    Director::getInstance()->reset();
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto clipper = ClippingNode::create();
    auto first = Node::create();
    clipper->setStencil(first);
    EXPECT_FALSE(first->isRunning());
    scene->addChild(clipper);
    EXPECT_TRUE(first->isRunning());

    auto second = Node::create();
    clipper->setStencil(second);
    EXPECT_FALSE(first->isRunning()) << "a replaced stencil stops";
    EXPECT_TRUE(second->isRunning());

    auto steps = std::make_shared<int>(0);
    second->runAction(std::make_shared<testing_support::StepCounter>(steps));
    Director::getInstance()->mainLoop();
    EXPECT_EQ(*steps, 1) << "the stencil's actions advance with the scene";

    clipper->removeFromParent();
    EXPECT_FALSE(second->isRunning());
    // The scene is still running here, so an unchanged count shows that the removed stencil has
    // stopped.
    Director::getInstance()->mainLoop();
    EXPECT_EQ(*steps, 1);
    Director::getInstance()->reset();
}

}  // namespace
}  // namespace engine
