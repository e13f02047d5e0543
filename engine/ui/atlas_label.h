#pragma once
// AtlasLabel: text drawn from a character-map picture of equal cells.

#include <string>

#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace engine::ui {

/// Character c is cell (c - startChar) of the map, read left to right, top to bottom, each
/// itemWidth × itemHeight pixels. Characters outside the map take their place but draw nothing.
class AtlasLabel : public Widget {
public:
    static std::shared_ptr<AtlasLabel> create(const std::string& text, const std::string& charMap,
                                              int itemWidth, int itemHeight, char startChar) {
        return makeNode<AtlasLabel>(text, charMap, itemWidth, itemHeight, startChar);
    }
    static std::shared_ptr<AtlasLabel> create() { return makeNode<AtlasLabel>(); }
    bool init() override;
    bool init(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
              char startChar);
    [[nodiscard]] std::string_view getTypeName() const override { return "AtlasLabel"; }

    void setProperty(const std::string& text, const std::string& charMap, int itemWidth,
                     int itemHeight, char startChar);
    void setString(std::string text);
    [[nodiscard]] const std::string& getString() const { return text_; }

protected:
    void draw(RenderQueue& queue, const DrawState& state) override;

private:
    std::string text_;
    std::shared_ptr<const Texture> map_;
    int itemWidth_ = 0, itemHeight_ = 0;
    char startChar_ = '0';
};

}  // namespace engine::ui
