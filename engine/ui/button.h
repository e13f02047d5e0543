#pragma once
// Button: normal, pressed and disabled pictures, and a handler for the phases of a press.

#include <functional>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace engine::ui {

/// Began when a finger lands on it, Moved on every move, Ended when lifted on it, Cancelled
/// when lifted off it (or when the touch is cancelled). The pressed picture shows while the
/// held finger is on the button, the normal one while it is off. Touch-enabled from the start;
/// its content size is the normal picture's. Removing the button (or its scene) inside its own
/// handler is safe.
class Button : public Widget {
public:
    /// Called with the button itself as sender.
    using Handler = std::function<void(Node* sender, TouchPhase phase)>;

    /// An empty picture path keeps the normal picture for that state; a missing picture is
    /// logged and that state falls back to the normal picture too.
    static std::shared_ptr<Button> create(const std::string& normal,
                                          const std::string& pressed = "",
                                          const std::string& disabled = "") {
        return makeNode<Button>(normal, pressed, disabled);
    }
    /// A button with no picture yet (and so no size to be touched in).
    static std::shared_ptr<Button> create() { return makeNode<Button>(); }
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);
    [[nodiscard]] std::string_view getTypeName() const override { return "Button"; }

    /// Replaces the three pictures (same rules as create).
    void loadTextures(const std::string& normal, const std::string& pressed = "",
                      const std::string& disabled = "");
    /// Replaces the handler; an empty one removes it. Safe inside the handler itself.
    void addTouchEventListener(Handler handler) { handler_ = std::move(handler); }
    void setEnabled(bool on) override;
    /// The picture shown now (normal, pressed or disabled); null if there is none.
    [[nodiscard]] const std::shared_ptr<const Texture>& getTexture() const { return shown_; }
    /// Whether the finger the button follows is on it now (its pressed look). Already up to
    /// date when the handler hears Began or Moved; false once the finger is lifted.
    [[nodiscard]] bool isHighlighted() const { return isHeld() && fingerOn_; }

protected:
    void onPress(Touch& touch) override;
    void onDrag(Touch& touch) override;
    void onRelease(Touch& touch, bool inside) override;
    void onCancel(Touch& touch) override;
    void onTouchLost() override;
    void draw(RenderQueue& queue, const DrawState& state) override;

private:
    void notify(TouchPhase phase);
    void refreshLook();

    Handler handler_;
    std::shared_ptr<const Texture> normal_, pressed_, disabled_, shown_;
    bool fingerOn_ = false;  // a held finger is inside the button now
};

}  // namespace engine::ui
