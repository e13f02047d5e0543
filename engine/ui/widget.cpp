#include "engine/ui/widget.h"

#include "engine/director/director.h"

namespace engine::ui {

bool Widget::hitTest(Vec2 worldPoint) const { return worldBoundingBox().containsPoint(worldPoint); }

void Widget::onEnter() {
    Node::onEnter();
    if (listenerId_ != 0) return;
    auto listener = std::make_shared<TouchListener>();
    listener->swallowTouches = true;
    // The widget owns its listener; the dispatcher drops it when the widget is gone, so the raw
    // `this` below is never used after the widget dies.
    listener->onBegan = [this](Touch& t) {
        if (!touchEnabled_ || !enabled_ || !claimsTouches() || !isShown()) return false;
        if (!hitTest(t.getLocation())) return false;
        onPress(t);
        return true;
    };
    listener->onMoved = [this](Touch& t) { onDrag(t); };
    listener->onEnded = [this](Touch& t) { onRelease(t, hitTest(t.getLocation())); };
    listener->onCancelled = [this](Touch& t) { onCancel(t); };
    listenerId_ = Director::getInstance()->getTouchDispatcher().addListener(*this, listener);
}

void Widget::onExit() {
    if (listenerId_ != 0) {
        Director::getInstance()->getTouchDispatcher().removeListener(listenerId_);
        listenerId_ = 0;
    }
    Node::onExit();
}

}  // namespace engine::ui
