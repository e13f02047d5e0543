#pragma once
// ImageView: a widget that shows a picture.

#include <string>

#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace engine::ui {

/// Shows a whole picture; its content size is the picture's and its anchor its middle. It
/// takes touches only when touch is enabled on it.
class ImageView : public Widget {
public:
    /// An image of the picture at `path`; a missing picture is logged and the image is empty.
    static std::shared_ptr<ImageView> create(const std::string& path) {
        return makeNode<ImageView>(path);
    }
    /// An empty image (no picture, no size).
    static std::shared_ptr<ImageView> create() { return makeNode<ImageView>(); }
    bool init() override;
    bool init(const std::string& path);
    [[nodiscard]] std::string_view getTypeName() const override { return "ImageView"; }

    /// Shows another picture; on failure logs and keeps the old one. Content size follows.
    bool loadTexture(const std::string& path);
    [[nodiscard]] const std::shared_ptr<const Texture>& getTexture() const { return texture_; }

protected:
    void draw(RenderQueue& queue, const DrawState& state) override;

private:
    std::shared_ptr<const Texture> texture_;
};

}  // namespace engine::ui
