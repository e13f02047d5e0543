#pragma once
// AtlasLabel: text drawn from a character-map picture of equal cells.

#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace engine::ui {

/// Character c is cell (c - startChar) of the map, read left to right, top to bottom, each
/// itemWidth × itemHeight pixels. The content size is length × itemWidth by itemHeight; the
/// anchor is the middle. Characters outside the map take their place but draw nothing.
class AtlasLabel : public Widget {
public:
    /// A label of `text`; a missing map is logged and the label draws nothing (but keeps its
    /// size). Cell sizes below 1 are logged and taken as 0, which draws nothing.
    static std::shared_ptr<AtlasLabel> create(const std::string& text, const std::string& charMap,
                                              int itemWidth, int itemHeight, char startChar) {
        return makeNode<AtlasLabel>(text, charMap, itemWidth, itemHeight, startChar);
    }
    /// A label with no map and no text.
    static std::shared_ptr<AtlasLabel> create() { return makeNode<AtlasLabel>(); }
    bool init() override;
    bool init(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
              char startChar);
    [[nodiscard]] std::string_view getTypeName() const override { return "AtlasLabel"; }

    /// Replaces the map, the cell size, the first character and the text.
    void setProperty(const std::string& text, const std::string& charMap, int itemWidth,
                     int itemHeight, char startChar);
    /// Replaces the text; the content size follows.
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
