#pragma once
// PixelText: a line of text in a built-in pixel font, for screens that cannot rely on resources.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/node/node.h"

/// One character of the built-in font: 7 rows from the top, each 5 pixels wide; bit 4 of a row
/// is its leftmost pixel.
using PixelGlyph = std::array<std::uint8_t, 7>;

/// The glyph of a character. The font has capital letters, digits, the space and . , : / _ - ( )
/// ' ! ?; a small letter is drawn as its capital and anything else as '?'.
const PixelGlyph& pixelGlyph(char c);

/// A line of text drawn as plain quads in the node's colour, one square of `pixelSize` units per
/// lit pixel of the font, characters 6 pixels apart. It needs no picture or font file, so it can
/// tell the player what went wrong when the resources themselves are damaged. Its anchor is its
/// middle; its content size is the text's.
class PixelText : public engine::Node {
public:
    static std::shared_ptr<PixelText> create(const std::string& text, float pixelSize) {
        return engine::makeNode<PixelText>(text, pixelSize);
    }
    using engine::Node::init;
    bool init(const std::string& text, float pixelSize);
    [[nodiscard]] std::string_view getTypeName() const override { return "PixelText"; }
    [[nodiscard]] const std::string& getString() const { return text_; }

    /// Glyph columns and rows of the font, and the distance from one character to the next.
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;

protected:
    void draw(engine::RenderQueue& queue, const engine::DrawState& state) override;

private:
    std::string text_;
    float pixel_ = 1.f;
};
