// Rectangles as the hit tests of every level use them: edges count as inside, a hair outside is
// outside, and boxes that only touch intersect.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/types.h"

namespace engine {
namespace {

/// The next float past `v` away from or towards `towards`.
float past(float v, float towards) { return std::nextafter(v, towards); }

// As a target for past(), it picks the direction of the step, whatever the size of the value.
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(Rect, EdgesAreInsideAndAHairBeyondIsOutside) {
    const Rect box{10, 20, 100, 50};  // x 10..110, y 20..70
    struct Case {
        const char* name;
        Vec2 point;
        bool inside;
    };
    // The edges of the box are 10 + 100 = 110 and 20 + 50 = 70, and both belong to it. A NaN
    // coordinate fails every comparison, so containsPoint() has to require that the point is
    // inside; a test that only rules out "outside" would let it through.
    const Case cases[] = {
        {"lower-left corner", {10, 20}, true},
        {"upper-right corner", {110, 70}, true},
        {"lower-right corner", {110, 20}, true},
        {"upper-left corner", {10, 70}, true},
        {"left edge", {10, 45}, true},
        {"top edge", {60, 70}, true},
        {"centre", {60, 45}, true},
        {"just left", {past(10, -kInf), 45}, false},
        {"just right", {past(110, kInf), 45}, false},
        {"just below", {60, past(20, -kInf)}, false},
        {"just above", {60, past(70, kInf)}, false},
        {"just inside the left edge", {past(10, kInf), 45}, true},
        {"beyond a corner on both axes", {111, 71}, false},
        {"inside on x, outside on y", {60, 200}, false},
        {"not a number", {std::nanf(""), 45}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(box.containsPoint(c.point), c.inside) << c.name;
}

// With a width or height of 0 the two edges on that axis are the same, and since edges count as
// inside, exactly one coordinate is left.
TEST(Rect, ABoxOfNoSizeHoldsOnlyItsOwnPointOrLine) {
    struct Case {
        const char* name;
        Rect box;
        Vec2 point;
        bool inside;
    };
    // The vertical line runs from y 5 to 5 + 10 = 15 at x 5, so {5, 15} is its last point.
    const Case cases[] = {
        {"a point holds itself", {5, 5, 0, 0}, {5, 5}, true},
        {"a point holds nothing beside", {5, 5, 0, 0}, {past(5, kInf), 5}, false},
        {"a vertical line holds its points", {5, 5, 0, 10}, {5, 15}, true},
        {"a vertical line holds nothing beside it", {5, 5, 0, 10}, {past(5, -kInf), 10}, false},
        {"a horizontal line holds its end", {5, 5, 10, 0}, {15, 5}, true},
        {"a horizontal line beyond its end", {5, 5, 10, 0}, {past(15, kInf), 5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.box.containsPoint(c.point), c.inside) << c.name;
}

TEST(Rect, BoxesThatTouchIntersectAndAHairApartDoNot) {
    const Rect box{0, 0, 100, 100};
    struct Case {
        const char* name;
        Rect other;
        bool intersects;
    };
    // Touching means equal edges: the box below ends at -50 + 50 = 0, where this one starts. One
    // float step past 100 is about 0.0000076, and that is already apart. Both axes must meet, so a
    // box beside on x only does not count, though its y range overlaps.
    const Case cases[] = {
        {"overlapping", {50, 50, 100, 100}, true},
        {"inside", {10, 10, 10, 10}, true},
        {"around", {-10, -10, 200, 200}, true},
        {"touching on the right edge", {100, 20, 50, 50}, true},
        {"touching at a corner", {100, 100, 5, 5}, true},
        {"touching below", {20, -50, 10, 50}, true},
        {"a hair to the right", {past(100, kInf), 20, 50, 50}, false},
        {"a hair above", {20, past(100, kInf), 5, 5}, false},
        {"a point on the edge", {100, 50, 0, 0}, true},
        {"a point outside", {101, 50, 0, 0}, false},
        {"beside on x only", {200, 50, 10, 10}, false},
    };
    // Each pair is asked both ways, since the answer must not depend on which box is asked.
    for (const Case& c : cases) {
        EXPECT_EQ(box.intersectsRect(c.other), c.intersects) << c.name;
        EXPECT_EQ(c.other.intersectsRect(box), c.intersects) << c.name << ", the other way round";
    }
}

TEST(Rect, TheCentreAndTheEdgesFollowTheOriginAndSize) {
    constexpr Rect box{-20, 30, 50, 10};
    // Checked while compiling: -20 + 50 = 30 and 30 + 10 = 40, with the centre at -20 + 25 = 5 and
    // 30 + 5 = 35. These members must therefore stay constexpr.
    static_assert(box.minX() == -20 && box.maxX() == 30 && box.minY() == 30 && box.maxY() == 40);
    static_assert(box.center() == Vec2{5, 35});
    static_assert(box.containsPoint(box.center()));
    EXPECT_EQ(box, (Rect{Vec2{-20, 30}, Size{50, 10}}));
}

}  // namespace
}  // namespace engine
