#pragma once
// Entering a new scene: the one way the game replaces the running scene.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/node/scene.h"

/// How the new scene comes in: at once, or through the half-second tiled fade that sweeps from
/// the top-right corner.
enum class SceneEntry { direct, tiledFade };

/// Replaces the running scene with `next`. The scene left stops at once: every action, timer
/// and per-frame update in it ends, so nothing it had planned happens during the fade (a
/// hand-over, another scene change, a voice); it is still drawn as the fade shows it going. A
/// scene that could not be built (none, or one with nothing in it) is never entered: the
/// running scene stays as it is, and goes on, and one log line names `what` (the scene's file)
/// and `askedBy` (the place that wanted the change). Returns whether the change was made, so
/// that the caller can undo what it did in advance (stopping music).
bool enterScene(std::shared_ptr<engine::Scene> next, SceneEntry entry, std::string_view what,
                std::string_view askedBy);

/// As enterScene, for a scene whose resources may still be arriving (the browser fetches them
/// per scene): when everything `sceneFile` needs is in, `build` makes the scene and it is entered
/// at once; otherwise the waiting scene (ResourceWait) is entered the same way and enters the
/// built scene once they have arrived. Returns whether a scene was entered.
bool enterSceneWhenLoaded(const std::function<std::shared_ptr<engine::Scene>()>& build,
                          SceneEntry entry, std::string_view sceneFile, std::string_view askedBy);
