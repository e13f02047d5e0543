#pragma once
// The engine's shared random engine.

namespace engine {

/// The engine's shared random engine: a uniform integer in [min, max] inclusive. Reversed bounds
/// are swapped.
int randomInt(int min, int max);

/// Seeds the shared engine and the platform's std::rand (the runner's `seed N`).
void seedRandom(unsigned seed);

}  // namespace engine
