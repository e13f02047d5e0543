#pragma once
// Deferred destruction: nodes removed during a frame die at the frame's safe point.

#include <memory>

namespace engine {

/// Keeps `object` alive until the next drainReleasePool(). Removing a node during its own action,
/// touch or callback therefore never destroys it under the caller's feet.
void deferRelease(std::shared_ptr<const void> object);

/// Drops everything deferred so far. The director calls this at the end of each frame.
void drainReleasePool();

}  // namespace engine
