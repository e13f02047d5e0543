// The cake: five panels of options slide in one after another; an owned option drops its layer
// onto the cake, a locked one is bought; the confirm button fixes the choice and brings in the
// next panel, and after the box the cake leaves for the room decoration.

#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/node/sprite.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "levels/party/birthday_party.h"
#include "services/effects.h"
#include "services/lockable.h"
#include "services/numbered.h"
#include "services/press_feedback.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

// The five handlers differ only in the step they pass on. They exist because a button callback
// receives just the sender and the phase, with no room for a step.
void BirthdayParty::onPlateBtn(Node* sender, TouchPhase phase) { onCakeOption(1, sender, phase); }
void BirthdayParty::onCakeDownBtn(Node* sender, TouchPhase phase) {
    onCakeOption(2, sender, phase);
}
void BirthdayParty::onCakeUpBtn(Node* sender, TouchPhase phase) { onCakeOption(3, sender, phase); }
void BirthdayParty::onDecorateBtn(Node* sender, TouchPhase phase) {
    onCakeOption(4, sender, phase);
}
void BirthdayParty::onCakeBoxBtn(Node* sender, TouchPhase phase) { onCakeOption(5, sender, phase); }

// A locked option is only bought here: the method returns before the selection, the layer or the
// confirm button changes. For an owned one, the old choice is released before the new one is
// remembered, since selectedCakeButton holds just one button.
void BirthdayParty::onCakeOption(int step, Node* sender, TouchPhase phase) {
    if (!kit::buttonReleased(sender, phase)) return;
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    const party::CakePanel& row = party::kCakePanels.at(step);
    const int n = button->getTag();
    if (!owns(*row.family, n)) {
        buy(*row.family, n, *button);
        return;
    }
    if (ui::Button* previous = selectedCakeButton.get()) {
        previous->setTouchEnabled(true);
        previous->find<Node>("redK")->setVisible(false);
    }
    kit::coverFor(*this, cover_, party::kChoiceCover);
    selectedCakeButton = Ref<ui::Button>(button);
    // A second tap on the current choice does nothing.
    button->setTouchEnabled(false);
    button->find<Node>("redK")->setVisible(true);
    dropLayer(step, n);
    // Kept for the next panel: dropLayer() reads it to decide how high the decoration comes to
    // rest.
    if (step == party::kCakeTopStep) KeyValueStore::getInstance().setInt(keys::cakeUpId, n);
    sureBtn_->setVisible(true);
}

void BirthdayParty::dropLayer(int step, int n) {
    const party::CakePanel& row = party::kCakePanels.at(step);
    Sprite& layer = *cakeLayers_.at(step);
    float endY = row.endY;
    // The decoration rests on the cake top, so its end height depends on the top chosen before.
    // With top kLowCakeTop it stops at kDecorationOnLowTop, with the others at the height in its
    // row.
    if (step == party::kDecorationStep &&
        KeyValueStore::getInstance().getInt(keys::cakeUpId) == party::kLowCakeTop)
        endY = party::kDecorationOnLowTop;
    // The layer may still be falling or squashed from the previous choice. Stopping its actions
    // and resetting scale and position makes every drop start alike.
    layer.stopAllActions();
    layer.setVisible(true);
    layer.setScale(1.f);
    layer.setPosition(0, row.startY);
    layer.setTexture(numbered(row.picturePrefix, n, ".png"));
    std::shared_ptr<TimedAction> fall = MoveTo::create(row.fall, {0, endY});
    // A bouncing layer is done after row.fall, as the ease only reshapes the fall. The others are
    // squashed after landing, which adds kSquashStep for each entry of kSquash.
    if (row.landing == party::Landing::bounce) {
        layer.runAction(BounceOut::create(fall));
        return;
    }
    std::vector<std::shared_ptr<TimedAction>> steps{fall};
    for (const Vec2 scale : party::kSquash)
        steps.push_back(ScaleTo::create(party::kSquashStep, scale.x, scale.y));
    layer.runAction(Sequence::create(std::move(steps)));
}

void BirthdayParty::bringInPanel(int step, playVoiceSe voice) {
    sound_->playVoiceSounds(voice);
    Node& panel = *cakePanels_.at(step);
    // Only x changes; the panel keeps the height it has, which onSureSeleteBtn() also preserves
    // when it parks a panel.
    kit::bounceInSlide(panel, {party::kCakePanelShownX, panel.getPosition().y}, party::kPanelSlide);
}

void BirthdayParty::onSureSeleteBtn(Node* sender, TouchPhase phase) {
    if (!releasedWithFeedback(sender, phase, kPlainButton)) return;
    // Hidden at once, so a second tap cannot confirm the next step before anything is chosen
    // there.
    sureBtn_->setVisible(false);
    // Has to come before the new sounds, or it would cut them off as well.
    sound_->stopSe();
    sound_->playBtnSounds(playBtnSe::soundButton);
    sound_->playBtnSounds(playBtnSe::soundStar);
    // Forgets the button of the panel being put away, so the first choice on the next panel has no
    // previous button to release.
    selectedCakeButton.reset();

    // The confirmed step is saved before cakeStep moves on, because the panel to hide and the
    // branch below depend on the old value.
    const int confirmed = cakeStep;
    const party::ConfirmStep& row = party::kConfirmSteps.at(confirmed);
    cakeStep = row.nextStep;
    effects::burst(*this, {effects::kStarShower, row.starsAt, row.starsScale});
    sound_->playVoiceSounds(row.voice);
    Node& panel = *cakePanels_.at(confirmed);
    panel.setVisible(false);
    panel.setPosition(party::kCakePanelParkedX, panel.getPosition().y);

    // Steps 1 to 4 end here with the next panel on its way. Step 5, the box, falls through to the
    // cake's exit.
    if (confirmed < party::kCakeSteps) {
        const int next = row.nextStep;
        const playVoiceSe voice = row.nextVoice;
        kit::afterSeconds(*this, row.wait, [this, next, voice] { bringInPanel(next, voice); });
        return;
    }
    const playVoiceSe voice = row.nextVoice;
    // Two waits in a row: the cake starts to leave after row.wait, and the room panel follows
    // kRoomAfterCakeLeaves after that start, whether or not the cake's move has ended.
    kit::afterSeconds(*this, row.wait, [this, voice] {
        cake_->runAction(
            MoveTo::create(party::kCakeLeaves, {party::kCakeOffStageX, cake_->getPosition().y}));
        kit::afterSeconds(*this, party::kRoomAfterCakeLeaves,
                          [this, voice] { bringInRoom(voice); });
    });
}

// The slide and the previews start in the same call, so the previews are already moving while the
// wallpaper panel comes in.
void BirthdayParty::bringInRoom(playVoiceSe voice) {
    sound_->playVoiceSounds(voice);
    kit::bounceInSlide(*roomPanels_.at(party::kWallpaperStep), party::kRoomPanelShown,
                       party::kPanelSlide);
    wallpaperAnimationEffect();
}
