/*
 * Does the longer arithmetic of the value types: distances, inverse transforms and the bounds of
 * transformed rectangles.
 */
#include "engine/base/types.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::distance(Vec2 o) const { return std::hypot(x - o.x, y - o.y); }

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.f) return {0, 0, 0, 0, 0, 0};  // a node scaled to zero maps everything to a point
    const float inv = 1.f / det;
    // The translation is chosen to undo the original one: scale 2 with tx 10 has det 4, giving a =
    // 0.5 and tx = -20 / 4 = -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect Affine::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                       apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    // Any corner can become an extreme once the transform rotates or mirrors, so all four are
    // compared.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
