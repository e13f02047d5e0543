/*
 * Creates short-lived effects that remove themselves: particle bursts poll for their own end, and
 * ribbons finish their action sequence with a removal. fireworksSalvo() is two bursts on prepared
 * child nodes, and confettiBurst() drops a batch of ribbons per call, keeping its progress in a
 * counter the caller owns.
 */
#include "services/effects.h"

#include <cstdlib>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/node/node.h"
#include "engine/node/sprite.h"
#include "engine/particle/particle_system.h"
#include "services/numbered.h"

using namespace engine;

namespace effects {

namespace {

constexpr const char* kFinishedKey = "removeWhenFinished";
constexpr float kRibbonScale = 0.5f;
constexpr float kRibbonStartY = 1200.f;
constexpr double kRibbonFall = 2.0;
constexpr double kRibbonTurn = 1.5;
constexpr int kRibbonPictures = 23;

int nextRandom() { return std::rand(); }

void dropRibbon(Node& scene, const ConfettiStyle& style) {
    const int picture = nextRandom() % kRibbonPictures + 1;
    auto ribbon = Sprite::create(numbered("Image/GiveGifts/IMG/img_caidai_", picture, ".png"));
    // The draws happen whether or not the picture exists, so a missing ribbon never shifts the
    // random sequence of the ones after it.
    const float x = static_cast<float>(style.xBase + 2 * (nextRandom() % style.xRange));
    // Turns run from 20 to 200 degrees in steps of 20. Without turning this draw is skipped, so
    // such a ribbon takes one random number fewer.
    const float turn = style.turning ? static_cast<float>(20 + 20 * (nextRandom() % 10)) : 0.f;
    // The fall ends at a height of 50, 250 or 450.
    const float endY = static_cast<float>(50 + 200 * (nextRandom() % 3));
    if (!ribbon) return;
    ribbon->setScale(kRibbonScale);
    ribbon->setPosition(x, kRibbonStartY);
    scene.addChild(ribbon);
    std::shared_ptr<TimedAction> fall = MoveTo::create(kRibbonFall, {x, endY});
    // The turn ends after 1.5 s, but Spawn lasts as long as its longest part, so removal still
    // waits for the 2 s fall.
    if (style.turning) fall = Spawn::create({fall, RotateBy::create(kRibbonTurn, turn)});
    ribbon->runAction(Sequence::create({fall, RemoveSelf::create()}));
}

}  // namespace

Ref<ParticleSystem> burst(Node& parent, const BurstDef& def) {
    auto system = ParticleSystem::create(def.file);
    if (!system) return {};
    system->setPosition(def.position);
    system->setScale(def.scale);
    system->setRotation(def.rotation);
    if (!def.fileDuration) system->setDuration(def.emitting);
    Ref<ParticleSystem> handle(system);
    // The callback captures the handle, not the shared pointer, so the system's own schedule does
    // not become an owner of it.
    system->schedule(
        [handle](float) {
            ParticleSystem* s = handle.get();
            if (s && s->isFinished()) s->removeFromParent();
        },
        0.f, kFinishedKey);
    parent.addChild(system);
    return handle;
}

void fireworksSalvo(Node& salvoNode) {
    salvoNode.setVisible(true);
    burst(*salvoNode.find<Node>("salvo_1"), kSalvoLeft);
    burst(*salvoNode.find<Node>("salvo_2"), kSalvoRight);
}

void confettiBurst(Node& scene, const ConfettiStyle& style, int& counter) {
    const int calls = counter;
    counter = calls + 1;
    // The call that reaches the limit resets the counter for the next run and ends the schedule,
    // yet still drops its own ribbons below. The scene's schedule must use kConfettiKey for this
    // to stop it.
    if (calls + 1 >= kConfettiBursts) {
        counter = 0;
        scene.unschedule(kConfettiKey);
    }
    for (int i = 0; i < kRibbonsPerBurst; ++i) dropRibbon(scene, style);
}

}  // namespace effects
