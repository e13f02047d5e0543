#pragma once
// Button: normal, pressed and disabled pictures, and a handler for the phases of a press.

#include <functional>
#include <string>

#include "engine/node/sprite.h"
#include "engine/ui/widget.h"

namespace engine::ui {

/// Began when a finger lands on it, Moved on every move, Ended when lifted on it, Cancelled
/// when lifted off it (or when the touch is cancelled). Touch-enabled from the start. Removing
/// the button (or its scene) inside its own handler is safe.
class Button : public Widget {
public:
    using Handler = std::function<void(Node* sender, TouchPhase phase)>;

    /// An empty picture path keeps the normal picture for that state.
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "") {
        return makeNode<Button>(normal, pressed, disabled);
    }
    static std::shared_ptr<Button> create() { return makeNode<Button>(); }
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);
    [[nodiscard]] std::string_view getTypeName() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed = "",
                      const std::string& disabled = "");
    void addTouchEventListener(Handler handler) { handler_ = std::move(handler); }
    void setEnabled(bool on);
    /// The picture shown now (for tests and the runner).
    [[nodiscard]] const Sprite* picture() const { return picture_.get(); }

protected:
    void onPress(Touch& touch) override;
    void onDrag(Touch& touch) override;
    void onRelease(Touch& touch, bool inside) override;
    void onCancel(Touch& touch) override;
    void draw(RenderQueue& queue, const DrawState& state) override;

private:
    void notify(TouchPhase phase);
    void show(const std::shared_ptr<const Texture>& texture);

    Handler handler_;
    std::shared_ptr<Sprite> picture_;  // drawn in place of the button, not a child
    std::shared_ptr<const Texture> normal_, pressed_, disabled_;
};

}  // namespace engine::ui
