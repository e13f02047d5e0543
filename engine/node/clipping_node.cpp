/*
 * Draws a node's own picture and children through the shape of another node, the stencil. The
 * stencil is held apart from the children, so this class itself passes enter and exit on to it and
 * visits it into a separate queue. Without a stencil the node draws like any other.
 */
#include "engine/node/clipping_node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/render_queue.h"

namespace engine {

std::shared_ptr<ClippingNode> ClippingNode::create(std::shared_ptr<Node> stencil) {
    return makeNode<ClippingNode>(std::move(stencil));
}

bool ClippingNode::init(std::shared_ptr<Node> stencil) {
    setStencil(std::move(stencil));
    return true;
}

void ClippingNode::setStencil(std::shared_ptr<Node> stencil) {
    // Setting the same stencil again must not make it exit and enter once more.
    if (stencil == stencil_) return;
    if (stencil && stencil->getParent()) {
        log(LogPriority::Warn, "clipping", "a stencil was taken from its parent");
        stencil->removeFromParent();
    }
    // The old stencil exits before it is let go. The new one enters now only if this node is
    // running; otherwise onEnter sees to it later.
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    stencil_ = std::move(stencil);
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::setAlphaThreshold(float threshold) {
    // NaN compares false with both bounds, so it would slip past the range check below.
    if (std::isnan(threshold)) {
        log(LogPriority::Warn, "clipping", "an alpha threshold that is not a number; ignored");
        return;
    }
    if (threshold < 0.f || threshold > 1.f) {
        log(LogPriority::Warn, "clipping", "an alpha threshold outside 0..1; clamped");
        threshold = std::clamp(threshold, 0.f, 1.f);
    }
    alphaThreshold_ = threshold;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(RenderQueue& queue, const DrawState& parent) {
    if (!isVisible()) return;
    if (!stencil_) {
        Node::visit(queue, parent);
        return;
    }
    const DrawState own = childState(parent);
    // The group takes its place in the outer queue by this node's global z, while shape and
    // content are collected in the group's own two queues.
    DrawItem& clip = queue.addGroup(DrawItem::Kind::Clip, getGlobalZOrder());
    clip.inverted = inverted_;
    clip.alphaThreshold = alphaThreshold_;
    // The shape must not change when the clipped panel is tinted or faded.
    DrawState shape;
    shape.world = own.world;
    stencil_->visit(*clip.stencil, shape);
    visitChildren(*clip.content, own, true);
    draw(*clip.content, own);
    visitChildren(*clip.content, own, false);
}

}  // namespace engine
