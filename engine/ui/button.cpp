#include "engine/ui/button.h"

#include "engine/render/texture_cache.h"

namespace engine::ui {

bool Button::init() {
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
    picture_ = Sprite::create();
    return picture_ != nullptr;
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled) {
    if (!init()) return false;
    loadTextures(normal, pressed, disabled);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    auto& cache = TextureCache::instance();
    normal_ = cache.load(normal);
    pressed_ = pressed.empty() ? nullptr : cache.load(pressed);
    disabled_ = disabled.empty() ? nullptr : cache.load(disabled);
    show(isEnabled() ? normal_ : (disabled_ ? disabled_ : normal_));
}

void Button::show(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return;
    picture_->setTexture(texture);
    setContentSize(picture_->getContentSize());
}

void Button::setEnabled(bool on) {
    Widget::setEnabled(on);
    show(on ? normal_ : (disabled_ ? disabled_ : normal_));
}

void Button::notify(TouchPhase phase) {
    if (!handler_) return;
    // The handler may remove the button; keep it alive until the handler returns.
    auto keep = shared_from_this();
    Handler handler = handler_;
    handler(this, phase);
}

void Button::onPress(Touch&) {
    show(pressed_ ? pressed_ : normal_);
    notify(TouchPhase::Began);
}

void Button::onDrag(Touch&) { notify(TouchPhase::Moved); }

void Button::onRelease(Touch&, bool inside) {
    show(normal_);
    notify(inside ? TouchPhase::Ended : TouchPhase::Cancelled);
}

void Button::onCancel(Touch&) {
    show(normal_);
    notify(TouchPhase::Cancelled);
}

void Button::draw(RenderQueue& queue, const DrawState& state) {
    if (!picture_->getTexture()) return;
    // The picture fills the button's own rectangle.
    Sprite& p = *picture_;
    Vertex v[4];
    const Size s = getContentSize();
    const auto& t = p.getTexture();
    const Rect r = p.getTextureRect();
    const float w = static_cast<float>(t->getWidth()), h = static_cast<float>(t->getHeight());
    makeQuad(state.world, {0, 0, s.width, s.height},
             {r.minX() / w, r.minY() / h, r.size.width / w, r.size.height / h}, vertexColor(state),
             v);
    queue.addQuads(getGlobalZOrder(), t, BlendMode::Normal, v, 4);
}

}  // namespace engine::ui
