#pragma once
// DrawBatches: the quads of a stretch of drawing grouped into as few draw calls as their overlaps
// allow.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/types.h"
#include "engine/render/render_queue.h"

namespace engine {

/// What one draw call binds: quads with equal keys can share a call.
struct BatchKey {
    std::uint32_t texture = 0;
    BlendMode blend = BlendMode::Normal;
    bool opaque = false;  // drawn without blending
    bool operator==(const BatchKey&) const = default;
};

/// Batches in the order they are to be drawn. Quads join the latest batch of their key when
/// none of the batches after it overlaps them: they then land on pixels that nothing drawn
/// between shows on, so drawing them earlier changes no pixel. A picture drawn between the
/// small pictures of another page (a panel's wallpapers between its cards and padlocks) then
/// costs one call for all its pictures instead of breaking the page's batch each time.
class DrawBatches {
public:
    struct Batch {
        BatchKey key;
        std::vector<Vertex> vertices;
        std::vector<Rect> covered;  // the bounds of each of its quads
        Rect bounds;                // the bounds of all of them
    };

    /// Adds quads (four vertices each, `count` vertices in all). They stay together, in their
    /// order, in one batch.
    void add(const BatchKey& key, const Vertex* vertices, std::size_t count);
    [[nodiscard]] const std::vector<Batch>& batches() const { return batches_; }
    [[nodiscard]] bool empty() const { return batches_.empty(); }
    void clear() { batches_.clear(); }

private:
    std::vector<Batch> batches_;
    std::vector<Rect> quadBounds_;  // of the quads being added
};

/// The bounding box of vertices (a box that overlaps everything when one is not finite).
[[nodiscard]] Rect boundsOf(const Vertex* vertices, std::size_t count);

}  // namespace engine
