#include "engine/render/draw_batches.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

/// How many batches back quads may look for one of their key: a frame has a few dozen at most,
/// and the search stays cheap for a queue that alternates textures thousands of times.
constexpr std::size_t kLookBack = 32;

bool overlapsAny(const std::vector<Rect>& covered, const std::vector<Rect>& quads) {
    return std::any_of(covered.begin(), covered.end(), [&](const Rect& r) {
        return std::any_of(quads.begin(), quads.end(),
                           [&](const Rect& q) { return r.intersectsRect(q); });
    });
}

/// The smallest box around both.
Rect enclosing(const Rect& a, const Rect& b) {
    const float minX = std::min(a.minX(), b.minX()), minY = std::min(a.minY(), b.minY());
    return {minX, minY, std::max(a.maxX(), b.maxX()) - minX, std::max(a.maxY(), b.maxY()) - minY};
}

}  // namespace

void DrawBatches::add(const BatchKey& key, const Vertex* vertices, std::size_t count) {
    count = count / 4 * 4;
    if (count == 0) return;
    quadBounds_.clear();
    for (std::size_t q = 0; q < count; q += 4) quadBounds_.push_back(boundsOf(vertices + q, 4));
    const Rect added = boundsOf(vertices, count);
    Batch* into = nullptr;
    const std::size_t oldest = batches_.size() > kLookBack ? batches_.size() - kLookBack : 0;
    for (std::size_t i = batches_.size(); i-- > oldest;) {
        Batch& batch = batches_[i];
        if (batch.key == key) {
            into = &batch;
            break;
        }
        // Touching counts as overlapping (intersectsRect), so edge pixels keep their order too.
        // The batch's whole bounds first: most batches lie wholly apart from the new quads.
        if (batch.bounds.intersectsRect(added) && overlapsAny(batch.covered, quadBounds_)) break;
    }
    if (!into) {
        batches_.push_back({key, {}, {}, added});
        into = &batches_.back();
    } else {
        into->bounds = enclosing(into->bounds, added);
    }
    into->vertices.insert(into->vertices.end(), vertices, vertices + count);
    into->covered.insert(into->covered.end(), quadBounds_.begin(), quadBounds_.end());
}

Rect boundsOf(const Vertex* vertices, std::size_t count) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float minX = kInf, minY = kInf, maxX = -kInf, maxY = -kInf;
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            constexpr float kHuge = 1e30f;
            return {-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};
        }
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    if (count == 0) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
