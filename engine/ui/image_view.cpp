/*
 * Shows one texture stretched over the widget's content size, which a successful load resets to
 * the picture's own size.
 */
#include "engine/ui/image_view.h"

#include "engine/node/sprite.h"
#include "engine/render/texture_cache.h"

namespace engine::ui {

bool ImageView::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool ImageView::init(const std::string& path) {
    init();
    // The result is ignored, so creation succeeds even when the picture cannot be loaded.
    loadTexture(path);
    return true;
}

bool ImageView::loadTexture(const std::string& path) {
    auto texture = TextureCache::instance().load(path);  // logs why when it fails
    if (!texture) return false;
    texture_ = std::move(texture);
    setContentSize(
        {static_cast<float>(texture_->getWidth()), static_cast<float>(texture_->getHeight())});
    return true;
}

void ImageView::draw(RenderQueue& queue, const DrawState& state) {
    if (!texture_ || texture_->getWidth() == 0 || texture_->getHeight() == 0) return;
    const Size s = getContentSize();
    Vertex v[4];
    // The quad follows the content size, not the texture: a 64 × 64 picture with the size later
    // set to 128 × 64 is drawn twice as wide.
    makeQuad(state.world, {0, 0, s.width, s.height}, wholeUv(*texture_), vertexColor(state), v);
    queue.addQuads(getGlobalZOrder(), drawnTexture(texture_), BlendMode::Normal, v, 4);
}

}  // namespace engine::ui
