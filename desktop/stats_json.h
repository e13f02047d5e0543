#pragma once
// How the runner reports what the last frame cost and what the game holds.

#include <nlohmann/json.hpp>

/// frame, drawCalls, quads, nodes, actions, particleSystems, textures, textureBytes,
/// updateMicros, drawMicros (see the README's runner section).
nlohmann::json describeFrameStats();
