#pragma once
// Drifting lists that wrap: the dress-up item cells, the party's dish conveyor, the gift box
// carousel and the card's pattern cells. Each list moves by a fixed step every frame and can be
// pushed by a finger; an item that leaves the band at one end comes back at the other.
//
// | list          | axis | per frame | the drift wraps      | a finger wraps (by the band)     |
// |---------------|------|-----------|----------------------|----------------------------------|
// | dress-up      | y    | +1.5      | y >= 670 → −370      | y <= −370, y >= 670 (1040)       |
// | dishes        | x    | −4        | x <= −242.5 → 2667.5 | x <= −242.5, x >= 2667.5 (2909)  |
// | gift boxes    | y    | +2        | y >= 835.5 → −604.5  | y <= −604.5, y >= 835.5 (1440)   |
// | card patterns | y    | +2.5      | y >= 800 → −1000     | y < −1000, y > 800 (1800)        |
//
// The drift puts a wrapped item exactly at the far edge; the finger moves it by the band, so it
// keeps its distance from its neighbours. The finger wraps only on the side it moves towards: a
// finger moving down (or left) wraps at the low edge, one moving up (or right) at the high edge.

#include "engine/base/types.h"
#include "engine/node/node.h"
#include "services/numbered_table.h"

namespace drift {

enum class Axis { x, y };

/// Whether an item exactly on an edge has crossed it (>= and <=) or not yet (> and <).
enum class Edge { inclusive, strict };

/// One drifting list: how it moves each frame and how a finger push wraps.
struct DriftDef {
    Axis axis;
    /// Units per frame along the axis, whatever the frame time; the sign is the direction.
    float step;
    /// The edge the drift wraps at, on the side the list moves towards.
    float driftEdge;
    /// Where a wrapped item is placed: the other end of the band.
    float driftWrapTo;
    Edge driftEdgeTest;
    /// The finger's edges: an item pushed to or past `low` moving down (left) gains `band`; one
    /// pushed to or past `high` moving up (right) loses it.
    float low;
    float high;
    float band;
    Edge fingerEdgeTest;
};

// Eight cells in two columns of four rows, 260 apart: four rows make the band of 1040. With a
// step of 1.5 a cell overshoots 670 by up to 1.5 before it is put back at −370, so the spacing
// stays within 1.5 units of 260.
inline constexpr DriftDef kDressUpCells{.axis = Axis::y,
                                        .step = 1.5f,
                                        .driftEdge = 670.f,
                                        .driftWrapTo = -370.f,
                                        .driftEdgeTest = Edge::inclusive,
                                        .low = -370.f,
                                        .high = 670.f,
                                        .band = 1040.f,
                                        .fingerEdgeTest = Edge::inclusive};

// Six dishes 485 apart make a band of 2910, which is the drift's jump from −242.5 to 2667.5.
// The finger's band is 2909, one unit short: a dish wrapped by the finger lands one unit nearer
// the dish behind it. The whole conveyor keeps its shape, since each dish wraps once per turn.
inline constexpr DriftDef kDishConveyor{.axis = Axis::x,
                                        .step = -4.f,
                                        .driftEdge = -242.5f,
                                        .driftWrapTo = 2667.5f,
                                        .driftEdgeTest = Edge::inclusive,
                                        .low = -242.5f,
                                        .high = 2667.5f,
                                        .band = 2909.f,
                                        .fingerEdgeTest = Edge::inclusive};

// Six boxes 240 apart fill the band of 1440 evenly; a step of 2 reaches 835.5 exactly from
// −604.5, so the spacing never changes.
inline constexpr DriftDef kGiftBoxCarousel{.axis = Axis::y,
                                           .step = 2.f,
                                           .driftEdge = 835.5f,
                                           .driftWrapTo = -604.5f,
                                           .driftEdgeTest = Edge::inclusive,
                                           .low = -604.5f,
                                           .high = 835.5f,
                                           .band = 1440.f,
                                           .fingerEdgeTest = Edge::inclusive};

// Fifteen cells fill the band of 1800 evenly when they stand 120 apart, and a step of 2.5 reaches
// 800 exactly from −1000. The drift wraps a cell that reaches 800; the finger only one that
// passes 800 or −1000.
inline constexpr DriftDef kCardPatternCells{.axis = Axis::y,
                                            .step = 2.5f,
                                            .driftEdge = 800.f,
                                            .driftWrapTo = -1000.f,
                                            .driftEdgeTest = Edge::inclusive,
                                            .low = -1000.f,
                                            .high = 800.f,
                                            .band = 1800.f,
                                            .fingerEdgeTest = Edge::strict};

/// One drift step of a coordinate: moved by the step, and placed at the wrap-to value if it
/// has reached (or, strict, passed) the drift edge.
[[nodiscard]] float drifted(float value, const DriftDef& def);
/// A coordinate pushed by a finger's `delta` along the axis, wrapped by the band at the edge
/// it moves towards. A zero delta moves nothing and never wraps.
[[nodiscard]] float scrolled(float value, float delta, const DriftDef& def);

/// Moves one node one drift step along the axis.
void step(engine::Node& node, const DriftDef& def);
/// Pushes one node by a finger's movement since its last event (the component along the axis
/// is used).
void scroll(engine::Node& node, engine::Vec2 fingerDelta, const DriftDef& def);

/// One drift step of every node of a list of handles (`Ref`, or anything with `get()`); nodes
/// that are gone are skipped, so a list keeps drifting while one of its items is removed.
template <class Handles>
void step(const Handles& nodes, const DriftDef& def) {
    for (const auto& handle : nodes)
        if (engine::Node* node = handle.get()) step(*node, def);
}

/// A finger push of every node of a list of handles; gone nodes are skipped.
template <class Handles>
void scroll(const Handles& nodes, engine::Vec2 fingerDelta, const DriftDef& def) {
    for (const auto& handle : nodes)
        if (engine::Node* node = handle.get()) scroll(*node, fingerDelta, def);
}

/// The same for a numbered row of nodes.
template <class T, std::size_t N>
void step(const NodeRow<T, N>& row, const DriftDef& def) {
    step(row.items(), def);
}
template <class T, std::size_t N>
void scroll(const NodeRow<T, N>& row, engine::Vec2 fingerDelta, const DriftDef& def) {
    scroll(row.items(), fingerDelta, def);
}

}  // namespace drift
