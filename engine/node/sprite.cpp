/*
 * Builds sprites from a path, a loaded picture or a named frame, and draws each as one textured
 * quad. The factories go through makeNode, whose init overload sets the middle anchor before any
 * picture is applied. A new picture or frame passes its rectangle to setTextureRect, which sets
 * the content size along with it. Drawing then takes texture coordinates from the rectangle and
 * the quad's extent from the content size.
 */
#include "engine/node/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/texture_cache.h"

namespace engine {

Color4B vertexColor(const DrawState& s) {
    // clamp would let NaN through, so non-finite opacity becomes fully opaque first. The range
    // 0..1 keeps the cast to eight bits from wrapping: 0.5 gives 127.5, rounded to 128.
    const float a = std::isfinite(s.opacity) ? std::clamp(s.opacity, 0.f, 1.f) : 1.f;
    return {s.color.r, s.color.g, s.color.b, static_cast<std::uint8_t>(std::lround(a * 255))};
}

std::shared_ptr<Sprite> Sprite::create(const std::string& path) { return makeNode<Sprite>(path); }

std::shared_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<const Texture> texture) {
    return makeNode<Sprite>(std::move(texture));
}

std::shared_ptr<Sprite> Sprite::createWithFrameName(const std::string& frameName) {
    auto frame = FrameCache::instance().find(frameName);
    if (!frame) {
        log(LogPriority::Warn, "sprite", "no sprite frame " + frameName);
        return nullptr;
    }
    auto sprite = makeNode<Sprite>();
    if (sprite) sprite->setSpriteFrame(*frame);
    return sprite;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& path) {
    init();
    auto texture = TextureCache::instance().load(path);  // logs why when it fails
    if (!texture) return false;
    setTexture(std::move(texture));
    return true;
}

bool Sprite::init(std::shared_ptr<const Texture> texture) {
    init();
    if (!texture) {
        log(LogPriority::Warn, "sprite", "a sprite was made without a picture");
        return false;
    }
    setTexture(std::move(texture));
    return true;
}

bool Sprite::setTexture(const std::string& path) {
    auto texture = TextureCache::instance().load(path);  // logs why when it fails
    // Returning before texture_ is touched is what keeps the old picture after a failed load.
    if (!texture) return false;
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTexture(std::shared_ptr<const Texture> texture) {
    texture_ = std::move(texture);
    if (texture_) {
        setTextureRect({0, 0, static_cast<float>(texture_->getWidth()),
                        static_cast<float>(texture_->getHeight())});
    }
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    texture_ = frame.texture;
    setTextureRect(frame.rect);
}

void Sprite::setTextureRect(Rect rect) {
    const bool finite = std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) &&
                        std::isfinite(rect.size.width) && std::isfinite(rect.size.height);
    // NaN compares false with 0, so the sign tests alone would accept it. A zero width or height
    // passes.
    if (!finite || rect.size.width < 0 || rect.size.height < 0) {
        log(LogPriority::Warn, "sprite", "ignored a picture rectangle of unusable size");
        return;
    }
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(RenderQueue& queue, const DrawState& state) {
    if (!texture_ || texture_->getWidth() == 0 || texture_->getHeight() == 0) return;
    Vertex v[4];
    const Size size = getContentSize();
    makeQuad(state.world, {0, 0, size.width, size.height}, uvRect(*texture_, rect_),
             vertexColor(state), v);
    // Only the v coordinates trade places; positions and u stay. The pairs 0/2 and 1/3 depend on
    // the corner order makeQuad writes.
    if (flippedY_) {
        std::swap(v[0].v, v[2].v);
        std::swap(v[1].v, v[3].v);
    }
    queue.addQuads(getGlobalZOrder(), drawnTexture(texture_), blend_, v, 4);
}

}  // namespace engine
