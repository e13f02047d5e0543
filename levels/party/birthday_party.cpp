#include "levels/party/birthday_party.h"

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
constexpr double kFirstPanelAfter = 5.2;

/// The families whose first items every visit grants.
constexpr std::array<const LockFamily*, 7> kGrantedFamilies = {
    &kPlateLocks,   &kCakeDownLocks,  &kCakeUpLocks,  &kDecorateLocks,
    &kCakeBoxLocks, &kWallpaperLocks, &kBalloonLocks,
};

using CakeHandler = void (BirthdayParty::*)(Node*, TouchPhase);
constexpr std::array<CakeHandler, party::kCakeSteps> kCakeHandlers = {
    &BirthdayParty::onPlateBtn,    &BirthdayParty::onCakeDownBtn, &BirthdayParty::onCakeUpBtn,
    &BirthdayParty::onDecorateBtn, &BirthdayParty::onCakeBoxBtn,
};

void setTouchable(Node* node, bool on) {
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) widget->setTouchEnabled(on);
}

}  // namespace

std::shared_ptr<BirthdayParty> BirthdayParty::createScene() { return create(); }

std::shared_ptr<BirthdayParty> BirthdayParty::create() { return makeNode<BirthdayParty>(); }

BirthdayParty::BirthdayParty() {
    KeyValueStore& store = KeyValueStore::getInstance();
    store.setInt(keys::reckonByTime, 0);
    coins::prepareReward();
    for (const char* key :
         {keys::wallpaperId, keys::balloonId, keys::foodId, keys::dijige, keys::cakeUpId})
        store.remove(key);
}

bool BirthdayParty::init() {
    if (!Scene::init()) return false;

    KeyValueStore& store = KeyValueStore::getInstance();
    grantStartingItems(kFoodLocks);
    for (int j = 1; j <= party::kSpots; ++j)
        store.setBool(keys::item(keys::isLockFoodLocation, j), false);
    for (const LockFamily* family : kGrantedFamilies) grantStartingItems(*family);

    PreloadSound::getInstance()->preloadBrithdayParth(true);
    sound_ = SwitchSprite::getInstance();
    sound_->playBGSounds(playBgM::bgmGame);
    kit::afterSeconds(*this, kFirstVoiceAfter, [this] {
        PreloadSound::getInstance()->preloadBrithdayParth(false);
        sound_->playVoiceSounds(voiceParty(1));
    });

    if (!loading()) return false;
    loadCurrentDress();

    Ref<Node> counter = root_->find<Node>("goldCoins");
    for (int n = 1; n <= coins::kRewardCoins; ++n)
        rewardCoins_[static_cast<std::size_t>(n - 1)] = counter->find<Node>(numbered("gold_", n));
    money_ = counter->find<ui::AtlasLabel>("money");
    coins::refreshCounter(*money_);

    kit::listenToTouches<BirthdayParty>(
        *this, {&BirthdayParty::onTouchBegan, &BirthdayParty::onTouchMoved,
                &BirthdayParty::onTouchEnded, &BirthdayParty::onTouchEnded});

    kit::afterSeconds(*this, kFirstPanelAfter, [this] { bringInPanel(1, voiceParty(2)); });
    figureNictation();
    return true;
}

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

    for (int step = 1; step <= party::kCakeSteps; ++step) {
        const party::CakePanel& row = party::row(party::kCakePanels, step, "cake panel");
        Ref<Node> panel = root.find<Node>(std::string("makeCake/") + row.panel);
        cakePanels_[static_cast<std::size_t>(step - 1)] = panel;
        Ref<ui::ScrollView> scroll = panel->find<ui::ScrollView>("scroll");
        scroll->setScrollBarEnabled(false);
        for (int n = 1; n <= party::kCakeOptions; ++n) {
            Ref<ui::Button> option =
                kit::wireButton(*scroll, numbered("btn_", n), this,
                                kCakeHandlers[static_cast<std::size_t>(step - 1)]);
            option->setTag(n);
            showLockLook(*option, *row.family, n);
        }
    }
    sureBtn_ = kit::wireButton(root, "makeCake/sure_btn", this, &BirthdayParty::onSureSeleteBtn);
    sureBtn_->setVisible(false);

    for (int n = 1; n <= party::kRoomOptions; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        wallpapers_[i] = root.find<Node>(numbered("effectNode/wallpaper_", n));
        wallpapers_[i]->setVisible(false);
        balloons_[i] = root.find<Node>(numbered("effectNode/balloon_", n));
        balloons_[i]->setVisible(false);
    }
    for (std::size_t p = 0; p < party::kRoomPanels.size(); ++p) {
        roomTargets_[p] = root.find<Node>(std::string("layNode/") + party::kRoomPanels[p].target);
        roomTargets_[p]->setVisible(false);
    }
    for (int j = 1; j <= party::kSpots; ++j) {
        const auto i = static_cast<std::size_t>(j - 1);
        foodLocations_[i] = root.find<Node>(numbered("layNode/foodLocation_", j));
        foodLocations_[i]->setVisible(false);
        foods_[i] = root.find<Sprite>(numbered("layNode/food_", j));
        foods_[i]->setVisible(false);
    }

    for (std::size_t p = 0; p < party::kRoomPanels.size(); ++p) {
        const party::RoomPanel& row = party::kRoomPanels[p];
        roomPanels_[p] = root.find<Node>(row.panel);
        setTouchable(roomPanels_[p]->find<Node>("scroll").get(), false);
        Ref<Node> options = root.find<Node>(row.options);
        setTouchable(options.get(), false);
        for (int n = 1; n <= party::kRoomOptions; ++n) {
            Ref<Node> option = options->find<Node>(numbered("spr_", n));
            roomOptions_[p][static_cast<std::size_t>(n - 1)] = option;
            option->setTag(n);
            if (row.piece == party::RoomPiece::wallpaper)
                option->find<Node>("1")->setVisible(false);
            option->find<Node>("lock")->setVisible(true);
            showLockLook(*option, *row.family, n);
        }
    }
    foodNode_ = root.find<Node>("foodNode");
    Ref<Node> conveyor = foodNode_->find<Node>("scroll");
    setTouchable(conveyor.get(), false);
    for (int n = 1; n <= party::kDishes; ++n) {
        Ref<Node> dish = conveyor->find<Node>(numbered("spr_", n));
        foodOptions_[static_cast<std::size_t>(n - 1)] = dish;
        dish->setTag(n);
        dish->find<Node>("lock")->setVisible(true);
        showLockLook(*dish, kFoodLocks, n);
    }

    birthdayCake_ = root.find<Node>("birthdayCake");
    cake_ = birthdayCake_->find<Node>("cake");
    for (int step = 1; step <= party::kCakeSteps; ++step) {
        cakeLayers_[static_cast<std::size_t>(step - 1)] =
            cake_->find<Sprite>(party::row(party::kCakePanels, step, "cake panel").cakeChild);
    }
    for (int n = 1; n <= party::kCandles; ++n)
        candles_[static_cast<std::size_t>(n - 1)] =
            birthdayCake_->find<Node>(numbered("candle_", n));
    salvoNode_ = root.find<Node>("salvoNode");
    salvoNode_->setVisible(false);
    return true;
}

void BirthdayParty::loadPosition() { candleTargets_ = party::kCandleTargets; }

void BirthdayParty::loadCurrentDress() {
    loadPosition();
    applyWornDress(*figure_);
}

void BirthdayParty::figureNictation() { ::figureNictation(*this, figure_); }

void BirthdayParty::buy(const LockFamily& family, int n, Node& item) {
    coins::buy({*this, cover_, money_, [this] { return roomStep == party::kDishStep; }}, item,
               family, n, coins::kPartySpend);
}

void BirthdayParty::onReturnToSuperior(Node* sender, TouchPhase phase) {
    if (!kit::releasedStoppingMusic(sender, phase)) return;
    kit::leaveForHub(false, "the party's return button");
}
