/*
 * Checks the area, in square pixels, that a transformed quad covers inside a render target. Each
 * case has makeQuad place a local rectangle with a matrix, then compares coveredArea() with a
 * figure worked out by hand; unusable input has to give exactly zero.
 */
#include "engine/render/covered_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/render_queue.h"

using namespace engine;

namespace {

/// The four corners of `local` under `world`, as a sprite draws them.
struct Quad {
    Vertex v[4];
    Quad(const Affine& world, Rect local) { makeQuad(world, local, {0, 0, 1, 1}, {}, v); }
};

Affine turned(float degrees, Vec2 at) {
    const float r = degrees * 3.14159265f / 180.f;
    return {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), at.x, at.y};
}

}  // namespace

TEST(CoveredArea, CountsOnlyThePartInsideTheTarget) {
    const Size screen{100, 50};
    struct Case {
        const char* what;
        Affine world;
        Rect local;
        float area;
    };
    // Across the corner, 90..110 by 40..60 is cut to 90..100 by 40..50, which leaves 100. The
    // mirrored case maps x to 40 - x, which reverses the order of the corners, yet the area must
    // stay positive.
    const Case cases[] = {
        {"inside", {}, {10, 10, 20, 10}, 200},
        {"the whole target", {}, {0, 0, 100, 50}, 5000},
        {"larger than the target", {}, {-50, -50, 300, 300}, 5000},
        {"half off the left edge", {}, {-10, 0, 20, 10}, 100},
        {"across a corner", {}, {90, 40, 20, 20}, 100},
        {"wholly outside", {}, {200, 0, 20, 10}, 0},
        {"turned 45 degrees inside", turned(45, {50, 25}), {-5, -5, 10, 10}, 100},
        {"turned, its centre on the bottom edge", turned(45, {50, 0}), {-5, -5, 10, 10}, 50},
        {"mirrored", {-1, 0, 0, 1, 40, 0}, {0, 0, 20, 10}, 200},
        {"squashed flat", {1, 0, 0, 0, 0, 10}, {0, 0, 20, 10}, 0},
    };
    for (const Case& c : cases) {
        const Quad q(c.world, c.local);
        EXPECT_NEAR(coveredArea(q.v, screen), c.area, 0.01f) << c.what;
    }
}

TEST(CoveredArea, ANonFiniteCornerOrAnEmptyTargetCoversNothing) {
    Quad q({}, {0, 0, 10, 10});
    EXPECT_EQ(coveredArea(q.v, {0, 50}), 0.f);
    // The other three corners stay finite, so a single bad one has to be enough.
    q.v[3].x = std::numeric_limits<float>::infinity();
    EXPECT_EQ(coveredArea(q.v, {100, 50}), 0.f);
    q.v[3].x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(coveredArea(q.v, {100, 50}), 0.f);
}
