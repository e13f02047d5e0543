/*
 * Runs the hub, where four level cards turn in a carousel and the centred one starts its level. A
 * card's slot is held in its node tag: loadingCustom sets it from the stored level, moveCallback
 * advances it, and the touch handlers read it to choose between turning and starting. startLevel
 * stores the number that loadingCustom later uses to centre the same card again. While the album
 * chooser is open, a touch that reaches the scene closes it instead of pressing a card.
 */
#include "frontend/main_interface.h"

#include <string>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/input/touch.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "frontend/album.h"
#include "frontend/entrance_interface.h"
#include "frontend/level_launcher.h"
#include "services/coins.h"
#include "services/enter_scene.h"
#include "services/numbered.h"
#include "services/preload_sound.h"
#include "services/press_feedback.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace {

constexpr NumberedTable<Vec2, MainInterface::kCards> kSlots{
    "a carousel slot", {{{320, 470}, {960, 470}, {1600, 470}, {2240, 470}}}};
constexpr float kCentreScale = 1.2f, kSideScale = 0.9f;
constexpr Color3B kCentreTint{255, 255, 255}, kSideTint{180, 180, 180};
constexpr float kSwipeThreshold = 5.f;
// Serves as both the length of the move and the input pause in onTouchEnded, so the two cannot
// drift apart.
constexpr float kRotation = 0.5f;
constexpr PressScales kMoreGameButton{0.9f, 0.85f};

/// Which card sits in which slot for each stored level 1 to 4 (cards numbered 1 to 4).
using Layout = NumberedTable<int, MainInterface::kCards>;  // the card of each slot
// Row n begins with card n, which puts the following card in the centre. The numbers in the level
// table fit this: img_1 stores 4, and row 4 is 4, 1, 2, 3, so card 1 comes back in slot 2.
// Changing either table alone would centre the wrong card.
constexpr NumberedTable<Layout, 4> kLayouts{"the stored level",
                                            {{
                                                {"a carousel slot", {1, 2, 3, 4}},
                                                {"a carousel slot", {2, 3, 4, 1}},
                                                {"a carousel slot", {3, 4, 1, 2}},
                                                {"a carousel slot", {4, 1, 2, 3}},
                                            }}};

struct SlotMove {
    int to;
    int localZ;
    bool tweenScale;  // false: the scale is set at once
};
/// By the slot a card leaves (its tag), to the left and to the right.
using SlotMoves = NumberedTable<SlotMove, MainInterface::kCards>;
// The scale is tweened only for moves into or out of slot 2, because the others go from side scale
// to side scale. The card wrapping from slot 1 to slot 4 crosses the whole row, so it gets z order
// 0 and passes behind the rest at 1.
constexpr SlotMoves kMovesLeft{"a carousel slot",
                               {{{4, 0, false}, {1, 1, true}, {2, 1, true}, {3, 1, false}}}};
constexpr SlotMoves kMovesRight{"a carousel slot",
                                {{{2, 1, true}, {3, 1, true}, {4, 1, false}, {1, 0, false}}}};

void showSlotLook(Node& card, int slot) { card.setColor(slot == 2 ? kCentreTint : kSideTint); }

float slotScale(int slot) { return slot == 2 ? kCentreScale : kSideScale; }

}  // namespace

std::shared_ptr<MainInterface> MainInterface::createScene() { return makeNode<MainInterface>(); }

bool MainInterface::init() {
    if (!Scene::init()) return false;
    auto* preload = PreloadSound::getInstance();
    preload->preloadAppreciate();
    preload->preloadEnterSceneSound();
    sound_ = SwitchSprite::getInstance();
    sound_->playBGSounds(playBgM::bgmHome);

    root_ = kit::loadRoot(*this, kSceneFile);
    if (!root_) return false;
    Node& root = *root_;

    kit::wireButton(root, "returnBtn", this, &MainInterface::onReturnToSuperior);
    kit::wireButton(root, "albumBtn", this, &MainInterface::onAlbumBtn);
    kit::wireButton(root, "albumBtn/spr/cardAlbum", this, &MainInterface::albumBtnCallback);
    kit::wireButton(root, "albumBtn/spr/reloadAlbum", this, &MainInterface::albumBtnCallback);
    kit::wireButton(root, "moreGameBtn", this, &MainInterface::onBtnTouchEvent);
    root.find<Node>("shadow")->setVisible(false);
    Ref<Node> chooser = root.find<Node>("albumBtn/spr");
    chooser->setScale(0);
    chooser->setVisible(false);
    root.find<Node>("moreGameBtn")->setVisible(false);

    auto& store = KeyValueStore::getInstance();
    // Comes before the coin counter and the stored level are read, so a first visit sees the store
    // with its defaults written.
    if (!keys::firstPlayDone()) keys::writeFirstPlayDefaults();

    money_ = root.find<ui::AtlasLabel>("bg/goldCoins/money");
    coins::refreshCounter(*money_);

    kit::listenToTouches(
        *this, {.began = &MainInterface::onTouchBegan, .ended = &MainInterface::onTouchEnded});

    pressedCard_.reset();
    cardPressed_ = false;
    chooserOpen_ = false;

    cards_ = findNumbered<Node, kCards>(*root.find<Node>("node_custom"), "a level card", "img_");
    loadingCustom(store.getInt(keys::currentLevel));
    return true;
}

// Seats the cards for the stored level. For level 3 the row is 3, 4, 1, 2, so card 4 goes to x 960
// at scale 1.2, and the others get 0.9 and the grey tint.
void MainInterface::loadingCustom(int level) {
    // Filled before the early return, since moveCallback needs the positions even when no layout
    // applies.
    slots_ = kSlots;
    // No level stored yet (or a damaged one): the cards stay where the scene file has them.
    if (!kLayouts.holds(level)) return;
    for (auto [slot, cardNumber] : kLayouts.at(level)) {
        Node* c = cards_.at(cardNumber).get();
        if (!c) continue;
        c->setTag(slot);
        c->setPosition(slots_.at(slot));
        c->setScale(slotScale(slot));
        showSlotLook(*c, slot);
    }
}

void MainInterface::moveCallback(bool toLeft) {
    const SlotMoves& moves = toLeft ? kMovesLeft : kMovesRight;
    std::array<std::pair<Node*, int>, kCards> retag{};
    std::size_t count = 0;
    for (auto [n, cardRef] : cards_) {
        Node* c = cardRef.get();
        if (!c || !moves.holds(c->getTag())) continue;
        const SlotMove& m = moves.at(c->getTag());
        const Vec2 target = slots_.at(m.to);
        c->setLocalZOrder(m.localZ);
        showSlotLook(*c, m.to);
        if (m.tweenScale) {
            c->runAction(Spawn::create(
                {MoveTo::create(kRotation, target), ScaleTo::create(kRotation, slotScale(m.to))}));
        } else {
            // Also undoes the press scale from onTouchBegan, which no tween would restore here: a
            // pressed side card at 0.85 returns to 0.9.
            c->setScale(slotScale(m.to));
            c->runAction(MoveTo::create(kRotation, target));
        }
        retag[count++] = {c, m.to};
    }
    // Tags change after the loop, so every lookup in it uses the slots from before the turn. They
    // then name the new slots at once, although the cards keep moving for 0.5 s; the input pause
    // in onTouchEnded covers that gap.
    for (std::size_t i = 0; i < count; ++i) retag[i].first->setTag(retag[i].second);
}

bool MainInterface::onTouchBegan(Touch& touch) {
    touchStart_ = touch.getLocation();
    // With the chooser open, the touch is spent on closing it and does not get to the card test.
    if (chooserOpen_) {
        closeChooser();
        sound_->playBtnSounds(playBtnSe::soundTouch);
        return true;
    }
    for (auto [n, cardRef] : cards_) {
        Node* c = cardRef.get();
        if (!c || !c->boundingBox().containsPoint(touchStart_)) continue;
        cardPressed_ = true;
        pressedCard_ = Ref<Node>(c);
        sound_->playBtnSounds(playBtnSe::soundTouch);
        c->setScale(c->getTag() == 2 ? 1.1f : 0.85f);
    }
    return true;
}

void MainInterface::onTouchEnded(Touch& touch) {
    touchEnd_ = touch.getLocation();
    if (chooserOpen_) return;

    // The carousel's debounce: no input until the rotation has finished.
    kit::pauseInputFor(*this, kRotation);

    const float dx = touchEnd_.x - touch.getStartLocation().x;
    if (dx > kSwipeThreshold || dx < -kSwipeThreshold) {
        // A swipe also forgets the pressed card, so a later tap on empty space cannot act on it.
        cardPressed_ = false;
        pressedCard_.reset();
        // A drag from x 900 to 700 gives a dx of -200 and turns the row left, bringing the card in
        // slot 3 to the centre.
        moveCallback(dx < 0);
        return;
    }
    if (!cardPressed_) return;
    cardPressed_ = false;
    Node* pressed = pressedCard_.get();
    pressedCard_.reset();
    if (!pressed) return;
    // A tap on a side card brings it to the centre: slot 1 needs a turn to the right, slot 3 one
    // to the left. Only a tap on the card already centred starts a level.
    switch (pressed->getTag()) {
        case 1:
            moveCallback(false);
            break;
        case 3:
            moveCallback(true);
            break;
        case 2:
            startLevel(*pressed);
            break;
        default:
            break;
    }
}

void MainInterface::startLevel(Node& pressed) {
    // The node name is the key, so the card names in the scene layout must match those in the
    // level table.
    const LevelEntry* level = levelForCard(pressed.getName());
    if (!level) return;
    if (level->create)
        enterSceneWhenLoaded(level->create, SceneEntry::tiledFade, level->sceneFile,
                             "the hub's centred card");
    KeyValueStore::getInstance().setInt(keys::currentLevel, level->currentLevel);
}

void MainInterface::setChooserButtonsTouchable(bool on) {
    root_->find<ui::Button>("albumBtn")->setTouchEnabled(on);
    root_->find<ui::Button>("returnBtn")->setTouchEnabled(on);
}

void MainInterface::closeChooser() {
    chooserOpen_ = false;
    root_->find<Node>("shadow")->setVisible(false);
    setChooserButtonsTouchable(true);
    Ref<Node> chooser = root_->find<Node>("albumBtn/spr");
    chooser->setScale(0);
    chooser->setVisible(false);
}

void MainInterface::onReturnToSuperior(Node* sender, TouchPhase phase) {
    if (!kit::releasedStoppingMusic(sender, phase)) return;
    enterScene(EntranceInterface::createScene(), SceneEntry::tiledFade,
               EntranceInterface::kSceneFile, "the hub's return button");
}

// Both hub buttons stay off until closeChooser turns them on again, so the hub cannot be left, nor
// the chooser opened twice, while it is showing.
void MainInterface::onAlbumBtn(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase, kPlainButton)) return;
    root_->find<ui::Button>("albumBtn")->setTouchEnabled(false);
    root_->find<Node>("shadow")->setVisible(true);
    root_->find<ui::Button>("returnBtn")->setTouchEnabled(false);
    Ref<Node> chooser = root_->find<Node>("albumBtn/spr");
    chooser->setVisible(true);
    chooser->setScale(0);
    chooser->runAction(ScaleTo::create(0.3f, 1.0f));
    chooserOpen_ = true;
}

void MainInterface::albumBtnCallback(Node* sender, TouchPhase phase) {
    if (!releasedWithFeedback(sender, phase, kPlainButton, false)) return;
    sound_->stopSe();
    sound_->playBtnSounds(playBtnSe::soundButton);
    // Closing comes before the name check and the album's creation, so the hub is usable again
    // even if no album opens.
    closeChooser();
    const std::string& name = sender->getName();
    if (name != "reloadAlbum" && name != "cardAlbum") return;
    if (auto album = Album::createAlbum(name == "reloadAlbum")) addChild(album, 1);
}

void MainInterface::onBtnTouchEvent(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase, kMoreGameButton)) return;
}
