#pragma once
// The staged scenes of the effects preview: plain rooms with the game's effects set going in
// them, built from the resources with the engine alone.

#include <memory>
#include <string>
#include <vector>

#include "engine/node/scene.h"

namespace preview {

/// The names `buildStage` knows, in the order the help lists them.
[[nodiscard]] std::vector<std::string> stageNames();

/// A scene for stage `name`, its effects starting with its first frame; nullptr for an unknown
/// name. Effect files that do not load are logged by the engine and left out.
[[nodiscard]] std::shared_ptr<engine::Scene> buildStage(const std::string& name);

}  // namespace preview
