#pragma once
// Reloading: the dress-up level. The player opens a family of the wardrobe (hats, hair,
// clothes) with its tab, taps an item in the drifting list to put it on the birthday child,
// buys locked items with coins, photographs the child into the album, and confirms the dress,
// which is kept and rewarded with five coins before the game returns to the hub.

#include <array>
#include <memory>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/input/touch.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "engine/ui/button.h"
#include "levels/dressup/dressup_tables.h"
#include "services/coin_reward.h"
#include "services/coins.h"

namespace engine::ui {
class AtlasLabel;
}
class SwitchSprite;

class Reloading : public engine::Scene {
public:
    /// The scene file of the level.
    static constexpr const char* kSceneFile = "Scene/Reload.csb";

    /// The level as the hub starts it: create().
    static std::shared_ptr<engine::Scene> createScene();
    /// The level, or nothing when it cannot be built (its scene file is missing or damaged).
    static std::shared_ptr<Reloading> create();

    /// Starts a visit: no reward coin tapped yet and five to credit, and no tab or cell from an
    /// earlier visit ("part_id" and "currentSpr_id" are forgotten).
    Reloading();
    /// Grants items 1 to 3 of every family, loads the scene, shows the coin total, listens to
    /// touches and starts the child's blink.
    bool init() override;
    [[nodiscard]] std::string_view getTypeName() const override { return "Reloading"; }

    /// Loads and wires "Scene/Reload.csb", slides the wardrobe in, clips the item panels and
    /// dresses the child in the worn dress (copied into the working keys first).
    void loadingRes();
    /// Fills the cell grid from the level's table (the figure's item positions are the shared
    /// table of services/figure.h).
    void loadingPos();
    /// One blink of the child; the next follows 3 or 4 s later, for as long as the scene runs.
    void figureNictation();

    /// The three tabs: opens the family of the pressed tab (its tag) and closes the open one.
    void onPartBtn(engine::Node* sender, engine::TouchPhase phase);
    /// The camera: photographs the child with open eyes, with nothing else of the room's
    /// controls, into the album.
    void onPhotographBtnEvent(engine::Node* sender, engine::TouchPhase phase);
    /// The confirm button: keeps the dress tried on and starts the reward.
    void onSureBtn(engine::Node* sender, engine::TouchPhase phase);
    /// The return button: back to the hub without keeping the dress tried on.
    void onReturnToSuperior(engine::Node* sender, engine::TouchPhase phase);

    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    /// A cancelled touch ends like a lifted one that selects nothing.
    void onTouchCancelled(engine::Touch& touch);
    /// The drift of the open list, while it runs.
    void update(float dt) override;

    /// The reward: five coins fall into the room; the game returns to the hub when all are in.
    void goldCoinsScattering();
    /// One burst of confetti ribbons (run every 0.5 s by the reward, six times).
    void createCaiDai(float dt);

    /// 1 while choosing, 2 from the confirm on (collecting the reward coins).
    [[nodiscard]] int getStage() const { return stage; }

private:
    /// A cell of an item panel and its parts, looked up once.
    struct Cell {
        engine::Ref<engine::Node> node;
        engine::Ref<engine::Sprite> icon;
        engine::Ref<engine::Node> highlight;  // "redK"
    };
    /// A family's item panel "dress_" + n, its list "panel" and its cells.
    struct ItemPanel {
        engine::Ref<engine::Node> frame;
        engine::Ref<engine::Node> list;
        NumberedTable<Cell, dressup::kItems> cells{"an item cell"};
    };
    /// A tab button and its highlight frame.
    struct Tab {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::Node> highlight;
    };

    void wireScene();
    void clipPanel(ItemPanel& panel);
    void openTab(engine::ui::Button& pressed);
    void fillPanel(int family);
    /// The open tab's family number (1 to 3), or 0 when no tab is open.
    [[nodiscard]] int openFamily() const;
    ItemPanel* openPanel();
    /// Cell n of a family's panel (cell 1, told, outside 1 to 8).
    [[nodiscard]] Cell& cellAt(int family, int n);

    void panelTouchBegan(engine::Vec2 point);
    void endPanelTouch();
    void putOn(int family, int n, Cell& cell);
    /// Buys item n of a family for 5 coins if the total allows it (coins::buy).
    void buy(int family, int n, Cell& cell);
    /// The spend animation: reads the total, writes it − 5 with `alongWith` in the same write,
    /// and sends the coins to `item`, whose padlock opens; the level's update stops meanwhile.
    void glodLock(engine::Node& item, const coins::AlongWith& alongWith = {});

    void preparePhotograph();
    void capturePhotograph();
    void restoreAfterPhotograph();
    void setControlsShown(bool shown);

    engine::Ref<engine::Node> root_;
    engine::Ref<engine::Node> figure_;
    SwitchSprite* sound_ = nullptr;
    engine::Ref<engine::Node> background_;  // "bg"
    engine::Ref<engine::Node> wardrobe_;    // "bg_2"
    engine::Ref<engine::Node> chosenItem;
    engine::Ref<engine::ui::Button> openTabButton;
    engine::Ref<engine::Node> cover_;
    int confettiCount_ = 0;
    int stage = 1;
    bool touchInPanel = false;
    bool panelIdle = true;
    bool isTap = true;
    bool dressChanged = false;
    bool itemPressed = false;
    NumberedTable<engine::Vec2, dressup::kItems> itemGrid;

    engine::Ref<engine::Node> album_;
    engine::Ref<engine::ui::Button> returnBtn_;
    engine::Ref<engine::ui::Button> sureBtn_;
    engine::Ref<engine::ui::Button> photographBtn_;
    engine::Ref<engine::Node> goldCoins_;
    engine::Ref<engine::ui::AtlasLabel> money_;
    engine::Ref<engine::Node> flash_;       // "bg"/"zhaoXiang"
    engine::Ref<engine::Sprite> eye_;       // the figure's "eye"
    engine::Ref<engine::Sprite> openEyes_;  // the figure's "eye_copy"
    NumberedTable<Tab, dressup::kFamilies> tabs_{"a wardrobe tab"};
    NumberedTable<ItemPanel, dressup::kFamilies> panels_{"a wardrobe panel"};
    coins::CoinReward reward_;
};
