#pragma once
// EntranceInterface: the title screen with the start button and the two settings.

#include <memory>

#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/node/scene.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine
class SwitchSprite;

class EntranceInterface : public engine::Layer {
public:
    /// The scene file of the title.
    static constexpr const char* kSceneFile = "Layer/EntranceInterface.csb";

    /// A plain scene holding one EntranceInterface; nothing if the layer cannot be built.
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<EntranceInterface> create();
    bool init() override;
    [[nodiscard]] std::string_view getTypeName() const override { return "EntranceInterface"; }

    /// The one handler of the four buttons, told apart by tag.
    void onBtnTouchEvent(engine::Node* sender, engine::TouchPhase phase);
    /// One pulse of the start button; re-arms itself every 3 s.
    void startBtnAction();

private:
    void showTitleForLanguage(bool english);

    SwitchSprite* sound_ = nullptr;
    engine::Ref<engine::Node> root_;
    engine::Ref<engine::ui::Button> startBtn_;
    engine::Ref<engine::Sprite> title_;
};
