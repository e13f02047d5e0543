#pragma once
// The coin total: reading it, changing it without ever wrapping round, showing it on a scene's
// coin counter, and the check every level makes before it sells a locked item. The spend
// animation is in coin_spend.h, the reward at the end of a level in coin_reward.h.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/types.h"

namespace engine::ui {
class AtlasLabel;
}

namespace coins {

/// What one locked item costs, and how many coins one reward brings.
inline constexpr int kPrice = 5;
inline constexpr int kRewardCoins = 5;

/// The flying coin of the spend animation and the reward.
inline constexpr const char* kCoinPicture = "Image/MainInterface/goldCoins.png";
/// The counter's minus sign, drawn in the style of its digits (the digit map starts at '0').
inline constexpr const char* kMinusPicture = "Image/MainInterface/minus.png";
/// The name of the minus sign's sprite under the counter's label.
inline constexpr const char* kMinusName = "minus";

/// The total as the store holds it ("goldCoins_num"; 0 when absent).
[[nodiscard]] std::int32_t total();

/// Store values written in the same write as a change of the total (a lock key with its price,
/// a reward's progress with its coin), so that no crash can fall between them.
using AlongWith = std::vector<std::pair<std::string, std::variant<bool, std::int32_t>>>;

/// Writes `from` + `delta` as the total, together with `alongWith` in one write of the store,
/// and returns it. A sum outside 32 bits stops at the limit it passed, with one log line, so a
/// damaged total never wraps round into a huge or a negative number.
std::int32_t writeTotal(std::int32_t from, std::int32_t delta, const AlongWith& alongWith = {});
/// Adds `delta` (negative to spend) to the stored total, as writeTotal, and returns it.
std::int32_t addToTotal(std::int32_t delta, const AlongWith& alongWith = {});

/// `total` + `delta`, stopped at the 32-bit limits instead of wrapping round.
[[nodiscard]] constexpr std::int32_t saturatedSum(std::int32_t total, std::int32_t delta) {
    const std::int64_t sum = std::int64_t{total} + delta;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}

/// Shows the stored total on a coin counter's "money" label, in plain decimal ("%d"). A
/// negative total gets a minus sign (a sprite named kMinusName in the label's first cell,
/// because the digit map holds only '0' to '9'). The label keeps the height the scene file gives
/// it; a number too long for the counter is narrowed until it fits inside its parent, the
/// counter's frame. Every change of the total is followed by this.
void refreshCounter(engine::ui::AtlasLabel& money);

/// The purchase check of every level: true when `total` pays for a locked item. Otherwise it
/// stops the sound effects and plays the voice "voice_gold_not_enough", and nothing else
/// changes; the caller then leaves the item locked.
bool checkPurchase(std::int32_t total);

/// What constructing a rewarding scene (party, dress-up, finale) writes: no reward coin tapped
/// yet ("goldCoins_getNum" 0), five still to credit ("goldCoins_overplusNum" 5).
void prepareReward();

}  // namespace coins
