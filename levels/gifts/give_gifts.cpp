/*
 * Builds the gift-wrapping level from its scene file, resets what an earlier visit stored, and
 * routes touches to the handlers of the current step. init() grants the starting items, then
 * loading() finds the nodes and sets their first look, and after that the touch listener and the
 * clouds start. Nodes are kept in numbered rows, and rack buttons and box entries carry their
 * number as tag, which the choosing code reads back. The member step decides where a touch goes: 1
 * to 3 to the packaging handlers, 4 to the carried gift and the carousel. Purchases pass through
 * goldCoinsReductAnimation(), which hands the spending to coins::spend().
 */
#include "levels/gifts/give_gifts.h"

#include <string>
#include <utility>
#include <vector>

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

// One cloud's endless bob: it moves by `rise`, then back by the same amount, with `seconds` for
// one leg. "cloud_1" goes up 80 and down again in 2 s; the negative rise of "cloud_2" makes it
// start downwards.
struct Bob {
    const char* cloud;
    float rise;
    double seconds;
};
constexpr std::array<Bob, 2> kCloudBobs{{{"cloud_1", 80, 1.0}, {"cloud_2", -70, 1.1}}};

// The parts in wrapping order, used to build the lock keys of the free first options.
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
    // The store outlives the scene, so the option last pressed in a part would otherwise carry
    // over into this visit.
    for (int p = 1; p <= kParts; ++p) store.remove(keys::item(keys::currentPart, p));
}

bool GiveGifts::init() {
    if (!Scene::init()) return false;
    // Comes before loading(), which draws the lock look of the rack buttons and the box entries.
    grantStartingItems({&kGiftLocks, &kGiftBoxLocks});
    // The first option of every packaging step of every gift, in one write.
    std::vector<std::pair<std::string, KeyValueStore::Value>> firstOptions;
    // 6 gifts times 3 parts give 18 keys. Options 2 and 3 get no key here, and ownsOption() reads
    // a missing key as locked.
    for (int g = 1; g <= kGifts; ++g)
        for (keys::PackagingStep s : kSteps)
            firstOptions.emplace_back(keys::packagingLock(g, s, 1), true);
    KeyValueStore::getInstance().setMany(firstOptions);

    PreloadSound::getInstance()->preloadGiveGifts();
    sound_ = SwitchSprite::getInstance();
    sound_->playBGSounds(playBgM::bgmGame);
    sound_->playVoiceSounds(giftVoice(1));

    // The touch handlers and cloudFloating() use nodes that loading() finds, so neither is started
    // when it fails.
    if (!loading()) return false;
    coins::refreshCounter(*money_);
    kit::listenToTouches<GiveGifts>(
        *this, {&GiveGifts::onTouchBegan, &GiveGifts::onTouchMoved, &GiveGifts::onTouchEnded,
                &GiveGifts::onTouchCancelled});
    cloudFloating();
    return true;
}

// The order matters: loadRack() needs rackNode_, while loadStrips() and loadBoxes() search below
// viewNode_. Buttons and layers of later steps are hidden here and shown when their step comes.
bool GiveGifts::loading() {
    root_ = kit::loadRoot(*this, kSceneFile);
    if (!root_) return false;
    Node& root = *root_;

    kit::wireButton(root, "returnBtn", this, &GiveGifts::onReturnToSuperior);
    skipBtn_ = kit::wireButton(root, "skipBtn", this, &GiveGifts::onSkipBtn);
    skipBtn_->setVisible(false);
    sureSeleteBtn_ = kit::wireButton(root, "sureSeleteBtn", this, &GiveGifts::onSureSeleteBtn);
    sureSeleteBtn_->setVisible(false);
    sureBtn_ = kit::wireButton(root, "sureBtn", this, &GiveGifts::onSureBtn);
    sureBtn_->setVisible(false);
    money_ = root.find<ui::AtlasLabel>("goldCoins/money");

    bg_ = root.find<Node>("bg");
    rackNode_ = bg_->find<Node>("rackNode");
    carNode_ = bg_->find<Node>("carNode");
    cartHold_ = carNode_->find<Node>("car-1");
    // clouds_ and kCloudBobs share their index, which cloudFloating() relies on to pair a node
    // with its bob.
    for (std::size_t k = 0; k < clouds_.size(); ++k)
        clouds_[k] = bg_->find<Node>(std::string("stageSetNode/") + kCloudBobs[k].cloud);
    loadRack();

    viewNode_ = root.find<Node>("viewNode");
    bg2_ = root.find<Node>("bg_2");
    bg2_->setVisible(false);
    // Fully transparent at first, so the FadeIn in PackagingGifts() has something to fade.
    bg2_->setOpacity(0);
    cover_ = root.find<Node>("panel_");
    cover_->setVisible(false);
    shadow_ = root.find<Node>("shadow");
    shadow_->setVisible(false);
    loadStrips();
    salvoNode_ = root.find<Node>("salvoNode");
    salvoNode_->setVisible(false);
    loadBoxes(root);
    return true;
}

void GiveGifts::loadRack() {
    Ref<Node> rack = rackNode_->find<Node>("rack_2");
    giftShades_ = findNumbered<Node, kGifts>(*rack, "gift shade", "shade_", "/1");
    for (auto [n, shade] : giftShades_) shade->setVisible(false);
    for (auto [n, button] : giftButtons_) {
        button = kit::wireButton(*rack, numbered("btn_", n), this, &GiveGifts::seleteGifts);
        // seleteGifts() serves the whole rack and learns from this tag which gift was pressed.
        button->setTag(n);
        showLockLook(*button, kGiftLocks, n);
    }
}

void GiveGifts::loadStrips() {
    strips_ = findNumbered<Node, kParts>(*viewNode_, "part", "packagingNode_");
    for (auto [p, strip] : strips_) {
        // The strips are moved, never scrolled.
        Ref<ui::ScrollView> scroll = strip->find<ui::ScrollView>("scroll");
        scroll->setTouchEnabled(false);
        scroll->setScrollBarEnabled(false);
        Ref<ui::Panel> panel = scroll->find<ui::Panel>("panel");
        panel->setTouchEnabled(false);
        // at() takes the part number from 1, while option() indexes the same table from 0.
        options_.at(p) = findNumbered<Node, kOptions>(*panel, "option", "spr_");
    }
}

void GiveGifts::loadBoxes(Node& root) {
    carousel_ = viewNode_->find<Node>("boxNode");
    Ref<ui::ScrollView> scroll = carousel_->find<ui::ScrollView>("scroll");
    scroll->setScrollBarEnabled(false);
    scroll->setTouchEnabled(false);
    boxEntries_ = findNumbered<Node, kBoxes>(*scroll, "box entry", "spr_");
    for (auto [n, entry] : boxEntries_) {
        // chooseBox() takes the box number from this tag, both to show the new box and to hide the
        // previous one.
        entry->setTag(n);
        entry->find<Sprite>("box")->setTexture(numbered("Image/GiveGifts/giftBox", n, ".png"));
        entry->find<Node>("redK")->setVisible(false);
        showLockLook(*entry, kGiftBoxLocks, n);
    }
    // The big boxes hang below the scene root, not in the carousel, which is why this method is
    // given `root`.
    bigBoxes_ = findNumbered<Node, kBoxes>(root, "box", "boxNode/box_");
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
    return checkedNumber(KeyValueStore::getInstance().getInt(keys::giftId), kGifts,
                         "the chosen gift");
}

void GiveGifts::loadingPos() {
    cartSlots = kCartSlots;
    boxSlots = kBoxSlots;
}

void GiveGifts::buy(Node& item, const std::string& lockKey) {
    // coins::buy() decides whether the purchase goes through; the callback just passes its total
    // and extra writes on to the animation.
    coins::buy(item, lockKey, [this](std::int32_t total, Node& bought, const auto& alongWith) {
        goldCoinsReductAnimation(total, bought, alongWith);
    });
}

void GiveGifts::goldCoinsReductAnimation(std::int32_t total, Node& item,
                                         const coins::AlongWith& alongWith) {
    // The lambda reads step when it is called, not when the spend starts. Step 4 is the one in
    // which the carousel drifts.
    coins::spend({*this, cover_, money_, [this] { return step == 4; }}, item, total,
                 coins::kGiftsSpend, alongWith);
}

void GiveGifts::onReturnToSuperior(Node* sender, TouchPhase phase) {
    if (!kit::releasedStoppingMusic(sender, phase)) return;
    kit::leaveForHub(false, "the gift shop's return button");
}

bool GiveGifts::onTouchBegan(Touch& touch) {
    const Vec2 point = touch.getLocation();
    // At step 0 a touch does nothing here, because the rack works through its own buttons.
    if (step >= 1 && step <= 3) {
        packagingTouchBegan(point);
    } else if (step == 4) {
        giftTouchBegan(point);
        // Both handlers see the touch at step 4, and the carousel one ignores presses outside
        // kStrip.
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

// A touch the system cancels is a release, so no carried piece or gift stays on a finger; but it
// is no tap, so it buys and chooses nothing.
void GiveGifts::onTouchCancelled(Touch& touch) {
    stillTap = false;
    // With stillTap false, packagingTouchEnded() treats this as the end of a drag: a carried piece
    // over its target is still placed, and elsewhere it returns to its cell.
    onTouchEnded(touch);
    stillTap = true;  // every touch starts as a tap, whichever way the handler left
}

void GiveGifts::onTouchEnded(Touch& touch) {
    const Vec2 point = touch.getLocation();
    if (step >= 1 && step <= 3) {
        packagingTouchEnded(point);
    } else if (step == 4) {
        // A tap on a carousel entry uses up the touch; any other ending is passed on to the gift.
        if (!carouselTouchEnded(point)) giftTouchEnded();
    }
}
