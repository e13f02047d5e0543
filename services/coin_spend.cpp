/*
 * Splits a purchase into what happens at once and an unlock step kSpendDuration later. `buy`
 * checks the stored total and hands it, with the lock key, to the level's animation, which goes
 * through `spend`. `spend` saves before it animates, so a scene closed midway cuts the animation
 * short but not the purchase. The unlock step looks the nodes up again through their handles and
 * skips those that are gone.
 */
#include "services/coin_spend.h"

#include <array>
#include <vector>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/base/log.h"
#include "engine/node/node.h"
#include "engine/node/sprite.h"
#include "engine/particle/particle_system.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/atlas_label.h"
#include "services/coins.h"
#include "services/lockable.h"
#include "services/scene_kit.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace coins {

namespace {

/// Marks the padlock's shake so that the unlock step can end it.
constexpr int kShakeTag = 0x10c4;
// The last coin lands 0.4 + 0.7 = 1.1 s after the start, so the padlock stays still until 0.2 s
// after that.
constexpr double kShakeAfter = 1.3;
constexpr double kFadeOut = 0.3;

struct Swing {
    double seconds;
    float degrees;
};
// The angles are absolute, not turns to add: 0 to 10 in 0.1 s, then 10 to -10 in 0.2 s, a steady
// 100 degrees a second that ends upright.
constexpr std::array<Swing, 6> kShake{
    {{0.1, 10.f}, {0.2, -10.f}, {0.2, 10.f}, {0.2, -10.f}, {0.2, 10.f}, {0.1, 0.f}}};

bool pausesNow(const SpendDef& def, const std::function<bool()>& inPhase) {
    switch (def.pause) {
        case UpdatePause::never:
            return false;
        case UpdatePause::whileInPhase:
            // An empty condition counts as out of phase; calling an empty std::function would
            // throw.
            return inPhase && inPhase();
        case UpdatePause::always:
            return true;
    }
    return false;
}

Vec2 targetPoint(const Node& item, SpendTarget target) {
    const Size size = item.getContentSize();
    switch (target) {
        case SpendTarget::boxCentre:
            // The half size is added in world units, untouched by the item's scale: a 200 by 100
            // item with its corner at (300, 400) gives (400, 450).
            return item.nodeToWorld({0, 0}) + Vec2{size.width / 2, size.height / 2};
        case SpendTarget::anchor: {
            const Vec2 anchor = item.getAnchorPoint();
            return item.nodeToWorld({anchor.x * size.width, anchor.y * size.height});
        }
    }
    return {};
}

void flyCoins(Node& scene, Vec2 worldTarget, const SpendDef& def) {
    const Vec2 target = scene.worldToNode(worldTarget);
    for (double wait : def.coinWaits) {
        auto coin = Sprite::create(kCoinPicture);  // logs a missing picture
        if (!coin) continue;
        coin->setPosition(kSpendStart);
        coin->setScale(kSpentCoinScale);
        scene.addChild(coin);
        coin->runAction(Sequence::create(
            {Delay::create(wait), MoveTo::create(kSpentCoinFlight, target), RemoveSelf::create()}));
    }
}

void shake(Node& lock) {
    std::vector<std::shared_ptr<TimedAction>> steps{Delay::create(kShakeAfter)};
    for (const Swing& s : kShake) steps.push_back(RotateTo::create(s.seconds, s.degrees));
    steps.push_back(FadeOut::create(kFadeOut));
    lock.runAction(Sequence::create(std::move(steps)))->setTag(kShakeTag);
}

/// The sparkle on the padlock, placed beside it in the item at the padlock's point, so that
/// the padlock's fade-out (and a later hiding of it) cannot take the sparkle with it.
void sparkleBesidePadlock(Node& lock, const effects::BurstDef& sparkle) {
    Node* item = lock.getParent();
    if (!item) return;
    effects::BurstDef placed = sparkle;
    placed.position = lock.localTransform().apply(sparkle.position);
    // A padlock at scale 0.5 turns a sparkle of 0.6 into 0.3.
    placed.scale = sparkle.scale * lock.getScaleX();
    placed.rotation = sparkle.rotation + lock.getRotation();
    if (ParticleSystem* s = effects::burst(*item, placed).get())
        s->setLocalZOrder(lock.getLocalZOrder());
}

void unlock(Node& scene, const Ref<Node>& itemRef, const Ref<Node>& lockRef,
            const std::function<bool()>& inPhase, const SpendDef& def) {
    SwitchSprite::getInstance()->playBtnSounds(playBtnSe::soundStar);
    Node* item = itemRef.get();
    Node* lock = lockRef.get();
    if (lock) {
        // Whichever of the two steps this frame runs first, the padlock ends faded out.
        lock->stopActionByTag(kShakeTag);
        // Must come before the sparkle, whose place and angle are read from the padlock; a swing
        // cut short would tilt both.
        lock->setRotation(0);
        lock->setOpacity(0);
    }
    switch (def.sparkleOn) {
        case SparkleOn::padlock:
            if (lock) sparkleBesidePadlock(*lock, def.sparkle);
            break;
        case SparkleOn::item:
            if (lock) {
                // Undoes the zero opacity set above, so that making the padlock visible again is
                // enough to show it.
                lock->setOpacity(255);
                lock->setVisible(false);
            }
            if (item) effects::burst(*item, def.sparkle);
            break;
    }
    if (item) item->setColor(kOwnedTint);
    if (pausesNow(def, inPhase)) scene.startUpdate();
}

}  // namespace

void spend(const SpendScene& at, Node& item, std::int32_t total, const SpendDef& def,
           const AlongWith& alongWith) {
    writeTotal(total, -kPrice, alongWith);
    // Reads the store, so it must follow the write; the counter drops before the coins fly.
    refreshCounter(*at.money);
    if (pausesNow(def, at.inPhase)) at.scene.stopUpdate();
    kit::coverFor(at.scene, at.cover, kSpendDuration);

    // The goal is worked out once, here; the coins do not follow an item that moves later.
    flyCoins(at.scene, targetPoint(item, def.target), def);
    Ref<Node> lock = item.find<Node>("lock");
    if (Node* l = lock.get()) shake(*l);

    Ref<Node> itemRef(&item);
    Ref<Node> sceneRef(&at.scene);
    // The rules and the condition are copied, since the caller's objects may be gone when the step
    // runs.
    kit::afterSeconds(at.scene, kSpendDuration,
                      [sceneRef, itemRef, lock, inPhase = at.inPhase, def] {
                          if (Node* s = sceneRef.get()) unlock(*s, itemRef, lock, inPhase, def);
                      });
}

bool buy(Node& item, const std::string& lockKey, const SpendAnimation& animation) {
    const std::int32_t total = coins::total();
    if (!checkPurchase(total)) return false;
    // Saving the key is left to the animation; the result says that it was started, not that it
    // has ended.
    animation(total, item, {{lockKey, true}});
    return true;
}

bool buy(Node& item, const LockFamily& family, int n, const SpendAnimation& animation) {
    // Items count from 1: in a family of 8, both 0 and 9 are refused before a key is built.
    if (n < 1 || n > family.count) {
        log(LogPriority::Warn, "coins",
            "no item " + std::to_string(n) + " in the family " + family.prefix + " to buy");
        return false;
    }
    return buy(item, lockKey(family, n), animation);
}

}  // namespace coins
