#pragma once
// ClippingNode: shows its children only where its stencil node has pixels.

#include "engine/node/node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create() { return makeNode<ClippingNode>(); }
    [[nodiscard]] std::string_view getTypeName() const override { return "ClippingNode"; }

    /// The stencil is drawn with the clipping node's transform; it is not a child.
    void setStencil(std::shared_ptr<Node> stencil);
    [[nodiscard]] Node* getStencil() const { return stencil_.get(); }
    /// True: children show only where the stencil has no pixels.
    void setInverted(bool inverted) { inverted_ = inverted; }
    [[nodiscard]] bool isInverted() const { return inverted_; }
    /// 0..1: stencil pixels with alpha at or below it let nothing through (1: the stencil's
    /// whole rectangle counts).
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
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
