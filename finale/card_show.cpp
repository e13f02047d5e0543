// Opening the envelope: the card slides out, sails to the middle of the screen and shines in a
// halo of light; then the reward.

#include "engine/action/composite_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/ui/button.h"
#include "finale/game_over.h"
#include "services/carry.h"
#include "services/effects.h"
#include "services/switch_sprite.h"

using namespace engine;
using namespace finale;

// Runs once the envelope is touched; the steps below are chained on the finale by inTurn(), so
// they go on after the envelope is hidden.
void GameOver::openEnvelope() {
    // Cleared first, so another touch during the show cannot open the envelope again.
    cardReady = false;
    returnBtn_->setVisible(false);
    if (Node* envelope = envelope_.get()) {
        // The card hangs under "1", which loadingRes() hid; unless it is shown, the card would
        // slide out unseen.
        if (Node* open = envelope->getChildByName("1")) open->setVisible(true);
        if (Node* flap = envelope->getChildByName("3")) flap->setVisible(false);
    }
    sound_->playBtnSounds(playBtnSe::soundTouch);

    if (Node* card = presentedNode.get())
        card->runAction(MoveTo::create(kCardOutSeconds, kCardOut));
    // Each wait counts from the step before it: 0.6, 0.8, 0.4 and 4.0 fall 0.6, 1.4, 1.8 and 5.8 s
    // after the touch.
    inTurn({{kCardSailAfter, [this] { sailCardToCentre(); }},
            {kCardSailSeconds,
             [this] {
                 if (Node* card = presentedNode.get()) {
                     std::vector<std::shared_ptr<TimedAction>> squash;
                     // From 0.8 the card dips to 0.77 and returns to 0.8; the two 0.2 s steps must
                     // add up to kCardSquashSeconds.
                     for (const ScaleStep& s : kCardSquash)
                         squash.push_back(ScaleTo::create(s.seconds, s.scale));
                     card->runAction(Sequence::create(std::move(squash)));
                 }
             }},
            {kCardSquashSeconds, [this] { startLightShow(); }},
            {kLightShowSeconds, [this] { endLightShow(); }}});
}

void GameOver::sailCardToCentre() {
    Node* card = presentedNode.get();
    if (!card) return;
    // The card leaves the envelope before the envelope is hidden, or it would vanish with it.
    carry::lift(*card, *this, kCardSailFromScale);
    if (Node* envelope = envelope_.get()) envelope->setVisible(false);
    card->runAction(Spawn::create(
        {ScaleTo::create(kCardSailSeconds, kCardSailToScale),
         BezierTo::create(kCardSailSeconds, kCardSailControl1, kCardSailControl2, kCardCentre)}));
}

void GameOver::startLightShow() {
    sound_->playVoiceSounds(voiceCard(7));
    sound_->playBtnSounds(playBtnSe::soundBlink);
    sound_->playBtnSounds(playBtnSe::soundStar);
    if (Node* shadow = shadow_.get()) {
        shadow->setVisible(true);
        effects::burst(*shadow, kCardHalo);
    }
    light_->setVisible(true);
    lightThorn_->setVisible(true);
    // The turn lasts as long as the wait before endLightShow(): 200 degrees in 4 s, or 50 a
    // second.
    lightThorn_->runAction(RotateBy::create(kLightShowSeconds, kThornTurn));
}

// The last step of openEnvelope(): it clears the middle of the screen before the coins start. The
// card is only hidden, not removed.
void GameOver::endLightShow() {
    shadow_->setVisible(false);
    lightThorn_->setVisible(false);
    light_->setVisible(false);
    if (Node* card = presentedNode.get()) card->setVisible(false);
    goldCoinsScattering();
}
