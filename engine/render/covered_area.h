#pragma once
// How much of a drawing area a quad covers: what the renderer's fill figure adds up.

#include "engine/base/types.h"
#include "engine/render/render_queue.h"

namespace engine {

/// The area of the quad `corners` (bottom-left, bottom-right, top-left, top-right, as drawn:
/// triangles 0-1-2 and 2-1-3) that lies inside the rectangle (0, 0)..(bounds), in the squared
/// units of the vertices. Parts outside are not counted, so a sprite half off the screen costs
/// half its size; a degenerate or non-finite quad covers nothing.
[[nodiscard]] float coveredArea(const Vertex corners[4], Size bounds);

}  // namespace engine
