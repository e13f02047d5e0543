/*
 * Runs a coin reward as one timed sequence on the scene: opening effect, falling coins, gathering,
 * then crediting what is left. Taps come in beside that sequence through collectAt, and the
 * per-coin state decides which of the two paths credits a coin. Both paths end in credit, which
 * stores the new values and, after the last coin, sets the timer that leaves for the hub. start
 * must come first, since it finds the nodes and sets the states the other steps work on.
 */
#include "services/coin_reward.h"

#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/node/node.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/atlas_label.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace coins {

namespace {

// Distances are negated because the coins move down. Only fall B takes its distance from the
// reward's definition; A and C are the same in all rewards.
std::shared_ptr<TimedAction> fallAction(Fall fall, float fallB) {
    switch (fall) {
        case Fall::A:
            return BounceOut::create(MoveBy::create(kFallASeconds, {0, -kFallA}));
        case Fall::B:
            return BounceOut::create(MoveBy::create(kFallBSeconds, {0, -fallB}));
        case Fall::C:
            return BounceOut::create(MoveBy::create(kFallCSeconds, {0, -kFallC}));
    }
    return nullptr;
}

/// The flight of a collected coin onto the counter, its parent.
std::shared_ptr<TimedAction> ontoCounter() {
    // Flight and shrink start together, so the coin has its final size after 0.3 s and arrives
    // after 0.4 s.
    return Spawn::create({MoveTo::create(kCollectFlight, kRewardCorner),
                          ScaleTo::create(kCollectShrink, kCollectedScale)});
}

}  // namespace

// The number in alive_ is never read. The callbacks hold weak pointers to it, so they do nothing
// once the reward is destroyed.
CoinReward::CoinReward() : alive_(std::make_shared<int>(0)) {}

CoinReward::~CoinReward() = default;

void CoinReward::start(const RewardScene& at, const RewardDef& def) {
    // Running again would set the states back to waiting while credited_ and tapped_ kept their
    // counts.
    if (started_) {
        log(LogPriority::Warn, "coins", "a reward runs once per visit; this one has started");
        return;
    }
    started_ = true;
    def_ = def;
    scene_ = Ref<Node>(&at.scene);
    money_ = at.root.find<ui::AtlasLabel>("goldCoins/money");
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        coins_[i] = at.root.find<Node>(numbered("goldCoins/gold_", static_cast<int>(i) + 1));
        states_[i] = CoinState::waiting;
    }

    for (const char* path : def.hideFirst) {
        if (path) at.root.find<Node>(path)->setVisible(false);
    }
    if (Node* panel = at.openPanel.get()) panel->setVisible(false);

    // Copied out of `at`, which is a reference and may be gone by the time the later steps run.
    Ref<Node> openingOn = at.openingOn;
    std::function<void(float)> createCaiDai = at.createCaiDai;
    // The waits add up: for the party the opening comes at 0.2 s, the fall at 3.2 s, the gathering
    // at 8.2 s and the crediting at 8.7 s.
    at.scene.runAction(Sequence::create({
        Delay::create(def.openingAfter),
        CallBack::create(whileAlive([this, openingOn] { open(openingOn); })),
        Delay::create(def.fallAfter),
        CallBack::create(
            whileAlive([this, openingOn, createCaiDai] { fall(openingOn, createCaiDai); })),
        Delay::create(def.gatherAfter),
        CallBack::create(whileAlive([this] { gather(); })),
        Delay::create(def.creditAfter),
        CallBack::create(whileAlive([this] { creditTheRest(); })),
    }));
}

void CoinReward::open(const Ref<Node>& openingOn) {
    if (def_.blinkSound) SwitchSprite::getInstance()->playBtnSounds(playBtnSe::soundBlink);
    Node* on = openingOn.get();
    if (!on) {
        log(LogPriority::Warn, "coins", "the reward's opening has no node to happen on");
        return;
    }
    switch (def_.opening) {
        case Opening::salvo:
            effects::fireworksSalvo(*on);
            break;
        case Opening::burst:
            effects::burst(*on, def_.openingBurst);
            break;
    }
}

void CoinReward::fall(const Ref<Node>& openingOn, const std::function<void(float)>& createCaiDai) {
    if (Node* on = openingOn.get(); on && def_.hideOpeningAtFall) on->setVisible(false);
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        if (Node* coin = coins_[i].get()) coin->runAction(fallAction(def_.falls[i], def_.fallB));
    }
    SwitchSprite::getInstance()->playBtnSounds(playBtnSe::soundCelebrate);
    // The coins are already falling here, so a missing scene or routine costs just the confetti.
    Node* scene = scene_.get();
    if (!scene) return;
    if (!createCaiDai) {
        log(LogPriority::Warn, "coins", "the rewarding scene gave no confetti routine");
        return;
    }
    scene->schedule(createCaiDai, effects::kConfettiInterval, effects::kConfettiKey);
}

void CoinReward::gather() {
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        Node* coin = coins_[i].get();
        if (!coin || states_[i] != CoinState::waiting) continue;
        states_[i] = CoinState::gathering;
        coin->runAction(
            Sequence::create({ontoCounter(), Hide::create(), CallBack::create(whileAlive([this, i] {
                                  // A coin that was tapped or credited meanwhile keeps that state.
                                  // The flight takes 0.4 s and the crediting step follows 0.5 s
                                  // after the gathering, so coins are normally parked by then.
                                  if (states_[i] == CoinState::gathering)
                                      states_[i] = CoinState::parked;
                              }))}));
    }
}

void CoinReward::creditTheRest() {
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        const CoinState s = states_[i];
        // A tapped coin still on its way is credited by its own tap.
        if (s == CoinState::tapped || s == CoinState::credited) continue;
        // The coin's node is not looked at, so a coin missing from the scene file is credited here
        // too.
        credit(i, kHubAfterCredit);
    }
}

int CoinReward::collectAt(Vec2 worldPoint) {
    if (!started_) return 0;
    int collected = 0;
    // The loop does not stop at the first hit, so one touch collects all overlapping coins under
    // it.
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        const CoinState s = states_[i];
        if (s != CoinState::waiting && s != CoinState::gathering) continue;
        Node* coin = coins_[i].get();
        if (!coin || !coin->hitBox().containsPoint(worldPoint)) continue;
        collect(i);
        ++collected;
    }
    return collected;
}

void CoinReward::collect(std::size_t i) {
    Node* coin = coins_[i].get();
    if (!coin) return;
    SwitchSprite::getInstance()->playBtnSounds(playBtnSe::soundGoldCoin);
    // The tap takes the coin out of its fall or its gathering, so it lands exactly in the corner.
    coin->stopAllActions();
    // Set before the flight begins, so that a second touch, the gathering and the crediting step
    // all pass this coin by until creditTap runs.
    states_[i] = CoinState::tapped;
    coin->runAction(Sequence::create(
        {ontoCounter(), CallBack::create(whileAlive([this, i] { creditTap(i); }))}));
}

void CoinReward::creditTap(std::size_t i) {
    if (Node* coin = coins_[i].get()) coin->setVisible(false);
    // Counted before the call to credit, so the stored number includes this tap.
    ++tapped_;
    if (!credit(i, def_.hubAfterLastTap, {{keys::goldCoinsGetNum, tapped_}}))
        KeyValueStore::getInstance().setInt(keys::goldCoinsGetNum, tapped_);
}

bool CoinReward::credit(std::size_t i, double hubAfter, const AlongWith& alongWith) {
    if (states_[i] == CoinState::credited || leaving_) return false;
    states_[i] = CoinState::credited;
    ++credited_;
    // The taps counted, the coins still due and the total go into one write: killed between
    // them, the game would credit a coin twice or lose it.
    AlongWith values = alongWith;
    // After the third credit, for example, 5 - 3 = 2 coins are stored as still due.
    values.emplace_back(keys::goldCoinsOverplusNum, kRewardCoins - credited_);
    addToTotal(1, values);
    // The wait belongs to whichever path credits the last coin: in the party 1.0 s after a tap,
    // 0.5 s after the crediting step. The callback captures stopMusic by value and not the reward,
    // so it does not need the reward to be alive.
    if (credited_ >= kRewardCoins) {
        leaving_ = true;
        if (Node* scene = scene_.get())
            kit::afterSeconds(*scene, hubAfter,
                              [stopMusic = def_.stopMusic] { kit::leaveForHub(stopMusic); });
    }
    refreshCounter(*money_);
    return true;
}

}  // namespace coins
