/*
 * Handles the choices on either side of the wrapping: a gift from the rack, then, after the cart's
 * drive, a box from the carousel. A rack tap buys a locked gift or stores an owned one under
 * keys::giftId, and confirming it starts the packaging and moves step on from 0. The carousel
 * handlers run at step 4 in the order began, moved, ended, and share pressedInPanel, panelReady,
 * itemPressed and stillTap to tell a tap from a scroll. update() drifts the entries until a press
 * stops it, and a tap on an owned entry leads to chooseBox().
 */
#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/timeline.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "levels/gifts/give_gifts.h"
#include "services/coins.h"
#include "services/drift_list.h"
#include "services/lockable.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;
using namespace gifts;

namespace {
constexpr const char* kCartFile = "Node/giveGifts/shoppingCar.csb";
}

void GiveGifts::seleteGifts(Node* sender, TouchPhase phase) {
    if (!sender) return;
    const int n = sender->getTag();
    if (!kit::buttonReleased(sender, phase, giftButtonScales(n))) return;
    if (!inRange(n, kGifts)) return;
    const std::int32_t total = coins::total();
    auto& store = KeyValueStore::getInstance();
    // A tap on a gift not yet owned can unlock it but does not select it; choosing it takes
    // another tap.
    if (!owns(kGiftLocks, n)) {
        if (coins::checkPurchase(total)) {
            goldCoinsReductAnimation(total, sender);
            grant(kGiftLocks, n);
        }
        return;
    }
    store.setInt(keys::giftId, n);
    // A new choice undoes the previous one: its shade goes and its button takes touches again.
    // With no previous choice the confirm button appears, and it stays up while the player changes
    // gifts.
    if (auto* previous = dynamic_cast<ui::Button*>(selectedGiftButton.get())) {
        giftRow(giftShades_, previous->getTag(), "gift button")->setVisible(false);
        previous->setTouchEnabled(true);
    } else {
        sureSeleteBtn_->setVisible(true);
    }
    selectedGiftButton = Ref<Node>(sender);
    if (auto* button = dynamic_cast<ui::Button*>(sender)) button->setTouchEnabled(false);
    giftRow(giftShades_, n, "gift button")->setVisible(true);
    const bool english = store.getBool(keys::isConversionEnglish, false);
    sound_->playSounds(
        numbered(english ? "Music/Voice/English/gift_" : "Music/Voice/Chinese/gift_", n, ".mp3"));
}

void GiveGifts::onSureSeleteBtn(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase)) return;
    sureSeleteBtn_->setVisible(false);
    sureSeleteBtn_->setTouchEnabled(false);
    sound_->playVoiceSounds(giftVoice(2));
    PackagingGifts(chosenGift());
    // From step 1 on, onTouchBegan() and its fellows send touches to the packaging handlers.
    ++step;
}

void GiveGifts::onSkipBtn(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase, kReturnButton)) return;
    skipBtn_->setTouchEnabled(false);
    skipBtn_->setVisible(false);
    wheelRotate();
    // Backdrop and cart move for the same 2 s, and arriveAtCarousel() is timed to that span.
    bg_->runAction(MoveTo::create(kCartDrive, {0, bg_->getPositionY()}));
    carNode_->runAction(MoveTo::create(kCartDrive, {kCartDriveTo, carNode_->getPositionY()}));
    kit::afterSeconds(*this, kCartDrive, [this] { arriveAtCarousel(); });
}

void GiveGifts::arriveAtCarousel() {
    sound_->playVoiceSounds(giftVoice(4));
    slideIn(*carousel_);
    // Ends the looping wheel timeline that wheelRotate() ran on this node.
    carNode_->stopAllActions();
    startUpdate();
}

void GiveGifts::wheelRotate() {
    auto wheels = SceneFile::loadTimeline(kCartFile);  // logs why when it fails
    if (!wheels) return;
    carNode_->runAction(wheels);
    wheels->gotoFrameAndPlay(0, true);
}

void GiveGifts::update(float /*dt*/) { drift::step(boxEntries_, drift::kGiftBoxCarousel); }

void GiveGifts::carouselTouchBegan(Vec2 point) {
    if (!kStrip.contains(point)) return;
    pressedInPanel = true;
    // panelReady stays false until carouselTouchEnded(), so a second press before then picks no
    // entry.
    if (!panelReady) return;
    panelReady = false;
    stopUpdate();
    for (int n = 1; n <= kBoxes; ++n) {
        Node* entry = boxEntries_[static_cast<std::size_t>(n - 1)].get();
        if (!entry || !entry->hitBox().containsPoint(point)) continue;
        entry->setScale(0.95f);
        itemPressed = true;
        sound_->playBtnSounds(playBtnSe::soundTouch);
        KeyValueStore::getInstance().setInt(keys::currentBoxId, n);
        break;
    }
}

void GiveGifts::carouselTouchMoved(Touch& touch) {
    if (!pressedInPanel) return;
    const Vec2 point = touch.getLocation();
    // The edges differ from the press test: x = 1650 counts as a press in the strip, but a move to
    // x = 1650 already restarts the drift.
    if (!kStrip.containsStrictly(point)) {
        startUpdate();
        return;
    }
    // Once the finger has left the tap tolerance, stillTap stays false, so coming back near the
    // start still scrolls.
    if (carry::leftTapTolerance(touch.getStartLocation(), point)) {
        stillTap = false;
    } else if (stillTap) {
        return;
    }
    drift::scroll(boxEntries_, point - touch.getPreviousLocation(), drift::kGiftBoxCarousel);
}

bool GiveGifts::carouselTouchEnded(Vec2 point) {
    if (!pressedInPanel) return false;
    pressedInPanel = false;
    panelReady = true;
    startUpdate();
    if (!itemPressed) return false;
    itemPressed = false;
    const int n = KeyValueStore::getInstance().getInt(keys::currentBoxId);
    Node* entry = giftRow(boxEntries_, n, "box entry").get();
    if (!entry) return false;
    entry->setScale(1.0f);
    if (!stillTap) {
        stillTap = true;
        return false;
    }
    // The finger must lift on the entry it pressed. From here on the result is true, even when the
    // coins do not suffice or the box is already chosen, and onTouchEnded() then leaves the gift
    // alone.
    if (!entry->hitBox().containsPoint(point)) return false;
    const std::int32_t total = coins::total();
    if (!owns(kGiftBoxLocks, n)) {
        if (coins::checkPurchase(total)) {
            goldCoinsReductAnimation(total, entry);
            grant(kGiftBoxLocks, n);
        }
    } else if (entry != chosenBoxItem.get()) {
        chooseBox(*entry);
    }
    return true;
}

void GiveGifts::chooseBox(Node& entry) {
    if (Node* previous = chosenBoxItem.get()) {
        previous->find<Node>("redK")->setVisible(false);
        giftRow(bigBoxes_, previous->getTag(), "box")->setVisible(false);
    }
    chosenBoxItem = Ref<Node>(&entry);
    entry.find<Node>("redK")->setVisible(true);
    const int n = entry.getTag();
    Node* box = giftRow(bigBoxes_, n, "box").get();
    box->setVisible(true);
    kit::bounceInSlide(*box, {0, 0}, kBoxDrop);
    KeyValueStore::getInstance().setInt(keys::giftBoxId, n);
    // The cover is given the same 0.5 s as the box's drop.
    kit::coverFor(*this, cover_, kBoxDrop);
    if (firstBoxChoice) {
        firstBoxChoice = false;
        sound_->playVoiceSounds(giftVoice(5));
    }
}
