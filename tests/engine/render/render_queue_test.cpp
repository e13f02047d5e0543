/*
 * Checks which quads RenderQueue leaves out: those transparent at all four corners, and those
 * wholly outside the visible area if one is set. The tests submit vertices through addQuads() and
 * count what arrives in items(). A group's nested queues take over the visible area, but its
 * stencil keeps transparent shapes, because there only the shape matters.
 */
#include "engine/render/render_queue.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

/// Four corners of an axis-aligned quad with one alpha.
std::vector<Vertex> quad(Rect r, std::uint8_t alpha = 255) {
    Vertex v[4];
    makeQuad({}, r, {0, 0, 1, 1}, {255, 255, 255, alpha}, v);
    return {v, v + 4};
}

// Counts this queue's own items only; quads inside a group are counted by passing its stencil or
// content queue.
std::size_t quadsIn(const RenderQueue& queue) {
    std::size_t n = 0;
    for (const DrawItem& item : queue.items()) n += item.vertices.size() / 4;
    return n;
}

}  // namespace

TEST(RenderQueue, QuadsThatCannotShowAreNotSubmitted) {
    const Rect screen(0, 0, 100, 50);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<Vertex> vertices;
        bool kept;
    };
    // Alpha is blended between corners, so a single corner at 1 of 255 can still show and the quad
    // must stay.
    std::vector<Vertex> halfFaded = quad({10, 10, 10, 10}, 0);
    halfFaded[3].color.a = 1;
    // At x 200..210 it would be dropped as off screen; the one unknown coordinate is what has to
    // keep it.
    std::vector<Vertex> broken = quad({200, 10, 10, 10});
    broken[0].x = nan;
    // The quad right of the screen starts at x = 100, exactly where the screen ends, so touching
    // the edge is not enough to be kept.
    const Case cases[] = {
        {"inside", quad({10, 10, 10, 10}), true},
        {"across an edge", quad({95, 45, 10, 10}), true},
        {"wholly transparent", quad({10, 10, 10, 10}, 0), false},
        {"one corner not quite transparent", halfFaded, true},
        {"wholly right of the screen", quad({100, 10, 10, 10}), false},
        {"wholly below the screen", quad({10, -20, 10, 10}), false},
        {"a corner not a number", broken, true},
    };
    for (const Case& c : cases) {
        RenderQueue queue;
        queue.setVisibleArea(screen);
        queue.addQuads(0, nullptr, BlendMode::Normal, c.vertices.data(), c.vertices.size());
        EXPECT_EQ(quadsIn(queue), c.kept ? 1u : 0u) << c.what;
    }
}

TEST(RenderQueue, DroppedQuadsNeitherSplitNorStartAnItem) {
    RenderQueue queue;
    queue.setVisibleArea(Rect(0, 0, 100, 50));
    std::vector<Vertex> three = quad({0, 0, 10, 10});
    const auto gone = quad({0, 0, 10, 10}, 0);
    const auto second = quad({20, 0, 10, 10});
    three.insert(three.end(), gone.begin(), gone.end());
    three.insert(three.end(), second.begin(), second.end());
    queue.addQuads(0, nullptr, BlendMode::Normal, gone.data(), gone.size());
    EXPECT_TRUE(queue.empty()) << "nothing to draw adds no item";
    // Twelve vertices go in and the transparent middle quad is taken out. The eight left form one
    // item, with vertex 4 now the first corner of the quad at x = 20.
    queue.addQuads(0, nullptr, BlendMode::Normal, three.data(), three.size());
    ASSERT_EQ(queue.items().size(), 1u);
    EXPECT_EQ(queue.items()[0].vertices.size(), 8u);
    EXPECT_EQ(queue.items()[0].vertices[4].x, 20.f);
}

TEST(RenderQueue, GroupsShareTheVisibleAreaAndAStencilKeepsTransparentShapes) {
    RenderQueue queue;
    queue.setVisibleArea(Rect(0, 0, 100, 50));
    // The visible area is set before the group is added, and both nested queues must apply it: the
    // quad at x = 300 is dropped from each.
    DrawItem& clip = queue.addGroup(DrawItem::Kind::Clip, 0);
    const auto clear = quad({10, 10, 10, 10}, 0);
    const auto outside = quad({300, 10, 10, 10});
    clip.stencil->addQuads(0, nullptr, BlendMode::Normal, clear.data(), clear.size());
    clip.stencil->addQuads(0, nullptr, BlendMode::Normal, outside.data(), outside.size());
    clip.content->addQuads(0, nullptr, BlendMode::Normal, clear.data(), clear.size());
    clip.content->addQuads(0, nullptr, BlendMode::Normal, outside.data(), outside.size());
    EXPECT_EQ(quadsIn(*clip.stencil), 1u) << "a shape counts without its alpha";
    EXPECT_TRUE(clip.content->empty());
}

TEST(RenderQueue, WithoutAVisibleAreaOnlyTransparentQuadsAreDropped) {
    RenderQueue queue;
    // With no area set there is nothing to measure against, so this distant quad is the one
    // expected to remain.
    const auto far = quad({5000, 5000, 10, 10});
    const auto clear = quad({0, 0, 10, 10}, 0);
    queue.addQuads(0, nullptr, BlendMode::Normal, far.data(), far.size());
    queue.addQuads(0, nullptr, BlendMode::Normal, clear.data(), clear.size());
    EXPECT_EQ(quadsIn(queue), 1u);
}
