#pragma once
// ImageView: a widget that shows a picture.

#include <string>

#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class ImageView : public Widget {
public:
    static std::shared_ptr<ImageView> create(const std::string& path) {
        return makeNode<ImageView>(path);
    }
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
