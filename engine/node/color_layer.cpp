/*
 * Fills a rectangle with one colour: init() stores the tint, opacity and a usable size in the base
 * node, and draw() turns them into a single quad for the render queue.
 */
#include "engine/node/color_layer.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/node/sprite.h"
#include "engine/render/render_queue.h"

namespace engine {
namespace {

bool usableLength(float v) { return std::isfinite(v) && v >= 0; }

}  // namespace

bool ColorLayer::init(Color4B color, float width, float height) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    if (!usableLength(width) || !usableLength(height)) {
        log(LogPriority::Warn, "layer", "a colour layer of unusable size; the bad side is 0");
        if (!usableLength(width)) width = 0;
        if (!usableLength(height)) height = 0;
    }
    setContentSize({width, height});
    return true;
}

void ColorLayer::draw(RenderQueue& queue, const DrawState& state) {
    const Size s = getContentSize();
    // Tested on each draw because the size can change after init(); a rectangle with no area
    // queues nothing.
    if (s.width <= 0 || s.height <= 0) return;
    Vertex v[4];
    makeQuad(state.world, {0, 0, s.width, s.height}, {0, 0, 1, 1}, vertexColor(state), v);
    queue.addQuads(getGlobalZOrder(), nullptr, BlendMode::Normal, v, 4);
}

}  // namespace engine
