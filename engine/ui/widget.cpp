#include "engine/ui/widget.h"

#include "engine/director/director.h"

namespace engine::ui {

bool Widget::hitTest(Vec2 worldPoint) const { return worldBoundingBox().containsPoint(worldPoint); }

bool Widget::began(Touch& touch) {
    if (!touchEnabled_ || !enabled_ || !claimsTouches() || !isShown()) return false;
    if (!hitTest(touch.getLocation())) return false;
    if (isHeld()) return true;  // a second finger on a held widget: swallowed, nothing more
    heldTouch_ = touch.getId();
    onPress(touch);
    return true;
}

void Widget::moved(Touch& touch) {
    if (touch.getId() == heldTouch_) onDrag(touch);
}

void Widget::ended(Touch& touch) {
    if (touch.getId() != heldTouch_) return;
    heldTouch_ = kNoTouch;  // before the handler, which may remove the widget
    onRelease(touch, hitTest(touch.getLocation()));
}

void Widget::cancelled(Touch& touch) {
    if (touch.getId() != heldTouch_) return;
    heldTouch_ = kNoTouch;
    onCancel(touch);
}

void Widget::onEnter() {
    Node::onEnter();
    if (listenerId_ != 0) return;
    auto listener = std::make_shared<TouchListener>();
    listener->swallowTouches = true;
    // The dispatcher calls a listener only while its node is alive and holds it for the call,
    // so `this` is never used after the widget dies.
    listener->onBegan = [this](Touch& t) { return began(t); };
    listener->onMoved = [this](Touch& t) { moved(t); };
    listener->onEnded = [this](Touch& t) { ended(t); };
    listener->onCancelled = [this](Touch& t) { cancelled(t); };
    listenerId_ = Director::getInstance()->getTouchDispatcher().addListener(*this, listener);
}

void Widget::onExit() {
    if (listenerId_ != 0) {
        Director::getInstance()->getTouchDispatcher().removeListener(listenerId_);
        listenerId_ = 0;
    }
    if (isHeld()) {
        heldTouch_ = kNoTouch;
        onTouchLost();
    }
    Node::onExit();
}

}  // namespace engine::ui
