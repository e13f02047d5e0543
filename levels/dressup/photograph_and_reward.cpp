// The photograph of the dressed child, the confirm button with its coin reward, and the return
// button.

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/storage/key_value_store.h"
#include "levels/dressup/reloading.h"
#include "services/effects.h"
#include "services/photograph.h"
#include "services/press_feedback.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;
using namespace dressup;

void Reloading::onPhotographBtnEvent(Node* sender, TouchPhase phase) {
    if (!releasedWithFeedback(sender, phase, kPlainButton)) return;
    // The room's controls are gone while the picture is taken; the cover keeps a tap where the
    // hidden panel was from changing the dress (or bringing "sure_btn" into the picture).
    kit::coverFor(*this, cover_, kBeforeCapture + kAfterCapture);
    preparePhotograph();
    runAction(Sequence::create(
        {Delay::create(kBeforeCapture), CallBack::create([this] { capturePhotograph(); }),
         Delay::create(kAfterCapture), CallBack::create([this] { restoreAfterPhotograph(); })}));
}

void Reloading::setControlsShown(bool shown) {
    returnBtn_->setVisible(shown);
    photographBtn_->setVisible(shown);
    goldCoins_->setVisible(shown);
}

void Reloading::preparePhotograph() {
    wardrobe_->setVisible(false);
    if (ItemPanel* panel = openPanel()) panel->frame->setVisible(false);
    // Ends the blink now playing; the next one is already waiting on the scene. A blink cut
    // short would leave the eyes half shut until the next one, so they are opened again.
    figure_->stopAllActions();
    if (const auto& open = openEyes_->getTexture()) eye_->setTexture(open);
    openEyes_->setVisible(true);
    eye_->setVisible(false);
    setControlsShown(false);
    sureBtn_->setVisible(false);

    flash_->setVisible(true);
    flash_->runAction(Sequence::create(
        {Delay::create(kShutterAfter),
         CallBack::create([] { SwitchSprite::getInstance()->playBtnSounds(playBtnSe::paiZhao); }),
         Blink::create(kFlashBlink, 1), Hide::create()}));
}

void Reloading::capturePhotograph() {
    // The room alone: the exit window, opened meanwhile over the scene, is not in the picture.
    const photograph::Photo photo = photograph::take(photograph::kDressUpPhoto, root_.get());
    if (!photo.image) return;  // nothing draws pictures here; capture has said so
    auto snapshot = photograph::snapshotSprite(*photo.image);
    if (!snapshot) return;
    album_->setVisible(true);
    snapshot->setPosition(kSnapshotAt);
    addChild(snapshot);
    Ref<Node> album = album_;
    snapshot->runAction(Sequence::create(
        {Delay::create(kSnapshotWait), ScaleTo::create(kSnapshotShrink, kSnapshotShrunk),
         Spawn::create({MoveTo::create(kSnapshotFlight, kAlbumPoint),
                        ScaleTo::create(kSnapshotFlight, kSnapshotInAlbum)}),
         Hide::create(), CallBack::create([album] {
             if (Node* a = album.get()) a->setVisible(false);
         }),
         RemoveSelf::create()}));
}

void Reloading::restoreAfterPhotograph() {
    if (ItemPanel* panel = openPanel()) panel->frame->setVisible(true);
    openEyes_->setVisible(false);
    eye_->setVisible(true);
    wardrobe_->setVisible(true);
    setControlsShown(true);
    sureBtn_->setVisible(dressChanged);
}

void Reloading::onSureBtn(Node* sender, TouchPhase phase) {
    if (!releasedWithFeedback(sender, phase, kPlainButton)) return;
    sureBtn_->setTouchEnabled(false);
    sureBtn_->setVisible(false);
    sound_->stopSe();
    sound_->playBtnSounds(playBtnSe::soundButton);
    sound_->playVoiceSounds(playVoiceSe::voiceClothes2);

    // The dress tried on becomes the worn dress, also for a family that was never opened (its
    // working key still holds the worn value copied at set-up).
    KeyValueStore& store = KeyValueStore::getInstance();
    for (const FamilyRow& family : kFamiliesTable)
        store.setInt(family.wornKey, store.getInt(family.workingKey));

    returnBtn_->setVisible(false);  // the level now ends only through the reward
    stage += 1;
    goldCoinsScattering();
}

void Reloading::goldCoinsScattering() {
    ItemPanel* panel = openPanel();
    reward_.start({*this, *root_, Ref<Node>(static_cast<Node*>(this)),
                   [this](float dt) { createCaiDai(dt); }, panel ? panel->frame : Ref<Node>{}},
                  coins::kDressUpReward);
}

void Reloading::createCaiDai(float /*dt*/) {
    effects::confettiBurst(*this, effects::kTurningConfetti, confettiCount_);
}

void Reloading::onReturnToSuperior(Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase, kReturnButton)) return;
    kit::leaveForHub(false, "the dress-up level's return button");
}
