// Tiles: content drawn off-screen and shown as a grid of tiles scaled about their centres.

#include <cmath>
#include <limits>

#include "gl_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Color4B;
using engine::DrawItem;
using engine::Image;
using engine::Rect;
using engine::RenderQueue;
using gltest::addRect;
using gltest::atDesign;
using gltest::colorNear;
using gltest::kBlue;
using gltest::kClear;
using gltest::kGreen;
using gltest::kRed;
using gltest::kWhite;

// Renders tile groups with the GPU and checks the pixels read back. One helper builds a group over
// a four-coloured picture, so the colour found at a point tells which part of the content landed
// there; callers then adjust the returned item or nest the group in a clip. A second helper builds
// a single tile over plain colour for the test of kept pictures. That test carries renderer state
// from one frame to the next, so its steps depend on their order, while the test of unusable grids
// takes a new context per case.
class GlesTilesTest : public gltest::GlTest {};

/// A picture whose four quarters differ, so that a tile showing the wrong part is caught.
std::shared_ptr<engine::Texture> quarters() {
    // Picture rows run from the top but design y runs upwards, so the rows with y below 32 appear
    // at design y above 32: red is found at (16, 48) and blue at (16, 16).
    return gltest::paintedTexture(64, 64, [](int x, int y) {
        // (0, 0) is the top-left pixel of the picture
        if (y < 32) return x < 32 ? kRed : kGreen;
        return x < 32 ? kBlue : Color4B{255, 255, 0, 255};
    });
}

// Queues a group whose area and content both span 64 x 64. The scales are passed on unchecked, so
// a test can hand over too few or unusable ones. The returned item lives in the queue, and changes
// made to it before rendering take effect.
DrawItem& tiles(RenderQueue& queue, int columns, int rows, std::vector<float> scales) {
    DrawItem& item = queue.addGroup(DrawItem::Kind::Tiles, 0);
    item.area = Rect(0, 0, 64, 64);
    item.columns = columns;
    item.rows = rows;
    item.tileScales = std::move(scales);
    addRect(*item.content, Rect(0, 0, 64, 64), kWhite, quarters());
    return item;
}

bool samePicture(const Image& a, const Image& b, int tolerance) {
    // Equal sizes must be settled first, because the loop indexes both buffers with the bounds of
    // the first.
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return false;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        // The tolerance applies to a single channel and is inclusive: with 1, values 254 and 255
        // still match.
        if (std::abs(int(a.rgba[i]) - int(b.rgba[i])) > tolerance) return false;
    }
    return true;
}

TEST_F(GlesTilesTest, TilesAtScaleZeroShowNothingOfTheContent) {
    RenderQueue queue;
    tiles(queue, 4, 4, std::vector<float>(16, 0.f));
    const Image image = render(queue);
    // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 visits the alpha
    // values; i / 4 turns the index back into a pixel number.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        ASSERT_EQ(image.rgba[i], 0) << "pixel " << i / 4 << " shows content";
    }
}

TEST_F(GlesTilesTest, TilesAtScaleOneShowTheContentUnchanged) {
    RenderQueue direct;
    addRect(direct, Rect(0, 0, 64, 64), kWhite, quarters());
    const Image expected = render(direct);
    // With 8 x 3 the rows are 64 / 3, about 21.33 pixels high, so tile edges fall between pixels;
    // seams or gaps there would show up in the comparison.
    for (auto [columns, rows] : {std::pair{1, 1}, std::pair{4, 4}, std::pair{8, 3}}) {
        SCOPED_TRACE(testing::Message() << columns << " x " << rows);
        RenderQueue queue;
        tiles(queue, columns, rows,
              std::vector<float>(static_cast<std::size_t>(columns * rows), 1.f));
        EXPECT_TRUE(samePicture(render(queue), expected, 1));
    }
    // the picture's top-left quarter is red: the tiles must not turn the content upside down
    EXPECT_TRUE(colorNear(atDesign(expected, 8, 56), kRed, 0));
}

TEST_F(GlesTilesTest, EachTileScalesAboutItsOwnCentre) {
    // 2 x 2 tiles, row-major from the bottom-left: the bottom-left tile at half size, the
    // bottom-right one gone.
    RenderQueue queue;
    // The first tile spans 0 to 32 with its centre at 16, so at half size it covers 8 to 24 on
    // both axes. Scaling about its outer corner would leave blue at (2, 2), and scaling about the
    // middle of the grid would leave it at (30, 30).
    tiles(queue, 2, 2, {0.5f, 0.f, 1.f, 1.f});
    const Image image = render(queue);
    EXPECT_TRUE(colorNear(atDesign(image, 16, 16), kBlue, 0)) << "centre of the shrunk tile";
    EXPECT_TRUE(colorNear(atDesign(image, 2, 2), kClear, 0)) << "its corner, now empty";
    EXPECT_TRUE(colorNear(atDesign(image, 30, 30), kClear, 0)) << "its inner corner, now empty";
    EXPECT_TRUE(colorNear(atDesign(image, 48, 16), kClear, 0)) << "bottom-right";
    EXPECT_TRUE(colorNear(atDesign(image, 16, 48), kRed, 0)) << "top-left";
    EXPECT_TRUE(colorNear(atDesign(image, 48, 48), kGreen, 0)) << "top-right";
}

TEST_F(GlesTilesTest, TilesCoverOnlyTheirArea) {
    RenderQueue queue;
    DrawItem& item = tiles(queue, 2, 2, {1.f, 1.f, 1.f, 1.f});
    // The area shrinks to the left half while the content stays 64 wide, so the green quarter at
    // (48, 48) lies outside it and must not appear.
    item.area = Rect(0, 0, 32, 64);
    const Image image = render(queue);
    EXPECT_TRUE(colorNear(atDesign(image, 16, 48), kRed, 0));
    EXPECT_TRUE(colorNear(atDesign(image, 48, 48), kClear, 0));
}

TEST_F(GlesTilesTest, TilesInsideAClipAreClipped) {
    RenderQueue queue;
    DrawItem& clip = queue.addGroup(DrawItem::Kind::Clip, 0);
    // The stencil admits x from 0 to 32: the red quarter passes and the green one is cut off.
    addRect(*clip.stencil, Rect(0, 0, 32, 64), kWhite);
    tiles(*clip.content, 2, 2, {1.f, 1.f, 1.f, 1.f});
    // The tiles leave blue at (2, 2), so white there shows that this later quad was drawn on top
    // of the group.
    addRect(queue, Rect(0, 0, 4, 4), kWhite);  // after the clip, unclipped
    const Image image = render(queue);
    EXPECT_TRUE(colorNear(atDesign(image, 16, 48), kRed, 0));
    EXPECT_TRUE(colorNear(atDesign(image, 48, 48), kClear, 0));
    EXPECT_TRUE(colorNear(atDesign(image, 2, 2), kWhite, 0));
}

TEST_F(GlesTilesTest, UnusableGridsShowTheContentWholeWithOneLogLine) {
    struct Case {
        const char* name;
        int columns, rows;
        std::vector<float> scales;
        Color4B bottomLeft;  // the content's bottom-left quarter is blue
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first three grids cannot be divided into tiles, so the blue quarter shows as if there
    // were none. In the fourth, the two given zeros hide the bottom row and the top row, lacking
    // entries, is shown whole.
    const Case cases[] = {
        {"no columns", 0, 2, {}, kBlue},
        {"negative rows", 2, -1, {}, kBlue},
        {"absurdly many tiles", 100000, 100000, {}, kBlue},
        {"scales missing: those tiles whole", 2, 2, {0.f, 0.f}, kClear},
        {"scale not a number: that tile hidden", 2, 2, {nan, 1.f, 1.f, 1.f}, kClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture logs;
        auto context = engine::HeadlessContext::create({64, 64});  // fresh: logs once per renderer
        ASSERT_NE(context, nullptr);
        RenderQueue queue;
        tiles(queue, c.columns, c.rows, c.scales);
        // The second frame repeats the same fault on the same renderer, and the log count must
        // still be one afterwards.
        for (int frame = 0; frame < 2; ++frame) {
            const auto image = context->renderToImage(queue, {64, 64}, {64, 64});
            ASSERT_TRUE(image.has_value());
            EXPECT_TRUE(colorNear(atDesign(*image, 16, 16), c.bottomLeft, 0));
            EXPECT_TRUE(colorNear(atDesign(*image, 48, 48), kGreen, 0));
        }
        EXPECT_EQ(logs.count("tile"), 1u);
    }
}

/// Tiles of one whole-area tile over plain `color` content, kept under `keepId`.
RenderQueue keptTiles(std::uint64_t keepId, Color4B color, bool asDrawn = false) {
    RenderQueue queue;
    DrawItem& item = queue.addGroup(DrawItem::Kind::Tiles, 0);
    item.area = Rect(0, 0, 64, 64);
    item.columns = item.rows = 1;
    item.tileScales = {1.f};
    item.keepId = keepId;
    item.keepAsDrawn = asDrawn;
    addRect(*item.content, Rect(0, 0, 64, 64), color);
    return queue;
}

TEST_F(GlesTilesTest, AKeptPictureIsDrawnOnceAndShownWhileItsIdLasts) {
    // The content colour changes while the id stays, so the shown colour reveals whether the kept
    // copy or new content was used. Two quads mean the content was drawn off-screen and then shown
    // as a tile; one means a single pass did the work.
    struct Step {
        const char* what;
        std::uint64_t keepId;
        Color4B content;
        bool asDrawn;
        bool drawnBetween;  // a frame without the tiles comes first
        Color4B shown;
        std::size_t quads;
    };
    const Step steps[] = {
        {"first frame: drawn and kept", 7, kGreen, false, false, kGreen, 2},
        {"same id: the kept picture, content not drawn", 7, kRed, false, false, kGreen, 1},
        {"another id: drawn anew", 8, kRed, false, false, kRed, 2},
        {"after a frame without it: drawn anew", 8, kBlue, false, true, kBlue, 2},
        {"no id: drawn every frame", 0, kGreen, false, false, kGreen, 2},
        {"kept as drawn: the content alone, straight", 9, kBlue, true, false, kBlue, 1},
        {"then shown from the copy", 9, kRed, false, false, kBlue, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // An empty frame ends the life of the picture kept under id 8, so the same id then yields
        // blue with two quads instead of the earlier red.
        if (step.drawnBetween) context().drawFrame(RenderQueue{}, {64, 64}, {64, 64});
        context().drawFrame(keptTiles(step.keepId, step.content, step.asDrawn), {64, 64}, {64, 64});
        EXPECT_EQ(renderer().lastQuads(), step.quads);
        // Every quad here covers the whole 64 x 64 target and adds 1.0 to the fill, so fill and
        // quad count agree.
        EXPECT_NEAR(renderer().lastFill(), static_cast<double>(step.quads), 1e-4);
        const std::optional<Image> frame = context().readFrame();
        ASSERT_TRUE(frame.has_value());
        EXPECT_TRUE(colorNear(atDesign(*frame, 32, 32), step.shown));
    }
}

}  // namespace
