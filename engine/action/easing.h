#pragma once
// Easing curves: pure functions that reshape a normalised time t in [0, 1].

namespace engine {

/// Every curve maps 0 to exactly 0 and 1 to exactly 1; t outside [0, 1] is clamped first, and a
/// NaN counts as 0.

/// The identity: movement at constant speed.
[[nodiscard]] double easeLinear(double t);
/// Slow start, fast middle, slow end along half a cosine wave.
[[nodiscard]] double easeSineInOut(double t);
/// Arrives fast and bounces three times, each bounce smaller, before settling at 1. Not
/// monotonic: it reaches 1 early, falls back and climbs again.
[[nodiscard]] double easeBounceOut(double t);

}  // namespace engine
