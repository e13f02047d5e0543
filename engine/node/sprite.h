#pragma once
// Sprite: a node that shows a picture (or a part of one).

#include <memory>
#include <string>

#include "engine/node/node.h"
#include "engine/render/frame_cache.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture.h"

namespace engine {

/// Shows a picture, or a rectangle of one, as one quad; its content size is the size of what
/// it shows and its anchor is its middle. The sprite shares the picture with the cache.
class Sprite : public Node {
public:
    /// A sprite of the picture at a resource or full path; nullptr (and one log line) if the
    /// picture is missing or damaged. This is how the game tests that a picture exists.
    static std::shared_ptr<Sprite> create(const std::string& path);
    /// A sprite of an already loaded picture; nullptr for no picture.
    static std::shared_ptr<Sprite> createWithTexture(std::shared_ptr<const Texture> texture);
    /// A sprite of a named frame of the frame cache; nullptr (and one log line) if unknown.
    static std::shared_ptr<Sprite> createWithFrameName(const std::string& frameName);
    /// An empty sprite (no picture, draws nothing).
    static std::shared_ptr<Sprite> create() { return makeNode<Sprite>(); }

    bool init() override;
    bool init(const std::string& path);
    bool init(std::shared_ptr<const Texture> texture);
    [[nodiscard]] std::string_view getTypeName() const override { return "Sprite"; }

    /// Changes the picture to the whole of another one; on failure logs and keeps the old one.
    /// The content size follows.
    bool setTexture(const std::string& path);
    /// As above with a loaded picture; null shows nothing and keeps the content size.
    void setTexture(std::shared_ptr<const Texture> texture);
    /// Shows a frame: its picture, its rectangle and its size.
    void setSpriteFrame(const SpriteFrame& frame);
    [[nodiscard]] const std::shared_ptr<const Texture>& getTexture() const { return texture_; }
    /// The part of the picture shown, in pixels from its top-left corner; the content size
    /// follows. A rectangle of negative or non-finite size is logged and ignored.
    void setTextureRect(Rect rect);
    [[nodiscard]] Rect getTextureRect() const { return rect_; }

    /// Upside down: the picture's top row at the bottom.
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    [[nodiscard]] bool isFlippedY() const { return flippedY_; }
    /// How the picture mixes with what is below it (normal alpha blending by default).
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    [[nodiscard]] BlendMode getBlendMode() const { return blend_; }

protected:
    void draw(RenderQueue& queue, const DrawState& state) override;

private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

/// The displayed colour and opacity of a draw state as a vertex colour.
[[nodiscard]] Color4B vertexColor(const DrawState& state);

}  // namespace engine
