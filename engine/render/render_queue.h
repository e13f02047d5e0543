#pragma once
// RenderQueue: what one visit of the scene graph asks the renderer to draw, in order.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/types.h"

namespace engine {

class Texture;

/// One corner of a textured (or plain) quad, in design coordinates.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;  // texture coordinates, v = 0 at the top row of the picture
    Color4B color;       // premultiplied by nothing: straight alpha
};

enum class BlendMode : std::uint8_t { Normal, Additive };

/// A group of quads sharing one texture and blend mode, or a nested group (clipping, tiles).
struct DrawItem {
    enum class Kind : std::uint8_t { Quads, Clip, Tiles };

    Kind kind = Kind::Quads;
    float globalZ = 0;
    std::uint64_t order = 0;  // position in the visit, for a stable sort

    // Quads: four vertices per quad in the order bottom-left, bottom-right, top-left, top-right.
    std::shared_ptr<const Texture> texture;  // null: plain colour
    BlendMode blend = BlendMode::Normal;
    std::vector<Vertex> vertices;

    // Clip: `content` is drawn only where `stencil` has pixels with alpha above `alphaThreshold`
    // (or, if `inverted`, only where it has none).
    std::unique_ptr<class RenderQueue> stencil;
    std::unique_ptr<class RenderQueue> content;
    float alphaThreshold = 1.f;
    bool inverted = false;

    // Tiles: `content` is drawn off-screen, then shown as a grid of `columns` × `rows` tiles
    // over `area`, each tile scaled about its centre by its entry of `tileScales` (row-major
    // from the bottom-left tile). With a `keepId` (not 0), the renderer keeps the off-screen
    // picture and, in later frames, shows the kept picture of the same id instead of drawing
    // the content again: a frozen picture at the cost of the tiles alone. `keepAsDrawn` asks
    // for the content to be drawn straight into the target, whole and without tiles, and kept
    // as the target then shows it (what is behind included): a first frame costs no more than
    // the content itself.
    Rect area;
    int columns = 0, rows = 0;
    std::vector<float> tileScales;
    std::uint64_t keepId = 0;
    bool keepAsDrawn = false;
};

class RenderQueue {
public:
    /// Appends quads; merges into the previous item when texture, blend and global z agree.
    /// Quads that cannot show are left out, so they neither cost fill nor break a batch: those
    /// wholly transparent (every corner's alpha 0; not in the stencil of a clip, whose shape
    /// counts without alpha) and, with a visible area, those wholly beside it.
    void addQuads(float globalZ, std::shared_ptr<const Texture> texture, BlendMode blend,
                  const Vertex* vertices, std::size_t vertexCount);
    /// Appends a nested item (clip or tiles); returns it for the caller to fill. Its queues
    /// share this queue's visible area.
    DrawItem& addGroup(DrawItem::Kind kind, float globalZ);

    /// The area that is drawn (design coordinates); nothing: everything is kept.
    void setVisibleArea(std::optional<Rect> area) { visible_ = area; }
    [[nodiscard]] const std::optional<Rect>& visibleArea() const { return visible_; }

    /// Sorts items by global z, keeping visit order among equals; nested queues included.
    void sort();

    [[nodiscard]] const std::vector<DrawItem>& items() const { return items_; }
    [[nodiscard]] bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

private:
    /// Whether a quad (four corners) can show at all.
    [[nodiscard]] bool canShow(const Vertex* quad) const;

    std::vector<DrawItem> items_;
    std::uint64_t nextOrder_ = 0;
    std::optional<Rect> visible_;
    bool dropsTransparent_ = true;
};

/// Builds the four vertices of an axis-aligned picture rectangle `local` under `world`.
void makeQuad(const Affine& world, const Rect& local, const Rect& uv, Color4B color, Vertex out[4]);

}  // namespace engine
