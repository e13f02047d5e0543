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
/// The first node, depth first from `root`, whose chain of names ends with the names of `path`
/// ("btnNode/returnBtn" finds the child "returnBtn" of any node named "btnNode").
engine::Node* findByPath(engine::Node& root, std::string_view path);
/// The game class shown by the running scene: the scene's own class, or for a plain scene the
/// class of the first child that has one; during a transition, that of the incoming scene.
std::string gameSceneClass(const engine::Scene& running);
