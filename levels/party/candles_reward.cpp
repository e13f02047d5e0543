// The end of the party: the boxed cake drops onto the table and rocks until it is tapped, the
// candles march onto the cake and light up, holding the blow button puts them out, and the coin
// reward leads back to the hub.

#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/node/sprite.h"
#include "engine/particle/particle_system.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "levels/party/birthday_party.h"
#include "services/coin_reward.h"
#include "services/coins.h"
#include "services/effects.h"
#include "services/press_feedback.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace {

// Plays the party's finale as a chain of timed actions and callbacks. cakeAndReward drops the box
// and starts its rocking; boxTapped raises roomStep and schedules first the blow button and then
// the candles. While the button is held, updateByTime ticks every 0.1 s, counts in the key-value
// store and shrinks the flames, which it finds under the name that candleStep gave them. The tick
// that reaches the limit sets candlesOut, which keeps the reward from starting twice and late
// flames from being lit.
Sprite& cakeBox(const NodeRow<Sprite, party::kCakeSteps>& layers) {
    return *layers.at(party::kCakeSteps);
}

}  // namespace

void BirthdayParty::cakeAndReward() {
    figure_->runAction(
        MoveTo::create(party::kFigureWalk, {party::kFigureAtCakeX, figure_->getPosition().y}));
    cake_->setPositionX(party::kCakeAtTableX);
    // Hidden until boxTapped shows them again; x 0 is in the cake's own space, so the layers and
    // the box follow cake_ to the table.
    for (int k = 1; k <= party::kCakeLayers; ++k) {
        cakeLayers_.at(k)->setPositionX(0);
        cakeLayers_.at(k)->setVisible(false);
    }
    Sprite& box = cakeBox(cakeLayers_);
    box.setVisible(true);
    box.setPosition(party::kBoxAbove);
    // The drop runs on the box itself, so that a tap during the drop cancels the rocking start.
    box.runAction(Sequence::create({Delay::create(party::kBoxWaits),
                                    MoveTo::create(party::kBoxDrop, party::kBoxOnTable),
                                    Delay::create(party::kBoxSettles), CallBack::create([this] {
                                        cakeRockAction();
                                        sound_->playVoiceSounds(voiceParty(12));
                                    })}));
}

void BirthdayParty::cakeRockAction() {
    std::vector<std::shared_ptr<TimedAction>> turns;
    // The table holds absolute angles, so the closing 0 leaves the box upright. One round takes
    // 0.2 + 4 × 0.4 + 0.2 = 2.0 s; with a new round every 3.5 s the box rests for 1.5 s in
    // between.
    for (const auto& [degrees, seconds] : party::kRock)
        turns.push_back(RotateTo::create(seconds, degrees));
    cakeBox(cakeLayers_).runAction(Sequence::create(std::move(turns)));
    kit::afterSeconds(*this, party::kRockEvery, [this] { cakeRockAction(); });
}

void BirthdayParty::boxTapped(Vec2 at) {
    Sprite& box = cakeBox(cakeLayers_);
    if (!box.hitBox().containsPoint(at)) return;
    // Raised before anything else, so that further taps go to the reward in onTouchBegan and the
    // box cannot be opened twice.
    roomStep = party::kRewardStep;
    // A drop or a turn still under way would work against the lift, and a turn cut short can leave
    // the box tilted by up to 6 degrees, hence the rotation reset.
    box.stopAllActions();
    box.setRotation(0);
    box.runAction(MoveTo::create(party::kBoxLifts, party::kBoxAbove));
    for (int k = 1; k <= party::kCakeLayers; ++k) cakeLayers_.at(k)->setVisible(true);
    sound_->playBtnSounds(playBtnSe::soundStar);
    effects::burst(*this, party::kBoxOpenStars);
    runAction(Sequence::create(
        {Delay::create(party::kBlowButtonAfter), CallBack::create([this] { blowButtonEntrance(); }),
         Delay::create(party::kCandlesAfterButton), CallBack::create([this] { candleStep(); })}));
}

void BirthdayParty::blowButtonEntrance() {
    sound_->stopSe();
    sound_->playVoiceSounds(voiceParty(13));
    blowOutBtn_->setVisible(true);
    kit::bounceInSlide(*blowOutBtn_, {party::kBlowButtonX, blowOutBtn_->getPosition().y},
                       party::kPanelSlide);
}

void BirthdayParty::candleStep() {
    loadPosition();
    // Candle n waits 0.5·n seconds and then moves for 0.5 s: the first arrives after 1.0 s, the
    // fifth after 3.0 s, which is just when the flames are due.
    for (auto [n, candle] : candles_) {
        candle->runAction(
            Sequence::create({Delay::create(party::kCandleMarchEach * n),
                              MoveTo::create(party::kCandleMarch, candleTargets_.at(n))}));
    }
    kit::afterSeconds(*this, party::kFlamesAfter, [this] {
        // A child who blew early has put the candles out before their flames came.
        if (candlesOut) return;
        for (const Ref<Node>& candle : candles_.items()) {
            if (Node* c = candle.get()) {
                if (Ref<ParticleSystem> flame = effects::burst(*c, party::kFlame))
                    flame->setName(party::kFlameName);
            }
        }
    });
}

void BirthdayParty::onBlowOutCandle(Node* sender, TouchPhase phase) {
    if (!sender) return;
    switch (phase) {
        case TouchPhase::Began:
            sender->setScale(kPlainButton.pressed);
            sound_->playBtnSounds(playBtnSe::soundButton);
            sound_->playBtnSounds(playBtnSe::soundBlowCandles);
            figure_->find<Node>("blow")->setVisible(true);
            schedule([this](float dt) { updateByTime(dt); }, party::kBlowTick, party::kBlowTickKey);
            return;
        case TouchPhase::Moved:
            sender->setScale(kPlainButton.pressed);
            return;
        case TouchPhase::Cancelled:
            // The finger slid off the button and was lifted there: the child stops blowing, as
            // for a release on the button, so that no blow goes on without a finger.
            sender->setScale(kPlainButton.resting);
            endBlowing();
            return;
        case TouchPhase::Ended:
            sender->setScale(kPlainButton.resting);
            endBlowing();
            return;
    }
}

void BirthdayParty::endBlowing() {
    figure_->find<Node>("blow")->setVisible(false);
    unschedule(party::kBlowTickKey);
    // After the candles went out, the finger still has to lift; that late release must not cut the
    // sounds begun with the reward.
    if (!candlesOut) sound_->stopSe();
}

// Counts one tick for each 0.1 s of blowing. The count lives in the store and a release does not
// reset it, so short blows add up: the 21st tick, after about 2.1 s in all, puts the candles out.
void BirthdayParty::updateByTime(float /*dt*/) {
    KeyValueStore& store = KeyValueStore::getInstance();
    const int ticks = coins::saturatedSum(store.getInt(keys::reckonByTime), 1);
    store.setInt(keys::reckonByTime, ticks);
    effects::burst(*this, party::kBreathPuff);
    const bool out = ticks >= party::kTicksToBlowOut;
    for (const Ref<Node>& candle : candles_.items()) {
        Node* c = candle.get();
        // No flame is found while the candles are still on their way, yet the ticks count. With
        // the flames lit, tick 10 gives scale 0.5 − 0.02 × 10 = 0.3, and the last one gives 0.
        Node* flame = c ? c->getChildByName(party::kFlameName) : nullptr;
        if (flame) flame->setScale(out ? 0.f : party::flameScaleAfter(ticks));
    }
    if (!out || candlesOut) return;
    candlesOut = true;
    blowOutBtn_->setVisible(false);
    figure_->find<Node>("blow")->setVisible(false);
    goldCoinsScattering();
    unschedule(party::kBlowTickKey);
    sound_->stopSe();
    sound_->playVoiceSounds(voiceParty(14));
    returnBtn_->setVisible(false);
}

void BirthdayParty::goldCoinsScattering() {
    reward_.start({*this, *root_, salvoNode_, [this](float dt) { createCaiDai(dt); }},
                  coins::kPartyReward);
}

void BirthdayParty::createCaiDai(float /*dt*/) {
    effects::confettiBurst(*this, effects::kPartyConfetti, confettiCount);
}
