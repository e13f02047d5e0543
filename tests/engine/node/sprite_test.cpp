/*
 * Covers a sprite from loading its picture to the quad it leaves in the render queue. Most tests
 * write small pictures into a PictureFolder, make sprites by path, draw them through drawn() and
 * compare vertices, colours and batches. Quad corners come in a fixed order: 0 and 1 are the
 * bottom, 2 and 3 the top, with v growing downwards in the picture. Failures are expected to leave
 * one log line and no half-changed state.
 */
#include "engine/node/sprite.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/render_queue.h"
#include "tests/engine/node/picture_test_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using testing::onlyItem;
using testing::PictureFolder;
using testing_support::LogCapture;

// Visits the node as if its ancestors had passed down `parent`. The queue is returned by value and
// owns the items, so a caller that keeps a pointer from onlyItem() must hold the queue in a
// variable for as long as it uses the pointer.
RenderQueue drawn(Node& node, DrawState parent = {}) {
    RenderQueue queue;
    node.visit(queue, parent);
    return queue;
}

TEST(Sprite, ContentSizeFollowsItsPicture) {
    PictureFolder pictures;
    pictures.add("wide.png", 30, 10);
    pictures.add("tall.png", 4, 50);
    auto sprite = Sprite::create("wide.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 10));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getTypeName(), "Sprite");
    ASSERT_TRUE(sprite->setTexture("tall.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 50));
    EXPECT_EQ(sprite->getTexture()->getPath(), "tall.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 4, 50));
}

TEST(Sprite, MissingOrDamagedPictureGivesNoSpriteAndOneLogLine) {
    PictureFolder pictures;
    // The file opens with the genuine PNG signature, so recognising the header isn't enough to
    // reject it; the decoding itself has to fail.
    testing_support::writeFile(pictures.full("damaged.png"),
                               "\x89PNG\r\n\x1a\n and then nothing useful");
    for (const std::string path : {"absent.png", "damaged.png", ""}) {
        SCOPED_TRACE(path);
        LogCapture logs;
        EXPECT_EQ(Sprite::create(path), nullptr);
        EXPECT_EQ(logs.size(), 1u);
    }
}

TEST(Sprite, FailedChangeOfPictureKeepsTheOldOne) {
    PictureFolder pictures;
    pictures.add("good.png", 6, 8);
    testing_support::writeFile(pictures.full("damaged.png"), "garbage");
    auto sprite = Sprite::create("good.png");
    ASSERT_NE(sprite, nullptr);
    // Held as a shared pointer, so the comparisons below test for the very same texture object and
    // not merely an equal picture.
    const auto before = sprite->getTexture();
    for (const std::string path : {"absent.png", "damaged.png"}) {
        SCOPED_TRACE(path);
        LogCapture logs;
        EXPECT_FALSE(sprite->setTexture(path));
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_EQ(sprite->getTexture(), before);
        EXPECT_EQ(sprite->getContentSize(), Size(6, 8));
    }
}

TEST(Sprite, DrawsOneQuadWithTheDisplayedColourAtItsGlobalZ) {
    PictureFolder pictures;
    pictures.add("p.png", 20, 10);
    auto sprite = Sprite::create("p.png");
    sprite->setPosition(100, 50);  // anchor in the middle: covers 90..110 x 45..55
    sprite->setColor({128, 255, 64});
    sprite->setOpacity(51);
    sprite->setGlobalZOrder(7);
    DrawState parent;
    // Together with the sprite's own colour this gives red 128 · 255 / 255 = 128, green 255 · 128
    // / 255 = 128 and blue 64 · 255 / 255 = 64. Each side dims a different channel, so ignoring
    // either one would show.
    parent.color = {255, 128, 255};
    parent.opacity = 0.5f;

    const RenderQueue queue = drawn(*sprite, parent);
    const DrawItem* item = onlyItem(queue);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawItem::Kind::Quads);
    EXPECT_EQ(item->texture, sprite->getTexture());
    EXPECT_EQ(item->globalZ, 7);
    ASSERT_EQ(item->vertices.size(), 4u);
    const Vertex& bl = item->vertices[0];
    const Vertex& tr = item->vertices[3];
    EXPECT_FLOAT_EQ(bl.x, 90);
    EXPECT_FLOAT_EQ(bl.y, 45);
    EXPECT_FLOAT_EQ(tr.x, 110);
    EXPECT_FLOAT_EQ(tr.y, 55);
    // The bottom of the quad samples the bottom row of the picture (v = 1).
    EXPECT_FLOAT_EQ(bl.u, 0);
    EXPECT_FLOAT_EQ(bl.v, 1);
    EXPECT_FLOAT_EQ(tr.u, 1);
    EXPECT_FLOAT_EQ(tr.v, 0);
    // Colour multiplied down the tree; opacity 51/255 of 0.5 is 0.1, i.e. 26 of 255.
    for (const Vertex& v : item->vertices) EXPECT_EQ(v.color, (Color4B{128, 128, 64, 26}));
}

TEST(Sprite, FlippedYSwapsTheRowsItSamples) {
    PictureFolder pictures;
    pictures.add("p.png", 8, 8);
    auto sprite = Sprite::create("p.png");
    sprite->setFlippedY(true);
    EXPECT_TRUE(sprite->isFlippedY());
    const RenderQueue queue = drawn(*sprite);
    const DrawItem* item = onlyItem(queue);
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->vertices[0].v, 0);  // bottom-left shows the top row
    EXPECT_FLOAT_EQ(item->vertices[1].v, 0);
    EXPECT_FLOAT_EQ(item->vertices[2].v, 1);
    EXPECT_FLOAT_EQ(item->vertices[3].v, 1);
    // The 8-pixel picture is centred on the default position 0, so its bottom stays at -8 / 2 =
    // -4.
    EXPECT_FLOAT_EQ(item->vertices[0].y, -4) << "flipping changes what is sampled, not where";
}

TEST(Sprite, TextureRectSetsTheSampledPartAndTheSize) {
    PictureFolder pictures;
    pictures.add("sheet.png", 100, 50);
    auto sprite = Sprite::create("sheet.png");
    sprite->setTextureRect({25, 10, 50, 20});
    EXPECT_EQ(sprite->getContentSize(), Size(50, 20));
    const RenderQueue queue = drawn(*sprite);
    const DrawItem* item = onlyItem(queue);
    ASSERT_NE(item, nullptr);
    // The rect is in pixels from the top left of a 100 × 50 picture: u goes from 25 / 100 to 75 /
    // 100, and v from (10 + 20) / 50 = 0.6 at the bottom to 10 / 50 = 0.2 at the top.
    EXPECT_FLOAT_EQ(item->vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(item->vertices[0].v, 0.6f);
    EXPECT_FLOAT_EQ(item->vertices[3].u, 0.75f);
    EXPECT_FLOAT_EQ(item->vertices[3].v, 0.2f);

    // Capture starts after the valid call, so the two lines counted belong to the two refused
    // rects, and the earlier rect must survive both.
    LogCapture logs;
    sprite->setTextureRect({0, 0, -5, 10});
    sprite->setTextureRect({0, 0, std::numeric_limits<float>::quiet_NaN(), 10});
    EXPECT_EQ(logs.size(), 2u);
    EXPECT_EQ(sprite->getTextureRect(), Rect(25, 10, 50, 20));
}

TEST(Sprite, BlendModeAndGlobalZKeepSpritesInSeparateItems) {
    PictureFolder pictures;
    pictures.add("p.png", 2, 2);
    auto parent = Node::create();
    auto a = Sprite::create("p.png");
    auto b = Sprite::create("p.png");
    auto c = Sprite::create("p.png");
    auto d = Sprite::create("p.png");
    c->setBlendMode(BlendMode::Additive);
    d->setGlobalZOrder(3);
    // Adding a and b next to each other lets them merge into one item of 2 · 4 = 8 vertices. c
    // then differs by blend mode and d by global z, which makes three items in all.
    for (const auto& s : {a, b, c, d}) parent->addChild(s);
    RenderQueue queue = drawn(*parent);
    ASSERT_EQ(queue.items().size(), 3u);
    EXPECT_EQ(queue.items()[0].vertices.size(), 8u) << "same picture, blend and z: one batch";
    EXPECT_EQ(queue.items()[1].blend, BlendMode::Additive);
    EXPECT_EQ(queue.items()[2].globalZ, 3);
}

TEST(Sprite, WithoutPictureItDrawsNothing) {
    auto empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(drawn(*empty).empty());
    LogCapture logs;
    // Unlike create() without arguments, which gives a usable empty sprite, asking for a null
    // texture counts as an error.
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(logs.size(), 1u);
}

TEST(Sprite, HiddenSpriteOrAncestorDrawsNothing) {
    PictureFolder pictures;
    pictures.add("p.png", 2, 2);
    auto parent = Node::create();
    auto sprite = Sprite::create("p.png");
    parent->addChild(sprite);
    sprite->setVisible(false);
    EXPECT_TRUE(drawn(*parent).empty());
    // Shown again first, so that the next check depends on the hidden parent alone.
    sprite->setVisible(true);
    parent->setVisible(false);
    EXPECT_TRUE(drawn(*parent).empty());
}

}  // namespace
}  // namespace engine
