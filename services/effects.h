#pragma once
// Celebration effects: one-shot particle bursts, the two-shot fireworks salvo and the rain of
// paper ribbons (confetti). Every scene makes them through these functions, so they look and
// time the same everywhere.

#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/base/types.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace effects {

/// A one-shot burst: a particle file emitting for a while at a place in its parent.
struct BurstDef {
    const char* file;
    engine::Vec2 position;
    float scale = 1.f;
    float rotation = 0.f;   // degrees, clockwise
    float emitting = 0.5f;  // seconds of emission
    /// True to keep the particle file's own emission time instead of `emitting` (the breath
    /// puff of the party's candles, a steady candle flame).
    bool fileDuration = false;
};

inline constexpr const char* kSparkle = "Image/Particle/packGiftBox.plist";
inline constexpr const char* kStarShower = "Image/Particle/starPar.plist";
inline constexpr const char* kFireworksLeft = "Image/Particle/fireworks_1.plist";
inline constexpr const char* kFireworksRight = "Image/Particle/fireworks_2.plist";

/// Adds a burst to `parent`. The particle file decides its look; once it has stopped emitting
/// and its last particle is gone it removes itself from the tree. An empty handle (and the
/// loader's log line) when the file is missing or damaged.
engine::Ref<engine::ParticleSystem> burst(engine::Node& parent, const BurstDef& def);

/// The two shots of the salvo, into "salvo_1" and "salvo_2" of the salvo node.
inline constexpr BurstDef kSalvoLeft{kFireworksLeft, {345, 165}, 1.5f, 12.f, 1.5f};
inline constexpr BurstDef kSalvoRight{kFireworksRight, {95, 165}, 1.5f, -12.f, 1.5f};

/// The fireworks salvo: shows `salvoNode` and fires one shot into each of its children
/// "salvo_1" and "salvo_2". Hiding the salvo node again is the caller's business.
void fireworksSalvo(engine::Node& salvoNode);

/// How a scene's ribbons fall.
///   party:            start x 200 + 2·(r mod 700) (200 to 1598), straight down in 2 s
///   finale, dress-up: start x 2·(r mod 960) (0 to 1918), down in 2 s while turning by
///                     20 + 20·(r mod 10) degrees in 1.5 s
struct ConfettiStyle {
    int xBase;
    int xRange;
    bool turning;
};
inline constexpr ConfettiStyle kPartyConfetti{200, 700, false};
inline constexpr ConfettiStyle kTurningConfetti{0, 960, true};

/// The scheduling key under which a scene runs its confetti routine every 0.5 s.
inline constexpr const char* kConfettiKey = "createCaiDai";
/// Seconds between two confetti bursts, and bursts per scheduling.
inline constexpr float kConfettiInterval = 0.5f;
inline constexpr int kConfettiBursts = 6;
inline constexpr int kRibbonsPerBurst = 21;

/// One call of a scene's confetti routine (its `createCaiDai`): counts the call in the scene's
/// `counter`, and after the sixth call of a series resets it to 0 and unschedules
/// kConfettiKey on `scene`; then drops 21 ribbons into `scene` (the sixth call still drops its
/// own). Each ribbon draws from the platform's std::rand, in this order: its picture
/// "Image/GiveGifts/IMG/img_caidai_" 1..23 ".png", its start x, its turn (turning styles
/// only), its end y 50, 250 or 450. It starts at y 1200, scale 0.5, and removes itself when it
/// has landed.
void confettiBurst(engine::Node& scene, const ConfettiStyle& style, int& counter);

}  // namespace effects
