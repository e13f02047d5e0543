#pragma once
// How the runner describes nodes and the running scene in JSON.

#include <nlohmann/json.hpp>
#include <string_view>

#include "app/shown_scene.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

/// name, tag, visible, shown, x, y, bbox (world), scaleX, scaleY, rotation, opacity, color,
/// zOrder, texture, text, touchEnabled, actions.
nlohmann::json describeNode(const engine::Node& node);
/// The node and its children, nested under "children".
nlohmann::json describeTree(const engine::Node& node);
