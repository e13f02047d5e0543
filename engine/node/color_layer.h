#pragma once
// ColorLayer: a plain rectangle of colour.

#include "engine/node/node.h"

namespace engine {

class ColorLayer : public Node {
public:
    /// A rectangle of `width` × `height` in `color`; the colour's alpha is its opacity.
    static std::shared_ptr<ColorLayer> create(Color4B color, float width, float height) {
        return makeNode<ColorLayer>(color, width, height);
    }
    bool init() override { return true; }
    bool init(Color4B color, float width, float height);
    [[nodiscard]] std::string_view getTypeName() const override { return "ColorLayer"; }

protected:
    void draw(RenderQueue& queue, const DrawState& state) override;
};

}  // namespace engine
