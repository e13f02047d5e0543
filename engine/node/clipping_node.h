#pragma once
// ClippingNode: shows its children only where its stencil node has pixels.

#include <memory>

#include "engine/node/node.h"

namespace engine {

/// Draws its children clipped to the shape of a stencil node (a sprite's opaque pixels, say).
/// The stencil is not a child: it is placed in the clipping node's own space, is never drawn
/// itself, and runs its actions while the clipping node is in the running scene. Without a
/// stencil the children are drawn unclipped.
class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create() { return makeNode<ClippingNode>(); }
    /// A clipping node with its stencil already set.
    static std::shared_ptr<ClippingNode> create(std::shared_ptr<Node> stencil);
    bool init() override { return true; }
    bool init(std::shared_ptr<Node> stencil);
    [[nodiscard]] std::string_view getTypeName() const override { return "ClippingNode"; }

    /// The clipping node keeps the stencil alive. A stencil that has a parent is taken from it
    /// (one node cannot be drawn in two places); null removes the stencil.
    void setStencil(std::shared_ptr<Node> stencil);
    /// The stencil, owned by this node; null if there is none.
    [[nodiscard]] Node* getStencil() const { return stencil_.get(); }
    /// True: children show only where the stencil has no pixels.
    void setInverted(bool inverted) { inverted_ = inverted; }
    [[nodiscard]] bool isInverted() const { return inverted_; }
    /// 0..1: only stencil pixels with alpha above it let the children through; 1 (the default)
    /// tests no alpha, so the stencil's whole rectangle counts. Values outside 0..1 are logged
    /// and clamped; a value that is not a number is logged and ignored.
    void setAlphaThreshold(float threshold);
    [[nodiscard]] float getAlphaThreshold() const { return alphaThreshold_; }

    void visit(RenderQueue& queue, const DrawState& parent) override;
    void onEnter() override;
    void onExit() override;

private:
    std::shared_ptr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1.f;
};

}  // namespace engine
