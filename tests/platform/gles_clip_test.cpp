// Clipping through the stencil buffer: what shows inside and outside the stencil picture.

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
using gltest::kGreen;
using gltest::kRed;
using gltest::kWhite;

// Gives the clip tests a suite name of their own on top of the shared fixture.
class GlesClipTest : public gltest::GlTest {};

/// Blue everywhere, then a clip whose content is green everywhere.
DrawItem& clipOverBlue(RenderQueue& queue, bool inverted, float threshold) {
    addRect(queue, Rect(0, 0, 64, 64), kBlue);
    DrawItem& clip = queue.addGroup(DrawItem::Kind::Clip, 0);
    clip.inverted = inverted;
    clip.alphaThreshold = threshold;
    addRect(*clip.content, Rect(0, 0, 64, 64), kGreen);
    // The stencil is still empty here; the caller fills it through the returned reference, which
    // points into the queue that was passed in.
    return clip;
}

/// A 32 x 32 picture, opaque on its left half and transparent on its right half, over the
/// design square (16, 16)..(48, 48): one texel per pixel, so probes see exact alphas.
std::shared_ptr<engine::Texture> halfOpaque() {
    // Both halves are white, so they differ in alpha alone. Placed at x = 16, the opaque texels 0
    // to 15 fall on design columns 16 to 31 and the transparent ones on 32 to 47.
    return gltest::paintedTexture(32, 32, [](int x, int) {
        return x < 16 ? Color4B{255, 255, 255, 255} : Color4B{255, 255, 255, 0};
    });
}

TEST_F(GlesClipTest, ContentShowsOnlyWhereTheStencilIsOpaque) {
    struct Probe {
        int x, y;
        const char* where;
    };
    // The probes sit well inside their regions: column 24 shows texel 8, column 40 shows texel 24,
    // and (6, 6) lies outside the quad.
    const Probe inOpaque{24, 32, "opaque half"}, inClear{40, 32, "transparent half"},
        outside{6, 6, "outside the stencil picture"};
    struct Case {
        bool inverted;
        Color4B opaque, clear, out;
    };
    // Green means that the clip's content shows, blue that the backdrop is left. Inverting swaps
    // the two at every probe, so the transparent half behaves like the area outside the picture in
    // both rows.
    for (const Case& c : {Case{false, kGreen, kBlue, kBlue}, Case{true, kBlue, kGreen, kGreen}}) {
        SCOPED_TRACE(c.inverted ? "inverted" : "normal");
        RenderQueue queue;
        DrawItem& clip = clipOverBlue(queue, c.inverted, 0.f);
        addRect(*clip.stencil, Rect(16, 16, 32, 32), kWhite, halfOpaque());
        const Image image = render(queue);
        EXPECT_TRUE(colorNear(atDesign(image, inOpaque.x, inOpaque.y), c.opaque, 0))
            << inOpaque.where;
        EXPECT_TRUE(colorNear(atDesign(image, inClear.x, inClear.y), c.clear, 0)) << inClear.where;
        EXPECT_TRUE(colorNear(atDesign(image, outside.x, outside.y), c.out, 0)) << outside.where;
    }
}

TEST_F(GlesClipTest, AlphaThresholdDecidesWhichStencilPixelsCount) {
    // Four bands of stencil alpha 0, 100, 200, 255 across the picture, 16 pixels each.
    const std::uint8_t bands[4] = {0, 100, 200, 255};
    // The picture is 64 wide, so x / 16 runs from 0 to 3 and stays inside the four bands.
    const auto stencil = gltest::paintedTexture(64, 64, [&](int x, int) {
        return Color4B{255, 255, 255, bands[x / 16]};
    });
    struct Case {
        float threshold;
        bool shows[4];
    };
    // As fractions the bands are 0, 0.39, 0.78 and 1, so 0.5 keeps the last two and 0.9 only the
    // last. At threshold 0 the band of alpha 0 is still hidden, so a pixel counts only when its
    // alpha is above the threshold, not equal to it. The row for -1 expects the same as those for
    // 1 and above.
    const Case cases[] = {
        {0.f, {false, true, true, true}},
        {0.5f, {false, false, true, true}},
        {0.9f, {false, false, false, true}},
        // 1 and above test no alpha: the stencil's whole geometry lets content through
        {1.f, {true, true, true, true}},
        {2.f, {true, true, true, true}},
        {-1.f, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        RenderQueue queue;
        DrawItem& clip = clipOverBlue(queue, false, c.threshold);
        addRect(*clip.stencil, Rect(0, 0, 64, 64), kWhite, stencil);
        const Image image = render(queue);
        for (int band = 0; band < 4; ++band) {
            // Probes the middle of each band, columns 8, 24, 40 and 56, away from the borders
            // between them.
            EXPECT_TRUE(
                colorNear(atDesign(image, band * 16 + 8, 32), c.shows[band] ? kGreen : kBlue, 0))
                << "band of alpha " << int(bands[band]);
        }
    }
}

TEST_F(GlesClipTest, StencilOpacityCountsInTheAlphaTest) {
    // A stencil sprite faded to nothing lets nothing through when alpha is tested.
    RenderQueue queue;
    DrawItem& clip = clipOverBlue(queue, false, 0.f);
    // No texture is given, so the zero alpha comes from the quad's own colour; the test must use
    // the tint's alpha as well as the texel's.
    addRect(*clip.stencil, Rect(0, 0, 64, 64), {255, 255, 255, 0});
    EXPECT_TRUE(colorNear(atDesign(render(queue), 32, 32), kBlue, 0));
}

TEST_F(GlesClipTest, NestedClipsIntersectAndSiblingsAreUnclipped) {
    // Outer clip: left half. Inner clip: bottom half. Quadrants probed at their centres.
    struct Case {
        const char* name;
        bool outerInverted, innerInverted;
        Color4B bottomLeft, bottomRight, topLeft, topRight;
    };
    // Content shows where both clips let it through. In the second row that is the left half
    // without the bottom half, so only the top-left quadrant is green.
    const Case cases[] = {
        {"normal in normal", false, false, kGreen, kBlue, kBlue, kBlue},
        {"inverted in normal", false, true, kBlue, kBlue, kGreen, kBlue},
        {"normal in inverted", true, false, kBlue, kGreen, kBlue, kBlue},
        {"inverted in inverted", true, true, kBlue, kBlue, kBlue, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderQueue queue;
        addRect(queue, Rect(0, 0, 64, 64), kBlue);
        DrawItem& outer = queue.addGroup(DrawItem::Kind::Clip, 0);
        outer.inverted = c.outerInverted;
        addRect(*outer.stencil, Rect(0, 0, 32, 64), kWhite);
        DrawItem& inner = outer.content->addGroup(DrawItem::Kind::Clip, 0);
        inner.inverted = c.innerInverted;
        addRect(*inner.stencil, Rect(0, 0, 64, 32), kWhite);
        // The content covers the whole picture, so its visible shape comes from the two clips
        // alone.
        addRect(*inner.content, Rect(0, 0, 64, 64), kGreen);
        // after both clips: a sibling quad and a second clip at the outer level
        addRect(queue, Rect(0, 60, 64, 4), kRed);
        // This clip shows that the nested pair left no marks behind: its strip must be white
        // across the full width, in the right half as well as the left, whichever way the outer
        // clip was set.
        DrawItem& sibling = queue.addGroup(DrawItem::Kind::Clip, 0);
        addRect(*sibling.stencil, Rect(0, 0, 64, 4), kWhite);
        addRect(*sibling.content, Rect(0, 0, 64, 64), kWhite);

        const Image image = render(queue);
        EXPECT_TRUE(colorNear(atDesign(image, 16, 16), c.bottomLeft, 0)) << "bottom-left";
        EXPECT_TRUE(colorNear(atDesign(image, 48, 16), c.bottomRight, 0)) << "bottom-right";
        EXPECT_TRUE(colorNear(atDesign(image, 16, 48), c.topLeft, 0)) << "top-left";
        EXPECT_TRUE(colorNear(atDesign(image, 48, 48), c.topRight, 0)) << "top-right";
        EXPECT_TRUE(colorNear(atDesign(image, 16, 62), kRed, 0)) << "unclipped sibling, left";
        EXPECT_TRUE(colorNear(atDesign(image, 48, 62), kRed, 0)) << "unclipped sibling, right";
        EXPECT_TRUE(colorNear(atDesign(image, 16, 2), kWhite, 0)) << "second clip, left";
        EXPECT_TRUE(colorNear(atDesign(image, 48, 2), kWhite, 0)) << "second clip, right";
        // Row 8 lies above the 4-row strip, so it must keep the colour of the nested clips even
        // though the second clip's content covers the whole picture.
        EXPECT_TRUE(colorNear(atDesign(image, 48, 8), c.bottomRight, 0)) << "above the second clip";
    }
}

TEST_F(GlesClipTest, OverlappingStencilQuadsMarkTheirUnionOnce) {
    // Two overlapping stencil quads: the overlap must not be marked twice (it would then fail
    // the equality test of the content and show a hole).
    RenderQueue queue;
    // Threshold 1 tests no alpha, so the stencil's geometry alone decides here.
    DrawItem& clip = clipOverBlue(queue, false, 1.f);
    addRect(*clip.stencil, Rect(0, 0, 40, 64), kWhite);
    addRect(*clip.stencil, Rect(24, 0, 40, 64), kWhite);
    const Image image = render(queue);
    // Column 8 lies in the first quad only, 32 in the overlap (24 to 39) and 56 in the second quad
    // only.
    for (int x : {8, 32, 56}) EXPECT_TRUE(colorNear(atDesign(image, x, 32), kGreen, 0)) << x;
}

// With no stencil quads nothing is marked, so every pixel counts as outside: a normal clip shows
// no content and an inverted one shows all of it.
TEST_F(GlesClipTest, EmptyStencilHidesContentUnlessInverted) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        RenderQueue queue;
        clipOverBlue(queue, inverted, 0.f);
        EXPECT_TRUE(colorNear(atDesign(render(queue), 32, 32), inverted ? kGreen : kBlue, 0));
    }
}

TEST_F(GlesClipTest, ClipWorksInATargetWithSeparateDepthAndStencil) {
    // The target is a local of the test body, so it is destroyed before TearDown drops the
    // context.
    auto target = engine::GlRenderTarget::create(64, 64, engine::DepthStencilLayout::Separate);
    ASSERT_NE(target, nullptr) << "the stencil-only fallback should always be complete";
    EXPECT_TRUE(target->hasStencil());
    RenderQueue queue;
    DrawItem& clip = clipOverBlue(queue, false, 0.f);
    addRect(*clip.stencil, Rect(16, 16, 32, 32), kWhite, halfOpaque());
    // drawFrame takes no target of its own, so the renderer's screen framebuffer is pointed at
    // this one for the call.
    renderer().setScreenFramebuffer(target->framebuffer());
    renderer().drawFrame(queue, {64, 64}, {64, 64});
    // Set back before the picture is read and asserted on, because a failed ASSERT leaves the test
    // at once and would skip a later reset.
    renderer().setScreenFramebuffer(0);
    const std::optional<Image> image = target->read();
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(colorNear(atDesign(*image, 24, 32), kGreen, 0));
    EXPECT_TRUE(colorNear(atDesign(*image, 40, 32), kBlue, 0));
}

TEST_F(GlesClipTest, NanThresholdIsLoggedAndTreatedAsZero) {
    testing_support::LogCapture logs;
    RenderQueue queue;
    // Comparisons with NaN are false, so a NaN threshold fits none of the ordinary ranges and
    // needs a case of its own. The expected colours are those of threshold 0.
    DrawItem& clip = clipOverBlue(queue, false, std::numeric_limits<float>::quiet_NaN());
    addRect(*clip.stencil, Rect(16, 16, 32, 32), kWhite, halfOpaque());
    for (int frame = 0; frame < 2; ++frame) {
        const Image image = render(queue);
        EXPECT_TRUE(colorNear(atDesign(image, 24, 32), kGreen, 0));
        EXPECT_TRUE(colorNear(atDesign(image, 40, 32), kBlue, 0));
    }
    // Two frames were drawn with the same bad value, so a count of 1 shows that the message does
    // not repeat every frame.
    EXPECT_EQ(logs.count("alpha threshold"), 1u);
}

}  // namespace
