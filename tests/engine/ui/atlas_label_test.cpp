/*
 * Builds labels from a picture of digit cells and reads back the vertices they put in a
 * RenderQueue. A character selects its cell by its distance from the first character of the map,
 * and its position in the text sets where it is drawn. Characters without a cell keep their width
 * but add no vertices, and a label with nothing to draw leaves the queue empty.
 */
#include "engine/ui/atlas_label.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/engine/node/picture_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using testing::PictureFolder;
using testing_support::LogCapture;

std::string decimal(int n) {
    // Room for the longest 32-bit value: -2147483648 takes 11 characters and the terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", n);
    return buffer;
}

// The coin counter's map: digits '0' to '9' in cells of 20 × 30, five to a row.
class AtlasLabelTest : public ::testing::Test {
protected:
    // A map of 100 × 60 holds 100 / 20 = 5 columns and 60 / 30 = 2 rows, so exactly the ten
    // digits.
    void SetUp() override { pictures.add("Image/num.png", 100, 60); }
    PictureFolder pictures;
};

TEST_F(AtlasLabelTest, NumbersDrawOneCellPerDigitAndSizeByLength) {
    const struct {
        int value;
        std::vector<int> cells;  // drawn cells, in order; -1 takes a place and draws nothing
    } cases[] = {
        {30, {3, 0}},
        {-5, {-1, 5}},
        {0, {0}},
        {1234567890, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
    };
    for (const auto& c : cases) {
        const std::string text = decimal(c.value);
        SCOPED_TRACE(text);
        auto label = ui::AtlasLabel::create(text, "Image/num.png", 20, 30, '0');
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), text);
        EXPECT_EQ(label->getContentSize(), Size(20.f * static_cast<float>(text.size()), 30));

        RenderQueue queue;
        label->visit(queue, {});  // anchor in the middle: the text starts at -width / 2
        // Counts the quads to expect. For -5 that is one quad of four vertices, although the label
        // is two cells wide.
        std::size_t drawn = 0;
        for (int cell : c.cells) drawn += cell >= 0 ? 1 : 0;
        ASSERT_EQ(queue.items().size(), 1u);
        const auto& vertices = queue.items()[0].vertices;
        ASSERT_EQ(vertices.size(), drawn * 4);
        // Half the width to the left of the origin: two characters of 20 start at -20.
        const float left = -10.f * static_cast<float>(text.size());
        // Runs apart from i, because a character without a cell takes a place but no vertices. In
        // -5 the digit is quad 0 at place 1, so it spans x from 0 to 20.
        std::size_t quad = 0;
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            if (c.cells[i] < 0) continue;
            // Within the four vertices of a quad, the first is the bottom left corner and the last
            // the top right.
            const Vertex& bl = vertices[quad * 4];
            const Vertex& tr = vertices[quad * 4 + 3];
            EXPECT_FLOAT_EQ(bl.x, left + 20.f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(bl.y, -15);
            EXPECT_FLOAT_EQ(tr.x, left + 20.f * static_cast<float>(i + 1));
            // Cell n: column n % 5, row n / 5 from the top; u and v in fifths and halves.
            const int column = c.cells[i] % 5, row = c.cells[i] / 5;
            // Digit 7 is in column 2 and row 1: u runs from 0.4 to 0.6, and v from 0.5 at the top
            // to 1 at the bottom, since v grows downwards.
            EXPECT_FLOAT_EQ(bl.u, 0.2f * static_cast<float>(column));
            EXPECT_FLOAT_EQ(tr.u, 0.2f * static_cast<float>(column + 1));
            EXPECT_FLOAT_EQ(tr.v, 0.5f * static_cast<float>(row));
            EXPECT_FLOAT_EQ(bl.v, 0.5f * static_cast<float>(row + 1));
            ++quad;
        }
    }
}

TEST_F(AtlasLabelTest, SetStringResizesTheLabel) {
    auto label = ui::AtlasLabel::create("30", "Image/num.png", 20, 30, '0');
    label->setString("125");
    EXPECT_EQ(label->getString(), "125");
    EXPECT_EQ(label->getContentSize(), Size(60, 30));
    // Empty text takes the width to 0 but leaves the height of one cell.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 30));
    RenderQueue queue;
    label->visit(queue, {});
    EXPECT_TRUE(queue.empty());
}

TEST_F(AtlasLabelTest, CharactersBeyondTheMapDrawNothing) {
    // Ten cells from '0': ':' is the eleventh and past the end, ' ' is before the start.
    auto label = ui::AtlasLabel::create("9: 0\xff", "Image/num.png", 20, 30, '0');
    RenderQueue queue;
    label->visit(queue, {});
    ASSERT_EQ(queue.items().size(), 1u);
    // Only 9 and 0 have cells, which makes two quads of four vertices. All five characters count
    // for the width, 5 × 20 = 100.
    EXPECT_EQ(queue.items()[0].vertices.size(), 8u);
    EXPECT_EQ(label->getContentSize(), Size(100, 30));
}

TEST_F(AtlasLabelTest, UnusableMapOrCellsAreLoggedAndDrawNothing) {
    const struct {
        const char* what;
        std::string map;
        int w, h;
    } cases[] = {
        {"missing map", "Image/absent.png", 20, 30},
        {"no cell width", "Image/num.png", 0, 30},
        {"negative cell height", "Image/num.png", 20, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, in place before create(), so that the count covers this
        // label alone.
        LogCapture logs;
        auto label = ui::AtlasLabel::create("42", c.map, c.w, c.h, '0');
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_EQ(label->getString(), "42");
        RenderQueue queue;
        label->visit(queue, {});
        EXPECT_TRUE(queue.empty());
    }
}

TEST_F(AtlasLabelTest, CellsLargerThanTheMapDrawNothing) {
    // The map is 100 wide, so not even one column of 200 fits and the digit has no cell.
    auto label = ui::AtlasLabel::create("1", "Image/num.png", 200, 30, '0');
    RenderQueue queue;
    label->visit(queue, {});
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(label->getTypeName(), "AtlasLabel");
}

}  // namespace
}  // namespace engine
