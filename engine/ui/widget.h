#pragma once
// Widget: a node that takes touches by itself: buttons, images, labels, containers.

#include <memory>

#include "engine/input/touch.h"
#include "engine/node/node.h"

namespace engine::ui {

/// A touch-enabled, enabled, shown widget claims (and swallows) a touch that lands in its world
/// bounding box, before the listeners of nodes drawn below it. The listener lives while the
/// widget is in the running scene.
class Widget : public Node {
public:
    [[nodiscard]] std::string_view getTypeName() const override { return "Widget"; }

    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    /// Whether a world point lies in the widget's world bounding box (edges included).
    [[nodiscard]] bool hitTest(Vec2 worldPoint) const;

    void onEnter() override;
    void onExit() override;

protected:
    /// Called for a touch the widget claimed.
    virtual void onPress(Touch& /*touch*/) {}
    virtual void onDrag(Touch& /*touch*/) {}
    virtual void onRelease(Touch& /*touch*/, bool inside) { (void)inside; }
    virtual void onCancel(Touch& /*touch*/) {}
    /// False: a touch-enabled widget still takes no touch (a plain image by default takes none).
    [[nodiscard]] virtual bool claimsTouches() const { return true; }

private:
    bool touchEnabled_ = false;
    bool enabled_ = true;
    int listenerId_ = 0;
};

}  // namespace engine::ui
