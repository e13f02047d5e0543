#include "levels/gifts/give_gifts.h"

#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/node/sprite.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "services/coin_spend.h"
#include "services/coins.h"
#include "services/lockable.h"
#include "services/numbered.h"
#include "services/preload_sound.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;
using namespace gifts;

namespace {

struct Bob {
    const char* cloud;
    float rise;
    double seconds;
};
constexpr std::array<Bob, 2> kCloudBobs{{{"cloud_1", 80, 1.0}, {"cloud_2", -70, 1.1}}};

constexpr std::array<keys::PackagingStep, kParts> kSteps{
    keys::PackagingStep::a, keys::PackagingStep::b, keys::PackagingStep::c};

}  // namespace

std::shared_ptr<Scene> GiveGifts::createScene() { return create(); }

std::shared_ptr<GiveGifts> GiveGifts::create() { return makeNode<GiveGifts>(); }

GiveGifts::GiveGifts() {
    // Every visit starts with no gift, box or option chosen.
    auto& store = KeyValueStore::getInstance();
    for (const char* key : {keys::currentBoxId, keys::giftId, keys::giftBoxId, keys::dijige})
        store.remove(key);
    for (int p = 1; p <= kParts; ++p) store.remove(keys::item(keys::currentPart, p));
}

bool GiveGifts::init() {
    if (!Scene::init()) return false;
    grantStartingItems(kGiftLocks);
    grantStartingItems(kGiftBoxLocks);
    auto& store = KeyValueStore::getInstance();
    for (int g = 1; g <= kGifts; ++g)
        for (keys::PackagingStep s : kSteps) store.setBool(keys::packagingLock(g, s, 1), true);

    PreloadSound::getInstance()->preloadGiveGifts();
    sound_ = SwitchSprite::getInstance();
    sound_->playBGSounds(playBgM::bgmGame);
    sound_->playVoiceSounds(giftVoice(1));

    if (!loading()) return false;
    coins::refreshCounter(*money_);
    // A touch the system cancels is a release, so no carried piece or gift stays on a finger.
    kit::listenToTouches<GiveGifts>(*this, {&GiveGifts::onTouchBegan, &GiveGifts::onTouchMoved,
                                            &GiveGifts::onTouchEnded, &GiveGifts::onTouchEnded});
    cloudFloating();
    return true;
}

bool GiveGifts::loading() {
    root_ = kit::loadRoot(*this, kSceneFile);
    Node* root = root_.get();
    if (!root) return false;

    kit::wireButton(*root, "returnBtn", this, &GiveGifts::onReturnToSuperior);
    skipBtn_ = kit::wireButton(*root, "skipBtn", this, &GiveGifts::onSkipBtn);
    skipBtn_->setVisible(false);
    sureSeleteBtn_ = kit::wireButton(*root, "sureSeleteBtn", this, &GiveGifts::onSureSeleteBtn);
    sureSeleteBtn_->setVisible(false);
    sureBtn_ = kit::wireButton(*root, "sureBtn", this, &GiveGifts::onSureBtn);
    sureBtn_->setVisible(false);
    money_ = root->find<ui::AtlasLabel>("goldCoins/money");

    bg_ = root->find<Node>("bg");
    rackNode_ = bg_->find<Node>("rackNode");
    carNode_ = bg_->find<Node>("carNode");
    cartHold_ = carNode_->find<Node>("car-1");
    for (std::size_t k = 0; k < clouds_.size(); ++k)
        clouds_[k] = bg_->find<Node>(std::string("stageSetNode/") + kCloudBobs[k].cloud);

    Ref<Node> rack = rackNode_->find<Node>("rack_2");
    for (int n = 1; n <= kGifts; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        giftShades_[k] = rack->find<Node>(numbered("shade_", n, "/1"));
        giftShades_[k]->setVisible(false);
        giftButtons_[k] =
            kit::wireButton(*rack, numbered("btn_", n), this, &GiveGifts::seleteGifts);
        giftButtons_[k]->setTag(n);
        showLockLook(*giftButtons_[k], kGiftLocks, n);
    }

    viewNode_ = root->find<Node>("viewNode");
    bg2_ = root->find<Node>("bg_2");
    bg2_->setVisible(false);
    bg2_->setOpacity(0);
    cover_ = root->find<Node>("panel_");
    cover_->setVisible(false);
    shadow_ = root->find<Node>("shadow");
    shadow_->setVisible(false);

    for (int p = 1; p <= kParts; ++p) {
        const auto pk = static_cast<std::size_t>(p - 1);
        strips_[pk] = viewNode_->find<Node>(numbered("packagingNode_", p));
        // The strips are moved, never scrolled.
        Ref<ui::ScrollView> scroll = strips_[pk]->find<ui::ScrollView>("scroll");
        scroll->setTouchEnabled(false);
        scroll->setScrollBarEnabled(false);
        Ref<ui::Panel> panel = scroll->find<ui::Panel>("panel");
        panel->setTouchEnabled(false);
        for (int i = 1; i <= kOptions; ++i)
            options_[pk][static_cast<std::size_t>(i - 1)] = panel->find<Node>(numbered("spr_", i));
    }
    salvoNode_ = root->find<Node>("salvoNode");
    salvoNode_->setVisible(false);

    carousel_ = viewNode_->find<Node>("boxNode");
    Ref<ui::ScrollView> scroll = carousel_->find<ui::ScrollView>("scroll");
    scroll->setScrollBarEnabled(false);
    scroll->setTouchEnabled(false);
    for (int n = 1; n <= kBoxes; ++n) {
        const auto k = static_cast<std::size_t>(n - 1);
        boxEntries_[k] = scroll->find<Node>(numbered("spr_", n));
        boxEntries_[k]->setTag(n);
        boxEntries_[k]->find<Sprite>("box")->setTexture(
            numbered("Image/GiveGifts/giftBox", n, ".png"));
        boxEntries_[k]->find<Node>("redK")->setVisible(false);
        showLockLook(*boxEntries_[k], kGiftBoxLocks, n);
        bigBoxes_[k] = root->find<Node>(numbered("boxNode/box_", n));
    }
    return true;
}

void GiveGifts::cloudFloating() {
    for (std::size_t k = 0; k < clouds_.size(); ++k) {
        const Bob& bob = kCloudBobs[k];
        clouds_[k]->runAction(
            RepeatForever::create(Sequence::create(MoveBy::create(bob.seconds, {0, bob.rise}),
                                                   MoveBy::create(bob.seconds, {0, -bob.rise}))));
    }
}

int GiveGifts::chosenGift() const {
    return checkedNumber(KeyValueStore::getInstance().getInt(keys::giftId), kGifts, "gifts",
                         "the chosen gift");
}

void GiveGifts::loadingPos() {
    cartSlots = kCartSlots;
    boxSlots = kBoxSlots;
}

void GiveGifts::goldCoinsReductAnimation(std::int32_t total, Node* item) {
    if (!item) return;
    coins::spend({*this, cover_, money_, [this] { return step == 4; }}, *item, total,
                 coins::kGiftsSpend);
}

void GiveGifts::onReturnToSuperior(Node* sender, TouchPhase phase) {
    if (!kit::releasedStoppingMusic(sender, phase)) return;
    kit::leaveForHub(false, "the gift shop's return button");
}

bool GiveGifts::onTouchBegan(Touch& touch) {
    const Vec2 point = touch.getLocation();
    if (step >= 1 && step <= 3) {
        packagingTouchBegan(point);
    } else if (step == 4) {
        giftTouchBegan(point);
        carouselTouchBegan(point);
    }
    return true;
}

void GiveGifts::onTouchMoved(Touch& touch) {
    if (step >= 1 && step <= 3) {
        packagingTouchMoved(touch);
    } else if (step == 4) {
        giftTouchMoved(touch.getLocation());
        carouselTouchMoved(touch);
    }
}

void GiveGifts::onTouchEnded(Touch& touch) {
    const Vec2 point = touch.getLocation();
    if (step >= 1 && step <= 3) {
        packagingTouchEnded(point);
    } else if (step == 4) {
        if (!carouselTouchEnded(point)) giftTouchEnded();
    }
}
