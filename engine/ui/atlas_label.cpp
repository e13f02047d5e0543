/*
 * Draws a string as one textured quad per character, each cut from a grid of equal cells. The
 * content size is fixed when the text is set, while the grid's columns and rows are worked out
 * from the texture at each draw. Setting the properties ends with setting the text, because the
 * size computed there needs the new cell size.
 */
#include "engine/ui/atlas_label.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/node/sprite.h"
#include "engine/render/texture_cache.h"

namespace engine::ui {

bool AtlasLabel::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool AtlasLabel::init(const std::string& text, const std::string& charMap, int itemWidth,
                      int itemHeight, char startChar) {
    init();
    setProperty(text, charMap, itemWidth, itemHeight, startChar);
    return true;
}

void AtlasLabel::setProperty(const std::string& text, const std::string& charMap, int itemWidth,
                             int itemHeight, char startChar) {
    map_ = TextureCache::instance().load(charMap);  // logs a missing map
    if (itemWidth < 1 || itemHeight < 1)
        log(LogPriority::Warn, "label", "character cells of no size in " + charMap);
    itemWidth_ = itemWidth > 0 ? itemWidth : 0;
    itemHeight_ = itemHeight > 0 ? itemHeight : 0;
    startChar_ = startChar;
    setString(text);
}

void AtlasLabel::setString(std::string text) {
    text_ = std::move(text);
    // Counts bytes, not letters, so a two-byte UTF-8 character takes two places.
    setContentSize({static_cast<float>(text_.size()) * static_cast<float>(itemWidth_),
                    static_cast<float>(itemHeight_)});
}

void AtlasLabel::draw(RenderQueue& queue, const DrawState& state) {
    if (!map_ || itemWidth_ == 0 || itemHeight_ == 0) return;
    // Only whole cells count: a map 100 pixels wide with 12-pixel cells has 8 columns, and its
    // last 4 pixels are never drawn.
    const int columns = map_->getWidth() / itemWidth_;
    const int rows = map_->getHeight() / itemHeight_;
    if (columns == 0 || rows == 0) return;
    const Color4B color = vertexColor(state);
    const float cellW = static_cast<float>(itemWidth_), cellH = static_cast<float>(itemHeight_);
    std::vector<Vertex> vertices;
    vertices.reserve(text_.size() * 4);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // Going through unsigned char keeps bytes above 127 from turning negative where char is
        // signed. With '0' as start and 10 columns, ';' is cell 59 - 48 = 11: column 1, row 1.
        const int cell =
            static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(startChar_);
        if (cell < 0 || cell >= columns * rows) continue;
        const Rect pixels{static_cast<float>(cell % columns) * cellW,
                          static_cast<float>(cell / columns) * cellH, cellW, cellH};
        Vertex v[4];
        makeQuad(state.world, {static_cast<float>(i) * cellW, 0, cellW, cellH},
                 uvRect(*map_, pixels), color, v);
        vertices.insert(vertices.end(), v, v + 4);
    }
    queue.addQuads(getGlobalZOrder(), drawnTexture(map_), BlendMode::Normal, vertices.data(),
                   vertices.size());
}

}  // namespace engine::ui
