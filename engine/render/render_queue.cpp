/*
 * Collects quads and nested groups as draw items in visit order, culls quads that cannot show,
 * then orders the items by global z. Culling comes before the choice of a draw item, so a hidden
 * quad between two alike leaves them in one batch. Nested queues copy the visible area when their
 * group is added, so it has to be set before that.
 */
#include "engine/render/render_queue.h"

#include <algorithm>

namespace engine {

bool RenderQueue::canShow(const Vertex* quad) const {
    if (dropsTransparent_ && quad[0].color.a == 0 && quad[1].color.a == 0 && quad[2].color.a == 0 &&
        quad[3].color.a == 0)
        return false;
    if (!visible_) return true;
    // The test uses the box around the corners, so a rotated quad may be kept although just its
    // box reaches the area. A box that merely touches an edge is dropped.
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, quad[i].x);
        maxX = std::max(maxX, quad[i].x);
        minY = std::min(minY, quad[i].y);
        maxY = std::max(maxY, quad[i].y);
    }
    // Written so that a NaN corner keeps the quad: the renderer decides what to do with it.
    return !(maxX <= visible_->minX() || minX >= visible_->maxX() || maxY <= visible_->minY() ||
             minY >= visible_->maxY());
}

void RenderQueue::addQuads(float globalZ, std::shared_ptr<const Texture> texture, BlendMode blend,
                           const Vertex* vertices, std::size_t vertexCount) {
    DrawItem* target = nullptr;
    // A trailing incomplete quad goes along as it is: the renderer reports and drops it.
    const std::size_t whole = vertexCount / 4 * 4;
    for (std::size_t first = 0; first < vertexCount; first += 4) {
        // With 10 vertices `whole` is 8: the third pass carries the last 2 and skips canShow,
        // which reads four corners.
        const std::size_t count = first < whole ? 4 : vertexCount - first;
        if (count == 4 && !canShow(vertices + first)) continue;
        // Chosen at the first quad kept, so a call whose quads are all culled adds no item. The
        // pointer holds because items_ does not grow again during the call.
        if (!target) {
            if (!items_.empty()) {
                DrawItem& last = items_.back();
                if (last.kind == DrawItem::Kind::Quads && last.globalZ == globalZ &&
                    last.texture == texture && last.blend == blend)
                    target = &last;
            }
            if (!target) {
                target = &items_.emplace_back();
                target->kind = DrawItem::Kind::Quads;
                target->globalZ = globalZ;
                target->order = nextOrder_++;
                target->texture = texture;
                target->blend = blend;
            }
        }
        target->vertices.insert(target->vertices.end(), vertices + first, vertices + first + count);
    }
}

// The reference points into items_, so the next item added to this queue may invalidate it. The
// nested queues live on the heap and stay where they are.
DrawItem& RenderQueue::addGroup(DrawItem::Kind kind, float globalZ) {
    DrawItem& item = items_.emplace_back();
    item.kind = kind;
    item.globalZ = globalZ;
    item.order = nextOrder_++;
    item.stencil = std::make_unique<RenderQueue>();
    item.content = std::make_unique<RenderQueue>();
    item.stencil->setVisibleArea(visible_);
    item.content->setVisibleArea(visible_);
    // A clip nested in a stencil inherits this through the next line, so its content keeps
    // transparent quads too.
    item.stencil->dropsTransparent_ = false;
    item.content->dropsTransparent_ = dropsTransparent_;
    return item;
}

void RenderQueue::sort() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.globalZ < b.globalZ; });
    // A group moves as one item by its own z; the z of its contents counts just within their
    // queue.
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
