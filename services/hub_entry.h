#pragma once
// The way back to the hub. The levels and the rewards leave for the hub, but the hub sits above
// them (it launches the levels), so it is not named here: the app registers how to build it at
// start-up.

#include <functional>
#include <memory>
#include <string>

#include "engine/node/scene.h"

namespace hub {

/// Builds a new hub scene; `sceneFile` names its file in log lines.
struct Maker {
    std::function<std::shared_ptr<engine::Scene>()> create;
    std::string sceneFile;
};

/// Sets how the hub is built (an empty maker forgets it). The app calls it once at start-up.
void registerMaker(Maker maker);

/// A new hub scene, or nullptr when it cannot be built; with no maker registered, one log line
/// says so.
[[nodiscard]] std::shared_ptr<engine::Scene> create();

/// The hub's scene file, for log lines; empty before registration.
[[nodiscard]] const std::string& sceneFile();

}  // namespace hub
