#pragma once
// How the runner describes nodes and the running scene in JSON.

#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {
class Node;
class Scene;
}  // namespace engine

/// name, tag, visible, shown, x, y, bbox (world), scaleX, scaleY, rotation, opacity, color,
/// zOrder, texture, text, touchEnabled, actions.
nlohmann::json describeNode(const engine::Node& node);
/// The node and its children, nested under "children".
nlohmann::json describeTree(const engine::Node& node);
/// The scene the game shows: the running scene, or during a transition the incoming one.
engine::Scene* shownScene();
/// The game class shown by the running scene: the scene's own class, or for a plain scene the
/// class of the first child that has one; during a transition, that of the incoming scene.
std::string gameSceneClass(const engine::Scene& running);
