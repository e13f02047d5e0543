#include "engine/render/covered_area.h"

#include <cmath>

namespace engine {
namespace {

// A triangle clipped by the four edges of a rectangle has at most 3 + 4 corners.
constexpr int kMaxCorners = 7;

struct Polygon {
    Vec2 p[kMaxCorners + 1];
    int n = 0;
};

/// Keeps the part of `in` on the inner side of one edge: `axis` 0 is x, 1 is y; `keepBelow`
/// keeps coordinates up to `limit`, otherwise from `limit` on.
Polygon clipEdge(const Polygon& in, int axis, float limit, bool keepBelow) {
    Polygon out;
    auto coord = [axis](Vec2 v) { return axis == 0 ? v.x : v.y; };
    auto inside = [&](Vec2 v) { return keepBelow ? coord(v) <= limit : coord(v) >= limit; };
    for (int i = 0; i < in.n; ++i) {
        const Vec2 a = in.p[i];
        const Vec2 b = in.p[(i + 1) % in.n];
        const bool aIn = inside(a), bIn = inside(b);
        if (aIn) out.p[out.n++] = a;
        if (aIn != bIn && out.n < kMaxCorners) {
            const float t = (limit - coord(a)) / (coord(b) - coord(a));
            out.p[out.n++] = a + (b - a) * t;
        }
    }
    return out;
}

float shoelace(const Polygon& poly) {
    float twice = 0;
    for (int i = 0; i < poly.n; ++i) {
        const Vec2 a = poly.p[i];
        const Vec2 b = poly.p[(i + 1) % poly.n];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.f;
}

bool within(Vec2 v, Size bounds) {
    return v.x >= 0 && v.y >= 0 && v.x <= bounds.width && v.y <= bounds.height;
}

float triangleArea(Vec2 a, Vec2 b, Vec2 c, Size bounds) {
    Polygon poly;
    poly.p[0] = a;
    poly.p[1] = b;
    poly.p[2] = c;
    poly.n = 3;
    if (within(a, bounds) && within(b, bounds) && within(c, bounds)) return shoelace(poly);
    poly = clipEdge(poly, 0, 0, false);
    poly = clipEdge(poly, 0, bounds.width, true);
    poly = clipEdge(poly, 1, 0, false);
    poly = clipEdge(poly, 1, bounds.height, true);
    return poly.n < 3 ? 0.f : shoelace(poly);
}

}  // namespace

float coveredArea(const Vertex corners[4], Size bounds) {
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return 0.f;
        p[i] = {corners[i].x, corners[i].y};
    }
    if (!(bounds.width > 0) || !(bounds.height > 0)) return 0.f;
    return triangleArea(p[0], p[1], p[2], bounds) + triangleArea(p[2], p[1], p[3], bounds);
}

}  // namespace engine
