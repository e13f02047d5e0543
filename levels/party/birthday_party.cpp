/*
 * Builds the party scene and handles its purchases and its way out. The constructor clears what an
 * earlier visit stored, and init() then grants the starting items, loads the nodes, dresses the
 * figure and sets the timed opening going. loading() fills the node members that the cake, room
 * and candle code works on, driven by tables numbered by step. Options carry their number as a
 * tag, which is how a handler learns what was tapped. Purchases pass through buy() to the spend
 * animation.
 */
#include "levels/party/birthday_party.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/node/sprite.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "services/coin_spend.h"
#include "services/coins.h"
#include "services/figure.h"
#include "services/lockable.h"
#include "services/numbered.h"
#include "services/preload_sound.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace {

constexpr double kFirstVoiceAfter = 0.5;
// Counted from init(), like the voice delay above, so the first panel starts 4.7 s after the first
// voice line.
constexpr double kFirstPanelAfter = 5.2;

/// The families whose first items every visit grants.
constexpr std::array<const LockFamily*, 7> kGrantedFamilies = {
    &kPlateLocks,   &kCakeDownLocks,  &kCakeUpLocks,  &kDecorateLocks,
    &kCakeBoxLocks, &kWallpaperLocks, &kBalloonLocks,
};

using CakeHandler = void (BirthdayParty::*)(Node*, TouchPhase);
// Ordered by cake step, from the plate at 1 to the box at 5. Each handler passes its own step on
// to onCakeOption(), so a changed order here would wire a panel to another panel's step.
constexpr NumberedTable<CakeHandler, party::kCakeSteps> kCakeHandlers{
    "a cake panel's handler",
    {&BirthdayParty::onPlateBtn, &BirthdayParty::onCakeDownBtn, &BirthdayParty::onCakeUpBtn,
     &BirthdayParty::onDecorateBtn, &BirthdayParty::onCakeBoxBtn}};

// Does nothing for an empty reference or a node that is not a widget, as the cast then gives null.
void setTouchable(const Ref<Node>& node, bool on) {
    if (auto* widget = dynamic_cast<ui::Widget*>(node.get())) widget->setTouchEnabled(on);
}

}  // namespace

std::shared_ptr<BirthdayParty> BirthdayParty::createScene() { return create(); }

std::shared_ptr<BirthdayParty> BirthdayParty::create() { return makeNode<BirthdayParty>(); }

BirthdayParty::BirthdayParty() {
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setInt(keys::reckonByTime, 0);
    coins::prepareReward();
    // Removing cakeUpId matters to dropLayer(), which reads it to place the decoration: a cake top
    // from an earlier visit must not count before one is chosen in this visit.
    for (const char* key :
         {keys::wallpaperId, keys::balloonId, keys::foodId, keys::dijige, keys::cakeUpId})
        store.remove(key);
}

// The order matters: sound_ is set before the music and the timers use it, and loading() must
// succeed before the dress, the counter and the panel timer, which rely on the nodes it finds.
bool BirthdayParty::init() {
    if (!Scene::init()) return false;

    std::vector<const LockFamily*> granted(kGrantedFamilies.begin(), kGrantedFamilies.end());
    // The dishes are added to the seven families of the table, which makes eight families granted
    // per visit.
    granted.push_back(&kFoodLocks);
    grantStartingItems(granted);
    // Every visit starts with the table's spots free, in one write.
    std::vector<std::pair<std::string, KeyValueStore::Value>> freeSpots;
    // One key per spot, numbered from 1; false marks the spot as free.
    for (int j = 1; j <= party::kSpots; ++j)
        freeSpots.emplace_back(keys::item(keys::isLockFoodLocation, j), false);
    KeyValueStore::getInstance().setMany(freeSpots);

    PreloadSound::getInstance()->preloadBrithdayParth(true);
    sound_ = SwitchSprite::getInstance();
    sound_->playBGSounds(playBgM::bgmGame);
    // The preload is called twice: with true at once, and with false half a second later, right
    // before the first voice line.
    kit::afterSeconds(*this, kFirstVoiceAfter, [this] {
        PreloadSound::getInstance()->preloadBrithdayParth(false);
        sound_->playVoiceSounds(voiceParty(1));
    });

    if (!loading()) return false;
    loadCurrentDress();

    money_ = root_->find<ui::AtlasLabel>("goldCoins/money");
    coins::refreshCounter(*money_);

    kit::listenToTouches<BirthdayParty>(
        *this, {&BirthdayParty::onTouchBegan, &BirthdayParty::onTouchMoved,
                &BirthdayParty::onTouchEnded, &BirthdayParty::onTouchCancelled});

    // Only the first panel arrives by this timer; the later ones are brought in by
    // onSureSeleteBtn() after each confirmed choice.
    kit::afterSeconds(*this, kFirstPanelAfter, [this] { bringInPanel(1, voiceParty(2)); });
    figureNictation();
    return true;
}

// Returns false only when the scene file gives no root. Lookups go from parent to child, so
// figure_, birthdayCake_ and cake_ must be set before the nodes searched for inside them.
bool BirthdayParty::loading() {
    root_ = kit::loadRoot(*this, kSceneFile);
    if (!root_) return false;
    Node& root = *root_;

    btnNode_ = root.find<Node>("btnNode");
    returnBtn_ =
        kit::wireButton(root, "btnNode/returnBtn", this, &BirthdayParty::onReturnToSuperior);
    blowOutBtn_ =
        kit::wireButton(root, "btnNode/blowOutBtn", this, &BirthdayParty::onBlowOutCandle);
    cover_ = root.find<Node>("cover_layer");
    cover_->setVisible(false);
    figure_ = root.find<Node>("figure");
    figure_->find<Node>("dt")->setVisible(false);
    figure_->find<Node>("blow")->setVisible(false);

    loadCakePanels(root);
    loadRoom(root);
    loadConveyor(root);

    birthdayCake_ = root.find<Node>("birthdayCake");
    cake_ = birthdayCake_->find<Node>("cake");
    // The layers are looked up inside cake_, so moving cake_ off the stage at the end of the
    // assembly takes all of them along.
    for (auto [step, row] : party::kCakePanels)
        cakeLayers_.at(step) = cake_->find<Sprite>(row.cakeChild);
    candles_ = findNumbered<Node, party::kCandles>(*birthdayCake_, "a candle", "candle_");
    salvoNode_ = root.find<Node>("salvoNode");
    salvoNode_->setVisible(false);
    return true;
}

void BirthdayParty::loadCakePanels(Node& root) {
    cakePanels_ = findNumbered<Node, party::kCakeSteps>(root, "a cake panel", "makeCake/bg_");
    for (auto [step, row] : party::kCakePanels) {
        Ref<ui::ScrollView> scroll = cakePanels_.at(step)->find<ui::ScrollView>("scroll");
        scroll->setScrollBarEnabled(false);
        for (int n = 1; n <= party::kCakeOptions; ++n) {
            // The step picks the handler: on panel 2 every option gets onCakeDownBtn(), which
            // reports step 2.
            Ref<ui::Button> option =
                kit::wireButton(*scroll, numbered("btn_", n), this, kCakeHandlers.at(step));
            // onCakeOption() reads this tag back as the option number, for the ownership check,
            // the purchase and the layer's picture.
            option->setTag(n);
            showLockLook(*option, *row.family, n);
        }
    }
    sureBtn_ = kit::wireButton(root, "makeCake/sure_btn", this, &BirthdayParty::onSureSeleteBtn);
    // Stays hidden until an option is chosen, and is hidden again on every confirmation, so each
    // panel needs a choice before it can be confirmed.
    sureBtn_->setVisible(false);
}

void BirthdayParty::loadRoom(Node& root) {
    wallpapers_ =
        findNumbered<Node, party::kRoomOptions>(root, "a wallpaper", "effectNode/wallpaper_");
    balloons_ =
        findNumbered<Node, party::kRoomOptions>(root, "a balloon bunch", "effectNode/balloon_");
    foodLocations_ =
        findNumbered<Node, party::kSpots>(root, "a table spot", "layNode/foodLocation_");
    foods_ = findNumbered<Sprite, party::kSpots>(root, "a dish on the table", "layNode/food_");
    // Both rows have the same type, so one loop over their addresses hides all the pieces; they
    // stay hidden until the player puts one in place.
    for (const NodeRow<Node, party::kRoomOptions>* row : {&wallpapers_, &balloons_})
        for (auto [n, node] : *row) node->setVisible(false);
    for (auto [j, spot] : foodLocations_) spot->setVisible(false);
    for (auto [j, dish] : foods_) dish->setVisible(false);

    for (auto [step, row] : party::kRoomPanels) {
        roomTargets_.at(step) = root.find<Node>(std::string("layNode/") + row.target);
        roomTargets_.at(step)->setVisible(false);
        roomPanels_.at(step) = root.find<Node>(row.panel);
        // The scroll areas are made untouchable, as are the options below, so that these widgets
        // leave the touches to the scene's own handlers registered in init().
        setTouchable(roomPanels_.at(step)->find<Node>("scroll"), false);
        Ref<Node> options = root.find<Node>(row.options);
        setTouchable(options, false);
        roomOptions_.at(step) =
            findNumbered<Node, party::kRoomOptions>(*options, "a room option", "spr_");
        for (auto [n, option] : roomOptions_.at(step)) {
            option->setTag(n);
            if (row.piece == party::RoomPiece::wallpaper)
                option->find<Node>("1")->setVisible(false);
            // The lock is shown first and showLockLook() runs after it, so the latter has the last
            // word on how the option looks.
            option->find<Node>("lock")->setVisible(true);
            showLockLook(*option, *row.family, n);
        }
    }
}

// Set up like the room options, but with a single family, kFoodLocks, and the dish number as the
// tag.
void BirthdayParty::loadConveyor(Node& root) {
    foodNode_ = root.find<Node>("foodNode");
    Ref<Node> conveyor = foodNode_->find<Node>("scroll");
    setTouchable(conveyor, false);
    foodOptions_ = findNumbered<Node, party::kDishes>(*conveyor, "a dish", "spr_");
    for (auto [n, dish] : foodOptions_) {
        dish->setTag(n);
        dish->find<Node>("lock")->setVisible(true);
        showLockLook(*dish, kFoodLocks, n);
    }
}

void BirthdayParty::loadPosition() { candleTargets_ = party::kCandleTargets; }

void BirthdayParty::loadCurrentDress() {
    loadPosition();
    applyWornDress(*figure_);
}

// The leading :: is needed: inside the class the plain name finds this member, which takes no
// arguments, and not the shared function.
void BirthdayParty::figureNictation() { ::figureNictation(*this, figure_); }

void BirthdayParty::buy(const LockFamily& family, int n, Node& item) {
    coins::buy(item, family, n, [this](std::int32_t total, Node& bought, const auto& alongWith) {
        goldCoinsReductAnimation(total, bought, alongWith);
    });
}

// The last entry of the braces is a function and not a value, so whether the dish step is on is
// judged when the spending code asks, not when the purchase starts.
void BirthdayParty::goldCoinsReductAnimation(std::int32_t total, Node& item,
                                             const coins::AlongWith& alongWith) {
    coins::spend({*this, cover_, money_, [this] { return roomStep == party::kDishStep; }}, item,
                 total, coins::kPartySpend, alongWith);
}

void BirthdayParty::onReturnToSuperior(Node* sender, TouchPhase phase) {
    if (!kit::releasedStoppingMusic(sender, phase)) return;
    kit::leaveForHub(false, "the party's return button");
}
