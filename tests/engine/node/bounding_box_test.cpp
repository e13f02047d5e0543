// Boxes of nodes, as the levels' hit tests see them: the bounding box in the parent's space after
// anchor, scale and rotation, the world box through moved, scaled and rotated parents, and the
// hit box: the bounding-box size placed at the world position of the node's lower-left corner.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/base/types.h"
#include "engine/node/node.h"

namespace engine {
namespace {

// Leaves room for float rounding at coordinates of more than a thousand, yet stays far below one
// unit.
constexpr float kTolerance = 1e-3f;

::testing::AssertionResult near(const Rect& actual, const Rect& expected) {
    const float d[] = {actual.origin.x - expected.origin.x, actual.origin.y - expected.origin.y,
                       actual.size.width - expected.size.width,
                       actual.size.height - expected.size.height};
    for (float v : d) {
        // Written as a negated <= so that NaN fails: a comparison with NaN is false, so testing
        // for v > kTolerance would let it through.
        if (!(std::fabs(v) <= kTolerance)) {
            return ::testing::AssertionFailure()
                   << "(" << actual.origin.x << ", " << actual.origin.y << ", " << actual.size.width
                   << ", " << actual.size.height << ") instead of (" << expected.origin.x << ", "
                   << expected.origin.y << ", " << expected.size.width << ", "
                   << expected.size.height << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// The cases fill this by position, so the field order matters. Scale 1 and rotation 0 are the
// defaults for cases that leave them out; rotation is in degrees, clockwise when positive.
struct Look {
    Vec2 position;
    Vec2 anchor;
    Size size;
    Vec2 scale{1, 1};
    float rotation = 0;
};

std::shared_ptr<Node> nodeWith(const Look& look) {
    auto node = Node::create();
    node->setContentSize(look.size);
    node->setAnchorPoint(look.anchor);
    node->setPosition(look.position);
    node->setScale(look.scale.x, look.scale.y);
    node->setRotation(look.rotation);
    return node;
}

TEST(BoundingBox, FollowsTheAnchorTheScaleAndTheRotation) {
    // The side is 100 · cos 45° + 50 · sin 45° = 150 / √2, about 106.07, in both directions, so
    // the turned box is a square.
    const float turned45 = 150.f / std::sqrt(2.f);  // a 100 × 50 box turned by 45°
    struct Case {
        const char* name;
        Look look;
        Rect box;
    };
    // Without a turn or flip, the lower-left corner is the position minus anchor times scaled
    // size: for the middle anchor 200 - 0.5 · 100 = 150 and 100 - 0.5 · 50 = 75, at scale 2 it is
    // (100, 50). A quarter turn about the lower left points the width down and the height to the
    // right, which gives x 200 to 250 and y 0 to 100.
    const Case cases[] = {
        {"anchor at the lower left", {{200, 100}, {0, 0}, {100, 50}}, {200, 100, 100, 50}},
        {"anchor in the middle", {{200, 100}, {0.5f, 0.5f}, {100, 50}}, {150, 75, 100, 50}},
        {"anchor at the upper right", {{200, 100}, {1, 1}, {100, 50}}, {100, 50, 100, 50}},
        {"scaled about the anchor",
         {{200, 100}, {0.5f, 0.5f}, {100, 50}, {2, 2}},
         {100, 50, 200, 100}},
        {"scaled on one axis", {{200, 100}, {0, 0}, {100, 50}, {1, 3}}, {200, 100, 100, 150}},
        {"flipped, still a box of positive size",
         {{200, 100}, {0.5f, 0.5f}, {100, 50}, {-1, 1}},
         {150, 75, 100, 50}},
        {"a quarter turn about the middle",
         {{200, 100}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 90},
         {175, 50, 50, 100}},
        {"a quarter turn clockwise about the lower left",
         {{200, 100}, {0, 0}, {100, 50}, {1, 1}, 90},
         {200, 0, 50, 100}},
        {"an eighth of a turn",
         {{200, 100}, {0.5f, 0.5f}, {100, 50}, {1, 1}, 45},
         {200 - turned45 / 2, 100 - turned45 / 2, turned45, turned45}},
        {"no size", {{200, 100}, {0.5f, 0.5f}, {0, 0}}, {200, 100, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = nodeWith(c.look);
        EXPECT_TRUE(near(node->boundingBox(), c.box));
        EXPECT_TRUE(near(node->worldBoundingBox(), c.box)) << "a node without parent";
    }
}

TEST(BoundingBox, PositionNotRelativeToTheAnchorPlacesTheLowerLeftCorner) {
    auto node = nodeWith({{200, 100}, {0.5f, 0.5f}, {100, 50}});
    // The anchor no longer shifts the node: its corner is at (200, 100), where the anchor in the
    // middle would put it at (150, 75).
    node->setPositionRelativeToAnchor(false);
    EXPECT_TRUE(near(node->boundingBox(), {200, 100, 100, 50}));
    EXPECT_EQ(node->nodeToWorld({0, 0}), (Vec2{200, 100}));
}

TEST(BoundingBox, TheWorldBoxAndTheHitBoxGoThroughEveryParent) {
    struct Case {
        const char* name;
        std::vector<Look> chain;  // outermost first; the last is the node measured
        Rect world;
        Rect hit;
    };
    // A child's position counts from its parent's lower-left corner, not from the parent's anchor.
    // For the coin that corner is (1700 - 150, 1000 - 45) = (1550, 955); adding (-500, 60) gives
    // (1050, 1015), and taking off half of 60 · 0.7 = 42 leaves (1029, 994).
    const Case cases[] = {
        {"moved parents add up",
         {{{300, 200}, {0, 0}, {0, 0}},
          {{-50, 40}, {0, 0}, {400, 300}},
          {{100, 100}, {0.5f, 0.5f}, {60, 60}}},
         {320, 310, 60, 60},
         {320, 310, 60, 60}},
        {"a coin under the counter, scaled itself",
         {{{1700, 1000}, {0.5f, 0.5f}, {300, 90}},
          {{-500, 60}, {0.5f, 0.5f}, {60, 60}, {0.7f, 0.7f}}},
         {1029, 994, 42, 42},
         {1029, 994, 42, 42}},
        // The hit box takes the size in the parent's space, so a scaled parent does not scale it.
        {"under a parent scaled by half",
         {{{1000, 500}, {0, 0}, {0, 0}, {0.5f, 0.5f}}, {{0, 0}, {0.5f, 0.5f}, {100, 100}}},
         {975, 475, 50, 50},
         {975, 475, 100, 100}},
        // The lower-left corner of the child lands at the top left of its world box once the
        // parent turns a quarter clockwise; the hit box starts there, unturned.
        {"under a rotated, scaled and moved parent",
         {{{500, 300}, {0.5f, 0.5f}, {200, 100}, {2, 2}, 90}, {{150, 50}, {0.5f, 0.5f}, {20, 10}}},
         {490, 180, 20, 40},
         {490, 220, 20, 10}},
        {"rotated itself under a moved parent",
         {{{100, 100}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {100, 50}, {1, 1}, 90}},
         {100, 0, 50, 100},
         {100, 100, 50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<Node>> nodes;
        for (const Look& look : c.chain) {
            nodes.push_back(nodeWith(look));
            // Hangs the new node under the one before it, so the chain nests from the outermost
            // inwards. The vector keeps the nodes alive while they are measured.
            if (nodes.size() > 1) nodes[nodes.size() - 2]->addChild(nodes.back());
        }
        const Node& measured = *nodes.back();
        EXPECT_TRUE(near(measured.worldBoundingBox(), c.world)) << "world box";
        EXPECT_TRUE(near(measured.hitBox(), c.hit)) << "hit box";

        // World and node coordinates are each other's inverse through the whole chain.
        const Vec2 inside{measured.getContentSize().width * 0.25f,
                          measured.getContentSize().height * 0.75f};
        // The point is off centre, a quarter across and three quarters up, so swapped or mirrored
        // axes would show, which the middle could hide.
        const Vec2 back = measured.worldToNode(measured.nodeToWorld(inside));
        EXPECT_NEAR(back.x, inside.x, kTolerance);
        EXPECT_NEAR(back.y, inside.y, kTolerance);
    }
}

TEST(BoundingBox, TheHitBoxCountsItsEdgesAsInside) {
    auto parent = nodeWith({{1700, 1000}, {0, 0}, {0, 0}});
    auto coin = nodeWith({{-500, 60}, {0.5f, 0.5f}, {60, 60}});
    parent->addChild(coin);
    const Rect hit = coin->hitBox();  // 1170..1230 × 1030..1090
    EXPECT_TRUE(hit.containsPoint({1170, 1030}));
    EXPECT_TRUE(hit.containsPoint({1230, 1090}));
    // No tolerance is used at the edges: these whole numbers are exact floats, and nextafter gives
    // the closest float outside the box.
    EXPECT_FALSE(hit.containsPoint({std::nextafter(1170.f, 0.f), 1060}));
    EXPECT_FALSE(hit.containsPoint({1200, std::nextafter(1090.f, 2000.f)}));
}

// The child's box must follow the parent's current state after each change. Turned by 180° about
// (100, 200), the child's span of 10 to 30 becomes -30 to -10, hence x 70 to 90 and y 170 to 190.
TEST(BoundingBox, MovingAParentMovesTheBoxesOfItsChildren) {
    auto parent = nodeWith({{0, 0}, {0, 0}, {0, 0}});
    auto child = nodeWith({{10, 10}, {0, 0}, {20, 20}});
    parent->addChild(child);
    EXPECT_TRUE(near(child->worldBoundingBox(), {10, 10, 20, 20}));
    parent->setPosition(100, 200);
    EXPECT_TRUE(near(child->worldBoundingBox(), {110, 210, 20, 20}));
    parent->setRotation(180);
    EXPECT_TRUE(near(child->worldBoundingBox(), {70, 170, 20, 20}));
    // With both axes scaled to 0 the four corners fall together on the parent's position.
    parent->setScale(0);
    EXPECT_TRUE(near(child->worldBoundingBox(), {100, 200, 0, 0})) << "a parent scaled to nothing";
}

}  // namespace
}  // namespace engine
