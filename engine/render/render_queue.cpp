/*
 * Gathers what a scene visit draws as a flat list of items and orders it by global z. Quads arrive
 * as runs of vertices and extend the last item while its state agrees, which keeps the list short.
 * A group owns two further queues that the caller fills, and sort() on the outer queue reaches
 * them too.
 */
#include "engine/render/render_queue.h"

#include <algorithm>

namespace engine {

void RenderQueue::addQuads(float globalZ, std::shared_ptr<const Texture> texture, BlendMode blend,
                           const Vertex* vertices, std::size_t vertexCount) {
    if (vertexCount == 0) return;
    // Just the last item is tried: joining an earlier one could draw these quads before items
    // added in between. Textures A, B, A at one z thus give three items.
    if (!items_.empty()) {
        DrawItem& last = items_.back();
        if (last.kind == DrawItem::Kind::Quads && last.globalZ == globalZ &&
            last.texture == texture && last.blend == blend) {
            last.vertices.insert(last.vertices.end(), vertices, vertices + vertexCount);
            return;
        }
    }
    DrawItem& item = items_.emplace_back();
    item.kind = DrawItem::Kind::Quads;
    item.globalZ = globalZ;
    item.order = nextOrder_++;
    item.texture = std::move(texture);
    item.blend = blend;
    item.vertices.assign(vertices, vertices + vertexCount);
}

// The reference holds until the next item is added here, which may move the vector's storage.
// Filling the item's own two queues does not disturb it.
DrawItem& RenderQueue::addGroup(DrawItem::Kind kind, float globalZ) {
    DrawItem& item = items_.emplace_back();
    item.kind = kind;
    item.globalZ = globalZ;
    item.order = nextOrder_++;
    item.stencil = std::make_unique<RenderQueue>();
    item.content = std::make_unique<RenderQueue>();
    return item;
}

void RenderQueue::sort() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.globalZ < b.globalZ; });
    for (DrawItem& item : items_) {
        if (item.stencil) item.stencil->sort();
        if (item.content) item.content->sort();
    }
}

void makeQuad(const Affine& world, const Rect& local, const Rect& uv, Color4B color,
              Vertex out[4]) {
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.minX(), local.maxY()},
                             {local.maxX(), local.maxY()}};
    // uv origin is the top-left of the picture: the bottom edge of the quad samples uv.maxY.
    const float us[4] = {uv.minX(), uv.maxX(), uv.minX(), uv.maxX()};
    const float vs[4] = {uv.maxY(), uv.maxY(), uv.minY(), uv.minY()};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = world.apply(corners[i]);
        out[i] = {p.x, p.y, us[i], vs[i], color};
    }
}

}  // namespace engine
