#pragma once
// The spend animation of a purchase: five coins fly from the upper right to the item, its
// padlock shakes, fades and bursts into stars, and the item turns white. One routine for every
// level; each level's differences are a SpendDef.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "services/coins.h"
#include "services/effects.h"
#include "services/lockable.h"

namespace engine {
class Node;
namespace ui {
class AtlasLabel;
}
}  // namespace engine

namespace coins {

/// Where the spent coins start, in the scene, and how they fly.
inline constexpr engine::Vec2 kSpendStart{1665, 830};
inline constexpr float kSpentCoinScale = 0.7f;
inline constexpr double kSpentCoinFlight = 0.7;
/// From the call to the unlock step (1.3 s wait, 1.0 s of shaking, 0.3 s of fading); the
/// cover blocks input all that time.
inline constexpr double kSpendDuration = 2.6;

/// Whether the scene's per-frame update stops while the animation runs. It stops at the start
/// and starts again at the unlock step, each time only if the rule says so then.
enum class UpdatePause : std::uint8_t {
    never,
    whileInPhase,  // only while the scene's own condition holds (asked at both moments)
    always,
};

/// The point the coins fly to.
enum class SpendTarget : std::uint8_t {
    boxCentre,  // the item's lower-left corner in the world plus half its content size
    anchor,     // the world position of the item's anchor point
};

/// Where the unlock sparkle goes.
enum class SparkleOn : std::uint8_t {
    padlock,  // at a point of the padlock, drawn beside it so that its fade-out does not hide it
    item,     // on the item itself; the padlock is made fully opaque again, then hidden
};

/// A level's spend animation.
///
/// |                  | party             | gifts           | card       | dress-up       |
/// |------------------|-------------------|-----------------|------------|----------------|
/// | update paused    | in its dish phase | at its box step | never      | always         |
/// | target point     | box centre        | anchor          | box centre | box centre     |
/// | coin k waits (s) | 0.1·k, coin 5: 0  | as party        | as party   | 0.1·(k − 1)    |
/// | sparkle          | padlock (60, 65)  | as party        | as party   | item (190, 55) |
///
/// The sparkle is "Image/Particle/packGiftBox.plist" at scale 0.6, emitting 0.5 s.
struct SpendDef {
    UpdatePause pause;
    SpendTarget target;
    std::array<double, 5> coinWaits;  // coin k waits coinWaits[k - 1] seconds before it flies
    SparkleOn sparkleOn;
    effects::BurstDef sparkle;
};

inline constexpr SpendDef kPartySpend{UpdatePause::whileInPhase,
                                      SpendTarget::boxCentre,
                                      {0.1, 0.2, 0.3, 0.4, 0.0},
                                      SparkleOn::padlock,
                                      {effects::kSparkle, {60, 65}, 0.6f, 0.f, 0.5f}};
inline constexpr SpendDef kGiftsSpend{UpdatePause::whileInPhase,
                                      SpendTarget::anchor,
                                      {0.1, 0.2, 0.3, 0.4, 0.0},
                                      SparkleOn::padlock,
                                      {effects::kSparkle, {60, 65}, 0.6f, 0.f, 0.5f}};
inline constexpr SpendDef kCardSpend{UpdatePause::never,
                                     SpendTarget::boxCentre,
                                     {0.1, 0.2, 0.3, 0.4, 0.0},
                                     SparkleOn::padlock,
                                     {effects::kSparkle, {60, 65}, 0.6f, 0.f, 0.5f}};
inline constexpr SpendDef kDressUpSpend{UpdatePause::always,
                                        SpendTarget::boxCentre,
                                        {0.0, 0.1, 0.2, 0.3, 0.4},
                                        SparkleOn::item,
                                        {effects::kSparkle, {190, 55}, 0.6f, 0.f, 0.5f}};

/// The level a purchase happens in.
struct SpendScene {
    /// The level: the coins fly in it, its update is paused, the steps run on it.
    engine::Node& scene;
    /// Its full-screen cover ("cover_layer" or "panel_"), shown for kSpendDuration.
    engine::Ref<engine::Node> cover;
    /// Its coin counter's label.
    engine::Ref<engine::ui::AtlasLabel> money;
    /// For UpdatePause::whileInPhase: whether the scene is in the phase its update drives
    /// (party: `roomStep` 3; gifts: step 4). Scene state, asked at the call and at the unlock.
    std::function<bool()> inPhase = {};
};

/// The spend animation for `item` (a node with a child "lock"): writes `total` − 5 to the store
/// (stopping at the 32-bit limit), refreshes the counter, and runs the animation; the unlock
/// step comes kSpendDuration later. The caller has checked the total (checkPurchase); the item's
/// lock key goes in `alongWith`, so that the price and the item are saved in one write and no
/// crash leaves the coins paid and the item locked, or the item owned and the coins kept.
/// Steps run on the scene and end with it; an item or padlock that leaves meanwhile is
/// skipped, and the cover still goes.
void spend(const SpendScene& at, engine::Node& item, std::int32_t total, const SpendDef& def,
           const AlongWith& alongWith = {});

/// A level's spend animation (`goldCoinsReductAnimation`, or the dress-up level's `glodLock`):
/// given the total just read and the item, it writes the price together with `alongWith`
/// (through spend) and runs the animation.
using SpendAnimation =
    std::function<void(std::int32_t total, engine::Node& item, const AlongWith& alongWith)>;

/// Buying a locked item, the one purchase of every level. With fewer than 5 coins in the store,
/// checkPurchase's voice and nothing else: false. Otherwise the level's spend animation runs for
/// `item` with the total, and the item's lock key `lockKey` goes true in the same write of the
/// store as the price: true.
bool buy(engine::Node& item, const std::string& lockKey, const SpendAnimation& animation);
/// The same for item `n` of a family; a number outside the family is logged and nothing is
/// charged (a damaged store value), false.
bool buy(engine::Node& item, const LockFamily& family, int n, const SpendAnimation& animation);

}  // namespace coins
