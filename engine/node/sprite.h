#pragma once
// Sprite: a node that shows a picture (or a part of one).

#include <memory>
#include <string>

#include "engine/node/node.h"
#include "engine/render/frame_cache.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite : public Node {
public:
    /// A sprite of the picture at a resource or full path; nullptr (and one log line) if the
    /// picture is missing or damaged. This is how the game tests that a picture exists.
    static std::shared_ptr<Sprite> create(const std::string& path);
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<const Texture> texture);
    static std::shared_ptr<Sprite> createWithFrameName(const std::string& frameName);
    /// An empty sprite (no picture, draws nothing).
    static std::shared_ptr<Sprite> create() { return makeNode<Sprite>(); }

    bool init() override { return true; }
    bool init(const std::string& path);
    bool init(std::shared_ptr<const Texture> texture);
    [[nodiscard]] std::string_view getTypeName() const override { return "Sprite"; }

    /// Changes the picture; on failure logs and keeps the old one. The content size follows.
    bool setTexture(const std::string& path);
    void setTexture(std::shared_ptr<const Texture> texture);
    void setSpriteFrame(const SpriteFrame& frame);
    [[nodiscard]] const std::shared_ptr<const Texture>& getTexture() const { return texture_; }
    /// The part of the picture shown, in pixels from its top-left corner.
    void setTextureRect(Rect rect);
    [[nodiscard]] Rect getTextureRect() const { return rect_; }

    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    [[nodiscard]] bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }

protected:
    void draw(RenderQueue& queue, const DrawState& state) override;

private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

/// The displayed colour of a draw state as a vertex colour.
Color4B vertexColor(const DrawState& state);

}  // namespace engine
