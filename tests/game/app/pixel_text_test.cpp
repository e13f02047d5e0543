/*
 * Checks the pixel font in two stages: pixelGlyph, which gives a character its rows of bits, and
 * PixelText, which turns the lit bits into coloured quads. The drawing tests visit the node with a
 * queue of their own and read the vertices back from it.
 */
#include "app/pixel_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/render_queue.h"

namespace {

constexpr const char* kDrawn = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:/_-()'!?";

TEST(PixelText, EveryCharacterOfTheFontHasItsOwnGlyphWithinFiveColumns) {
    std::set<PixelGlyph> seen;
    for (const char* c = kDrawn; *c; ++c) {
        SCOPED_TRACE(std::string(1, *c));
        const PixelGlyph& glyph = pixelGlyph(*c);
        for (std::uint8_t row : glyph) EXPECT_LT(row, 1u << PixelText::kGlyphWidth);
        // A character without a glyph gets the question mark's picture, so it shows up as a
        // duplicate, perhaps only when the loop reaches '?' at the end.
        EXPECT_TRUE(seen.insert(glyph).second) << "the same picture as another character";
    }
}

TEST(PixelText, SmallLettersAreCapitalsAndUnknownCharactersAQuestionMark) {
    for (char c = 'a'; c <= 'z'; ++c)
        EXPECT_EQ(pixelGlyph(c), pixelGlyph(static_cast<char>(c - 'a' + 'A'))) << c;
    // Where char is signed, 0xC3 is -61, so the lookup must cope with negative values.
    for (char c : {'#', '\n', '~', static_cast<char>(0xC3), '\0'})
        EXPECT_EQ(pixelGlyph(c), pixelGlyph('?')) << static_cast<int>(c);
}

TEST(PixelText, DrawsOneSquarePerRunOfLitPixelsInTheNodeColour) {
    auto text = PixelText::create("I-", 2);
    ASSERT_TRUE(text);
    // A character takes 6 columns, the last one without its gap: (12 - 1) * 2 = 22 wide, and 7
    // rows * 2 = 14 high.
    EXPECT_EQ(text->getContentSize(), (engine::Size{(2 * 6 - 1) * 2, 7 * 2}));
    text->setAnchorPoint({0, 0});
    text->setColor({10, 200, 30});
    engine::RenderQueue queue;
    text->visit(queue, {});
    std::vector<engine::Rect> squares;
    for (const engine::DrawItem& item : queue.items()) {
        EXPECT_EQ(item.texture, nullptr);
        // Four vertices make one square; the first and fourth are opposite corners.
        for (std::size_t i = 0; i + 3 < item.vertices.size(); i += 4) {
            const engine::Vertex& bottomLeft = item.vertices[i];
            const engine::Vertex& topRight = item.vertices[i + 3];
            EXPECT_EQ(bottomLeft.color.g, 200);
            squares.push_back(
                {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y});
        }
    }
    // "I": a bar of three on the top and bottom rows and a stem of five; "-": one bar of five.
    ASSERT_EQ(squares.size(), 8u);
    EXPECT_EQ(squares.front(), (engine::Rect{2, 12, 6, 2})) << "the top bar, one pixel in";
    EXPECT_EQ(squares[1], (engine::Rect{4, 10, 2, 2}));
    EXPECT_EQ(squares[6], (engine::Rect{2, 0, 6, 2})) << "the bottom bar";
    EXPECT_EQ(squares.back(), (engine::Rect{12, 6, 10, 2})) << "the dash, 6 pixels on";
}

TEST(PixelText, AnEmptyLineDrawsNothing) {
    auto text = PixelText::create("", 4);
    ASSERT_TRUE(text);
    // The width must be 0, not the -4 that (0 * 6 - 1) * 4 gives; the height stays 7 * 4.
    EXPECT_EQ(text->getContentSize(), (engine::Size{0, 28}));
    engine::RenderQueue queue;
    text->visit(queue, {});
    EXPECT_TRUE(queue.empty());
}

}  // namespace
