#pragma once
// Scene: the root of what the director shows. Layer: a full-screen node inside a scene.

#include "engine/node/node.h"

namespace engine {

/// A scene covers the visible area; the director runs one at a time.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create() { return makeNode<Scene>(); }
    bool init() override;
    [[nodiscard]] std::string_view getTypeName() const override { return "Scene"; }
    /// True for the transition scenes that stand between two game scenes.
    [[nodiscard]] virtual bool isTransition() const { return false; }
};

/// A layer covers the visible area inside a scene.
class Layer : public Node {
public:
    static std::shared_ptr<Layer> create() { return makeNode<Layer>(); }
    bool init() override;
    [[nodiscard]] std::string_view getTypeName() const override { return "Layer"; }
};

}  // namespace engine
