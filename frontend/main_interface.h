#pragma once
// MainInterface: the hub with the carousel of level cards, the coin total and the album.

#include <array>
#include <memory>

#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/node/scene.h"
#include "services/numbered_table.h"

namespace engine::ui {
class AtlasLabel;
}
class SwitchSprite;

class MainInterface : public engine::Scene {
public:
    /// The scene file of the hub.
    static constexpr const char* kSceneFile = "Scene/MainInterface.csb";

    /// The hub; nothing if it cannot be built.
    static std::shared_ptr<MainInterface> createScene();
    bool init() override;
    [[nodiscard]] std::string_view getTypeName() const override { return "MainInterface"; }

    /// Lays the cards out for a stored level value 1 to 4; any other value keeps the file's
    /// layout.
    void loadingCustom(int level);
    /// Rotates the carousel one slot: true moves every card one slot left, false right.
    void moveCallback(bool toLeft);

    void onReturnToSuperior(engine::Node* sender, engine::TouchPhase phase);
    void onAlbumBtn(engine::Node* sender, engine::TouchPhase phase);
    void albumBtnCallback(engine::Node* sender, engine::TouchPhase phase);
    void onBtnTouchEvent(engine::Node* sender, engine::TouchPhase phase);

    bool onTouchBegan(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);

    static constexpr int kCards = 4;

private:
    void closeChooser();
    void setChooserButtonsTouchable(bool on);
    void startLevel(engine::Node& card);

    engine::Ref<engine::Node> root_;
    SwitchSprite* sound_ = nullptr;
    NodeRow<engine::Node, kCards> cards_;  // "node_custom/img_1".."img_4", by level
    engine::Ref<engine::ui::AtlasLabel> money_;
    NumberedTable<engine::Vec2, kCards> slots_;
    engine::Ref<engine::Node> pressedCard_;
    bool cardPressed_ = false;
    bool chooserOpen_ = false;
    engine::Vec2 touchStart_;
    engine::Vec2 touchEnd_;
};
