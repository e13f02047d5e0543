#pragma once
// BirthdayParty: the party level. The cake is built in five panels, the room is decorated by
// dragging a wallpaper, a balloon bunch and four dishes into place, then the boxed cake is
// opened, the candles are blown out and five coins are collected before the game returns to the
// hub.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/input/touch.h"
#include "engine/node/scene.h"
#include "levels/party/party_tables.h"
#include "services/carry.h"
#include "services/coin_reward.h"
#include "services/coins.h"

namespace engine {
class Sprite;
namespace ui {
class AtlasLabel;
class Button;
}  // namespace ui
}  // namespace engine
class SwitchSprite;

class BirthdayParty : public engine::Scene {
public:
    /// The scene file of the party.
    static constexpr const char* kSceneFile = "Scene/BirthdayParty.csb";

    /// The party; nothing if it cannot be built. The scene class is itself the scene.
    static std::shared_ptr<BirthdayParty> createScene();
    static std::shared_ptr<BirthdayParty> create();

    /// Construction: the visit's defaults and the store's scratch keys reset.
    BirthdayParty();
    /// Creation: grants, sounds, the scene file, the dress, the coin counter, touches, the
    /// timed opening.
    bool init() override;
    [[nodiscard]] std::string_view getTypeName() const override { return "BirthdayParty"; }

    /// Loads the scene file and looks up and wires every node the level uses.
    bool loading();
    void loadCakePanels(engine::Node& root);
    void loadRoom(engine::Node& root);
    void loadConveyor(engine::Node& root);
    /// Fills the candle targets (the figure's dress offsets are the shared FigurePositions).
    void loadPosition();
    /// Puts the worn dress on the figure (after loadPosition()).
    void loadCurrentDress();
    /// One blink of the figure, and the next one 3 or 4 s later.
    void figureNictation();

    // Cake assembly.
    void onPlateBtn(engine::Node* sender, engine::TouchPhase phase);
    void onCakeDownBtn(engine::Node* sender, engine::TouchPhase phase);
    void onCakeUpBtn(engine::Node* sender, engine::TouchPhase phase);
    void onDecorateBtn(engine::Node* sender, engine::TouchPhase phase);
    void onCakeBoxBtn(engine::Node* sender, engine::TouchPhase phase);
    void onSureSeleteBtn(engine::Node* sender, engine::TouchPhase phase);

    // Room decoration.
    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    /// A touch the system takes away ends as a lifted one, but never as a tap.
    void onTouchCancelled(engine::Touch& touch);
    /// Shows wallpaper n in the room.
    void wallpaperAnimationEffect(int n);
    /// Sets the previews of the wallpaper panel going as it arrives.
    void wallpaperAnimationEffect();
    /// Shows balloon bunch n in the room, bobbing.
    void balloonAnimationEffect(int n);
    /// The dish conveyor's step, every frame while it runs.
    void update(float dt) override;

    // Candles, reward and leaving.
    void cakeAndReward();
    void cakeRockAction();
    void onBlowOutCandle(engine::Node* sender, engine::TouchPhase phase);
    void updateByTime(float dt);
    void goldCoinsScattering();
    void createCaiDai(float dt);
    void onReturnToSuperior(engine::Node* sender, engine::TouchPhase phase);

    // The visit's state, for tests and the runner's inspection.
    [[nodiscard]] int getCakeStep() const { return cakeStep; }
    [[nodiscard]] int getRoomStep() const { return roomStep; }
    [[nodiscard]] bool areCandlesOut() const { return candlesOut; }

private:
    void onCakeOption(int step, engine::Node* sender, engine::TouchPhase phase);
    void dropLayer(int step, int n);
    void bringInPanel(int step, playVoiceSe voice);
    void bringInRoom(playVoiceSe voice);

    void roomPanelBegan(const party::RoomPanel& panel, engine::Touch& touch);
    void roomPanelMoved(const party::RoomPanel& panel, engine::Touch& touch);
    void roomPanelEnded(const party::RoomPanel& panel, engine::Touch& touch);
    void roomPieceLanded(const party::RoomPanel& panel, int n, engine::Node& piece);
    void roomPieceBack(const party::RoomPanel& panel, int n, engine::Node& piece);
    void dishBegan(engine::Touch& touch);
    /// True for the touch the room panel is handling (the one that found it ready).
    [[nodiscard]] bool isHeldTouch(const engine::Touch& touch) const;
    void dishMoved(engine::Touch& touch);
    void dishEnded(engine::Touch& touch);
    /// Ends the carrying of a dish: the piece that was carried, if any.
    engine::Ref<engine::Node> dropCarriedDish();
    void dishLanded(int spot, int n);
    void showFreeSpots(bool show);
    /// Buys option n of `family` for 5 coins if the total allows it (coins::buy).
    void buy(const LockFamily& family, int n, engine::Node& item);
    /// The spend animation: `total` − 5 into the store with `alongWith` in the same write, coins
    /// flying to `item` and its padlock opening; the dish conveyor stops meanwhile.
    void goldCoinsReductAnimation(std::int32_t total, engine::Node& item,
                                  const coins::AlongWith& alongWith = {});

    void boxTapped(engine::Vec2 at);
    void blowButtonEntrance();
    void candleStep();
    void endBlowing();

    /// The room step whose panel this is (kWallpaperStep, kBalloonStep).
    [[nodiscard]] static int roomStepOf(const party::RoomPanel& panel);
    /// Option n of the panel (option 1, told, for a number outside).
    [[nodiscard]] const engine::Ref<engine::Node>& roomOption(const party::RoomPanel& panel,
                                                              int n) const;
    /// The room node the panel's piece is dropped on (a stand-in, told at set-up, if the scene
    /// file lacks it).
    [[nodiscard]] const engine::Ref<engine::Node>& roomTarget(const party::RoomPanel& panel) const;

    // Set-up members, in the order creation fills them.
    engine::Ref<engine::Node> root_;
    SwitchSprite* sound_ = nullptr;
    int cakeStep = 1;
    int roomStep = 1;
    int confettiCount = 0;
    engine::Ref<engine::ui::Button> selectedCakeButton;
    engine::Ref<engine::Node> draggedPiece;
    engine::Ref<engine::Node> placedPiece;
    bool pressedInPanel = false;
    bool panelReady = true;
    bool itemPressed = false;
    bool firstMove = true;
    bool stillTap = true;
    bool draggingFood = false;
    bool candlesOut = false;
    NumberedTable<engine::Vec2, party::kCandles> candleTargets_;

    // Nodes of the scene file, in the order loading() looks them up.
    engine::Ref<engine::Node> btnNode_;
    engine::Ref<engine::ui::Button> returnBtn_;
    engine::Ref<engine::ui::Button> blowOutBtn_;
    engine::Ref<engine::Node> cover_;
    engine::Ref<engine::Node> figure_;
    NodeRow<engine::Node, party::kCakeSteps> cakePanels_;
    engine::Ref<engine::ui::Button> sureBtn_;
    NodeRow<engine::Node, party::kRoomOptions> wallpapers_;
    NodeRow<engine::Node, party::kRoomOptions> balloons_;
    NodeRow<engine::Node, 2> roomTargets_{"a room target"};  // by room step, as the room panels
    NodeRow<engine::Node, party::kSpots> foodLocations_;
    NodeRow<engine::Sprite, party::kSpots> foods_;
    NodeRow<engine::Node, 2> roomPanels_{"a room panel"};
    NumberedTable<NodeRow<engine::Node, party::kRoomOptions>, 2> roomOptions_{"a room panel"};
    engine::Ref<engine::Node> foodNode_;
    NodeRow<engine::Node, party::kDishes> foodOptions_;
    engine::Ref<engine::Node> birthdayCake_;
    engine::Ref<engine::Node> cake_;
    NodeRow<engine::Sprite, party::kCakeSteps> cakeLayers_{"a cake layer"};  // "1".."4", "cakeBox"
    NodeRow<engine::Node, party::kCandles> candles_;
    engine::Ref<engine::Node> salvoNode_;
    engine::Ref<engine::ui::AtlasLabel> money_;

    carry::PieceHome pieceHome_;
    static constexpr int kNoTouch = -1;
    int heldTouch_ = kNoTouch;
    coins::CoinReward reward_;
};
