#pragma once
// Which game scene is on the screen, as the runner and the browser page report it.

#include <string>

namespace engine {
class Scene;
}  // namespace engine

/// The scene the game shows: the running scene, or during a transition the incoming one.
engine::Scene* shownScene();
/// The game class shown by the running scene: the scene's own class, or for a plain scene the
/// class of the first child that has one; during a transition, that of the incoming scene.
std::string gameSceneClass(const engine::Scene& running);
