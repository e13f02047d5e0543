#pragma once
// ColorLayer: a plain rectangle of colour.

#include "engine/node/node.h"

namespace engine {

/// A plain rectangle from its lower-left corner (anchor (0, 0)); tint and opacity are its
/// colour. It draws with no picture, in the same queue as sprites, at its global z-order.
class ColorLayer : public Node {
public:
    /// A rectangle of `width` × `height` in `color`; the colour's alpha is its opacity. A
    /// negative or non-finite size is logged and taken as 0.
    static std::shared_ptr<ColorLayer> create(Color4B color, float width, float height) {
        return makeNode<ColorLayer>(color, width, height);
    }
    /// White, opaque and of no size.
    static std::shared_ptr<ColorLayer> create() { return makeNode<ColorLayer>(); }
    bool init() override { return true; }
    bool init(Color4B color, float width, float height);
    [[nodiscard]] std::string_view getTypeName() const override { return "ColorLayer"; }

protected:
    void draw(RenderQueue& queue, const DrawState& state) override;
};

}  // namespace engine
