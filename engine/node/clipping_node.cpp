#include "engine/node/clipping_node.h"

#include "engine/render/render_queue.h"

namespace engine {

void ClippingNode::setStencil(std::shared_ptr<Node> stencil) {
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = std::move(stencil);
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(RenderQueue& queue, const DrawState& parent) {
    if (!isVisible()) return;
    const DrawState own = childState(parent);
    DrawItem& clip = queue.addGroup(DrawItem::Kind::Clip, getGlobalZOrder());
    clip.inverted = inverted_;
    clip.alphaThreshold = alphaThreshold_;
    if (stencil_) stencil_->visit(*clip.stencil, own);
    visitChildren(*clip.content, own, true);
    draw(*clip.content, own);
    visitChildren(*clip.content, own, false);
}

}  // namespace engine
