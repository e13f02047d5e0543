#include "engine/node/color_layer.h"

#include "engine/node/sprite.h"
#include "engine/render/render_queue.h"

namespace engine {

bool ColorLayer::init(Color4B color, float width, float height) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void ColorLayer::draw(RenderQueue& queue, const DrawState& state) {
    const Size s = getContentSize();
    Vertex v[4];
    makeQuad(state.world, {0, 0, s.width, s.height}, {0, 0, 1, 1}, vertexColor(state), v);
    queue.addQuads(getGlobalZOrder(), nullptr, BlendMode::Normal, v, 4);
}

}  // namespace engine
