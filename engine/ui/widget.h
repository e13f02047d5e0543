#pragma once
// Widget: a node that takes touches by itself: buttons, images, labels, containers.

#include <memory>

#include "engine/input/touch.h"
#include "engine/node/node.h"

namespace engine::ui {

/// A touch-enabled, enabled, shown widget claims (and swallows) a touch that lands in its world
/// bounding box (edges included), before the listeners of nodes drawn below it. It follows one
/// finger at a time: further fingers that land on it meanwhile are swallowed and ignored. The
/// listener is registered while the widget is in the running scene.
class Widget : public Node {
public:
    [[nodiscard]] std::string_view getTypeName() const override { return "Widget"; }

    /// Whether the widget takes touches at all (off by default; buttons and scroll views turn
    /// it on). A finger already down on the widget is followed to its end either way.
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    /// A disabled widget takes no new touch; a button shows its disabled picture.
    virtual void setEnabled(bool on) { enabled_ = on; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    /// Whether a world point lies in the widget's world bounding box (edges included).
    [[nodiscard]] bool hitTest(Vec2 worldPoint) const;
    /// Whether a finger that the widget claimed is down now.
    [[nodiscard]] bool isHeld() const { return heldTouch_ != kNoTouch; }

    void onEnter() override;
    void onExit() override;

protected:
    /// Called for the finger the widget follows; the widget may be removed inside any of them.
    virtual void onPress(Touch& /*touch*/) {}
    virtual void onDrag(Touch& /*touch*/) {}
    virtual void onRelease(Touch& /*touch*/, bool inside) { (void)inside; }
    virtual void onCancel(Touch& /*touch*/) {}
    /// The followed finger is no longer delivered because the widget left the running scene.
    virtual void onTouchLost() {}
    /// False: a touch-enabled widget still takes no touch.
    [[nodiscard]] virtual bool claimsTouches() const { return true; }

private:
    static constexpr int kNoTouch = -1;

    bool began(Touch& touch);
    void moved(Touch& touch);
    void ended(Touch& touch);
    void cancelled(Touch& touch);

    bool touchEnabled_ = false;
    bool enabled_ = true;
    int listenerId_ = 0;
    int heldTouch_ = kNoTouch;  // id of the followed finger
};

}  // namespace engine::ui
