/*
 * Turns the touch callbacks of the base widget into a choice of picture and calls to one handler.
 * Press, drag, release and cancel first update the finger flag, then the picture, and notify last,
 * so the handler sees the new state and nothing touches the button's members after it. Drawing
 * uses the picture chosen last, so a change of state or textures has to go through refreshLook to
 * be seen.
 */
#include "engine/ui/button.h"

#include "engine/node/sprite.h"
#include "engine/render/texture_cache.h"

namespace engine::ui {

bool Button::init() {
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed,
                  const std::string& disabled) {
    if (!init()) return false;
    loadTextures(normal, pressed, disabled);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    auto& cache = TextureCache::instance();  // logs every picture it cannot load
    normal_ = cache.load(normal);
    pressed_ = pressed.empty() ? nullptr : cache.load(pressed);
    disabled_ = disabled.empty() ? nullptr : cache.load(disabled);
    // Without a normal picture the content size stays as it was, so a failed reload keeps the old
    // touch area.
    if (normal_) {
        setContentSize(
            {static_cast<float>(normal_->getWidth()), static_cast<float>(normal_->getHeight())});
    }
    refreshLook();
}

// Disabled outranks pressed, even while a finger is held on the button.
void Button::refreshLook() {
    if (!isEnabled())
        shown_ = disabled_ ? disabled_ : normal_;
    else if (isHighlighted())
        shown_ = pressed_ ? pressed_ : normal_;
    else
        shown_ = normal_;
}

// Disabling during a press does not end it: the held finger's later phases still reach the
// handler.
void Button::setEnabled(bool on) {
    Widget::setEnabled(on);
    refreshLook();
}

void Button::notify(TouchPhase phase) {
    if (!handler_) return;
    // The handler may remove the button or replace itself; both stay alive until it returns.
    auto keep = weak_from_this().lock();
    Handler handler = handler_;
    handler(this, phase);
}

void Button::onPress(Touch&) {
    fingerOn_ = true;
    refreshLook();
    notify(TouchPhase::Began);
}

void Button::onDrag(Touch& touch) {
    fingerOn_ = hitTest(touch.getLocation());
    refreshLook();
    notify(TouchPhase::Moved);
}

void Button::onRelease(Touch&, bool inside) {
    fingerOn_ = false;
    refreshLook();
    notify(inside ? TouchPhase::Ended : TouchPhase::Cancelled);
}

void Button::onCancel(Touch&) {
    fingerOn_ = false;
    refreshLook();
    notify(TouchPhase::Cancelled);
}

// The handler is not told: a button that leaves the scene during a press reports neither Ended nor
// Cancelled.
void Button::onTouchLost() {
    fingerOn_ = false;
    refreshLook();
}

void Button::draw(RenderQueue& queue, const DrawState& state) {
    if (!shown_ || shown_->getWidth() == 0 || shown_->getHeight() == 0) return;
    // Each picture keeps its own size, centred on the button's rectangle, so a pressed picture
    // of another size neither stretches nor moves the button.
    const Size box = getContentSize();
    const float w = static_cast<float>(shown_->getWidth());
    const float h = static_cast<float>(shown_->getHeight());
    // A 100 × 50 picture on a 120 × 60 button starts at (10, 5); one 140 wide starts at x = -10
    // and sticks out on both sides.
    const Rect local{(box.width - w) / 2, (box.height - h) / 2, w, h};
    Vertex v[4];
    makeQuad(state.world, local, wholeUv(*shown_), vertexColor(state), v);
    queue.addQuads(getGlobalZOrder(), drawnTexture(shown_), BlendMode::Normal, v, 4);
}

}  // namespace engine::ui
