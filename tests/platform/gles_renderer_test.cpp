// The GLES renderer, checked by the pixels it draws into off-screen pictures.

#include "platform/gles/gles_renderer.h"

#include <cmath>
#include <functional>
#include <limits>

#include "gl_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::DrawItem;
using engine::Image;
using engine::Rect;
using engine::RenderQueue;
using engine::Size;
using gltest::addRect;
using gltest::atDesign;
using gltest::colorNear;
using gltest::kBlue;
using gltest::kClear;
using gltest::kGreen;
using gltest::kRed;
using gltest::kWhite;

// The base fixture gives each test a context of its own, so textures and counters do not carry
// over between tests.
class GlesRendererTest : public gltest::GlTest {};

// --- colour --------------------------------------------------------------------------------

TEST_F(GlesRendererTest, QuadShowsTextureTimesTint) {
    struct Case {
        const char* name;
        bool textured;
        Color4B texel;
        Color4B tint;
        Color4B expected;
    };
    // Expected channels are texel times tint over 255. For the grey case 200 * 180 / 255 = 141.2,
    // 100 gives 70.6 and 50 gives 35.3, hence 141, 71 and 35.
    const Case cases[] = {
        {"plain colour", false, {}, {10, 200, 30, 255}, {10, 200, 30, 255}},
        {"white picture tinted", true, kWhite, {0, 128, 255, 255}, {0, 128, 255, 255}},
        {"coloured picture untinted", true, {200, 100, 50, 255}, kWhite, {200, 100, 50, 255}},
        {"coloured picture tinted",
         true,
         {200, 100, 50, 255},
         {128, 255, 0, 255},
         {100, 100, 0, 255}},
        {"locked-item grey", true, {200, 100, 50, 255}, {180, 180, 180, 255}, {141, 71, 35, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderQueue queue;
        addRect(queue, Rect(8, 8, 48, 48), c.tint,
                c.textured ? gltest::solidTexture(c.texel) : nullptr);
        const Image image = render(queue);
        EXPECT_TRUE(colorNear(atDesign(image, 32, 32), c.expected));
        // The quad starts at 8, so point (2, 2) is untouched; tolerance 0 demands exactly the
        // cleared value.
        EXPECT_TRUE(colorNear(atDesign(image, 2, 2), kClear, 0)) << "outside the quad";
    }
}

TEST_F(GlesRendererTest, OpacityBlendsWithWhatIsBehind) {
    struct Case {
        std::uint8_t pictureAlpha;
        std::uint8_t opacity;
        float coverage;
    };
    // Coverage is the picture's alpha times the quad's opacity, each over 255. With 128 and 128 it
    // is about 0.252, so green and blue fall to 255 * 0.748, rounded to 191.
    const Case cases[] = {{255, 0, 0.f},           {255, 64, 64 / 255.f},
                          {255, 128, 128 / 255.f}, {255, 255, 1.f},
                          {128, 255, 128 / 255.f}, {128, 128, 128 / 255.f * 128 / 255.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "picture alpha " << int(c.pictureAlpha) << ", opacity " << int(c.opacity));
        RenderQueue queue;
        // The opaque white base makes the expected alpha 255 in all cases, however thin the red on
        // top is.
        addRect(queue, Rect(0, 0, 64, 64), kWhite);
        addRect(queue, Rect(8, 8, 48, 48), {255, 255, 255, c.opacity},
                gltest::solidTexture({255, 0, 0, c.pictureAlpha}));
        const Image image = render(queue);
        // red over white: red stays 255, green and blue fall with the coverage
        const auto rest = static_cast<std::uint8_t>(std::lround(255 * (1 - c.coverage)));
        EXPECT_TRUE(colorNear(atDesign(image, 32, 32), {255, rest, rest, 255}));
    }
}

TEST_F(GlesRendererTest, AdditiveBlendAddsLight) {
    struct Case {
        std::uint8_t opacity;
        Color4B expected;
    };
    // The source is scaled by its alpha and added, and what is behind is not dimmed: opacity 128
    // adds 128 green and red stays at 255, where a normal blend would halve it.
    for (const Case& c : {Case{255, {255, 255, 0, 255}}, Case{128, {255, 128, 0, 255}},
                          Case{0, {255, 0, 0, 255}}}) {
        SCOPED_TRACE(int(c.opacity));
        RenderQueue queue;
        addRect(queue, Rect(0, 0, 64, 64), kRed);
        addRect(queue, Rect(0, 0, 64, 64), {0, 255, 0, c.opacity}, nullptr, BlendMode::Additive);
        EXPECT_TRUE(colorNear(atDesign(render(queue), 32, 32), c.expected));
    }
}

TEST_F(GlesRendererTest, PictureKeepsStraightColourOfSemiTransparentPixels) {
    // A card drawn alone on nothing: its soft edges must keep their hue, not turn dark.
    RenderQueue queue;
    addRect(queue, Rect(0, 0, 64, 64), {255, 0, 0, 128});
    // The second quad covers only the left half, so x = 48 shows one layer and x = 16 shows two.
    addRect(queue, Rect(0, 0, 32, 64), {40, 80, 200, 64});
    const Image image = render(queue);
    // Red has to come back as 255 with alpha 128. A premultiplied result would read 128 and look
    // dark when drawn again.
    EXPECT_TRUE(colorNear(atDesign(image, 48, 32), {255, 0, 0, 128}));
    // blue at 1/4 over red at 1/2: alpha 0.625; colour (0.25 blue + 0.375 red) / 0.625
    const float a = 64 / 255.f, b = 128 / 255.f * (1 - a), out = a + b;
    // Worked out, this is about (169, 32, 80) with alpha 160. The tolerance is wider than
    // elsewhere because dividing by alpha enlarges the rounding error of the 8-bit target.
    EXPECT_TRUE(colorNear(atDesign(image, 16, 32),
                          {static_cast<std::uint8_t>(std::lround((40 * a + 255 * b) / out)),
                           static_cast<std::uint8_t>(std::lround(80 * a / out)),
                           static_cast<std::uint8_t>(std::lround(200 * a / out)),
                           static_cast<std::uint8_t>(std::lround(out * 255))},
                          3));
}

TEST_F(GlesRendererTest, HigherGlobalZDrawsInFront) {
    struct Case {
        float firstZ, secondZ;
        Color4B expected;  // first quad red, second blue, both over the same area
    };
    // Drawing in the order added would show blue in all cases, so the red ones prove that z
    // decides. With equal z the quad added later must stay in front, which needs a sort that keeps
    // the order of equals.
    for (const Case& c : {Case{5, 1, kRed}, Case{1, 5, kBlue}, Case{2, 2, kBlue},
                          Case{-1, 0, kBlue}, Case{0, -3, kRed}}) {
        SCOPED_TRACE(testing::Message() << c.firstZ << " then " << c.secondZ);
        RenderQueue queue;
        addRect(queue, Rect(8, 8, 48, 48), kRed, nullptr, BlendMode::Normal, c.firstZ);
        addRect(queue, Rect(8, 8, 48, 48), kBlue, nullptr, BlendMode::Normal, c.secondZ);
        // Sorting is a separate step between filling the queue and rendering it.
        queue.sort();
        EXPECT_TRUE(colorNear(atDesign(render(queue), 32, 32), c.expected, 0));
    }
}

// --- pictures ------------------------------------------------------------------------------

TEST_F(GlesRendererTest, RenderToImageHasTheRequestedSize) {
    struct Case {
        Size asked;
        int width, height;
    };
    // Fractional sizes are cut, not rounded: 1516.8 x 853.2 gives 1516 x 853.
    for (const Case& c : {Case{{1920, 1080}, 1920, 1080}, Case{{1516.8f, 853.2f}, 1516, 853},
                          Case{{1, 1}, 1, 1}, Case{{7, 300}, 7, 300}}) {
        SCOPED_TRACE(testing::Message() << c.asked.width << " x " << c.asked.height);
        RenderQueue queue;
        addRect(queue, Rect(0, 0, 1920, 1080), kGreen);
        const std::optional<Image> image = context().renderToImage(queue, {1920, 1080}, c.asked);
        ASSERT_TRUE(image.has_value());
        EXPECT_TRUE(image->valid());
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // The last column and row must be fully covered, so the design has to stretch over the
        // whole cut size without leaving an empty edge.
        EXPECT_TRUE(colorNear(gltest::pixel(*image, c.width - 1, c.height - 1), kGreen, 0));
    }
}

TEST_F(GlesRendererTest, RenderToImageStretchesTheDesignWithRowsFromTheTop) {
    // Design 1920 x 1080 onto 192 x 108 pixels; the quad sits in the design's top-left quarter.
    RenderQueue queue;
    // At 10 design units a pixel this fills columns 0 to 95. Design y grows upwards, so 540 to
    // 1080 becomes rows 0 to 53 from the top. The points probed below lie just inside and outside
    // these limits or near the picture's corners.
    addRect(queue, Rect(0, 540, 960, 540), kRed);
    const std::optional<Image> image = context().renderToImage(queue, {1920, 1080}, {192, 108});
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(colorNear(gltest::pixel(*image, 10, 10), kRed, 0)) << "top-left";
    EXPECT_TRUE(colorNear(gltest::pixel(*image, 94, 52), kRed, 0)) << "just inside the corner";
    EXPECT_TRUE(colorNear(gltest::pixel(*image, 10, 97), kClear, 0)) << "bottom-left";
    EXPECT_TRUE(colorNear(gltest::pixel(*image, 97, 10), kClear, 0)) << "top-right";
}

TEST_F(GlesRendererTest, RenderToImageRefusesUnusableSizes) {
    GLint maxSize = 0;
    // The limit differs between drivers, so it is asked for rather than assumed. The query needs a
    // current GL context.
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    const float tooLarge = static_cast<float>(maxSize + 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Size design, pixels;
    };
    // Each case spoils one value and leaves the others usable, so no case can pass because of
    // another fault. A height of 0.5 is positive but is cut to 0 pixels; NaN and infinity have no
    // integer value, so they must be caught before the conversion.
    for (const Case& c :
         {Case{{64, 64}, {0, 10}}, Case{{64, 64}, {-5, 10}}, Case{{64, 64}, {nan, 10}},
          Case{{64, 64}, {10, inf}}, Case{{64, 64}, {1e9f, 10}}, Case{{64, 64}, {10, 0.5f}},
          Case{{0, 64}, {10, 10}}, Case{{64, nan}, {10, 10}}, Case{{64, 64}, {tooLarge, 8}}}) {
        SCOPED_TRACE(testing::Message()
                     << "design " << c.design.width << " x " << c.design.height << ", pixels "
                     << c.pixels.width << " x " << c.pixels.height);
        // A new capture for each case: every refusal has to log its own line, unlike drawFrame,
        // which reports repeated bad frames once.
        testing_support::LogCapture logs;
        RenderQueue queue;
        addRect(queue, Rect(0, 0, 64, 64), kRed);
        EXPECT_FALSE(context().renderToImage(queue, c.design, c.pixels).has_value());
        EXPECT_EQ(logs.lines().size(), 1u);
    }
    // and the renderer still works afterwards
    RenderQueue queue;
    addRect(queue, Rect(0, 0, 64, 64), kRed);
    EXPECT_TRUE(colorNear(atDesign(render(queue), 5, 5), kRed, 0));
}

TEST_F(GlesRendererTest, RenderingOneNodeBringsNothingElse) {
    // The screen holds a full frame; a picture of a single node shows that node on nothing,
    // and the screen's frame is left as it was.
    RenderQueue scene;
    addRect(scene, Rect(0, 0, 320, 180), kRed);
    // The order matters: the screen is drawn first, the picture is rendered next and the screen is
    // read last, so anything the picture leaked onto the screen would show.
    context().drawFrame(scene, {320, 180}, {320, 180});

    RenderQueue node;
    addRect(node, Rect(16, 16, 16, 16), kBlue);
    const Image picture = render(node);
    EXPECT_TRUE(colorNear(atDesign(picture, 24, 24), kBlue, 0));
    EXPECT_TRUE(colorNear(atDesign(picture, 50, 50), kClear, 0));
    EXPECT_TRUE(colorNear(atDesign(picture, 2, 2), kClear, 0));

    // Reading back also shows that rendering a picture does not leave its own target in place of
    // the screen.
    const std::optional<Image> frame = context().readFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(colorNear(gltest::pixel(*frame, 160, 90), kRed, 0));
}

// --- batching ------------------------------------------------------------------------------

RenderQueue manyQuads(int n, const std::shared_ptr<engine::Texture>& texture) {
    RenderQueue queue;
    for (int i = 0; i < n; ++i) {
        // A distinct z for every quad keeps them in separate items: the renderer, not the queue,
        // has to batch them.
        const float x = static_cast<float>(i % 60);
        // Positions repeat after 3600 quads. The largest offset is 59, so a 4-unit quad ends at 63
        // and stays inside the 64-pixel target.
        const float y = static_cast<float>((i / 60) % 60);
        addRect(queue, Rect(x, y, 4, 4), kWhite, texture, BlendMode::Normal, static_cast<float>(i));
    }
    queue.sort();
    return queue;
}

TEST_F(GlesRendererTest, DrawCallsDoNotGrowWithTheNumberOfQuads) {
    const auto texture = gltest::solidTexture(kGreen);
    // 50,000 quads have 200,000 vertices, more than 16-bit indices can address, so a single call
    // depends on the fixture's renderer using wider indices.
    for (int n : {1, 1000, 10000, 50000}) {
        SCOPED_TRACE(n);
        const Image image = render(manyQuads(n, texture));
        EXPECT_EQ(renderer().lastDrawCalls(), 1);
        EXPECT_EQ(renderer().lastQuads(), static_cast<std::size_t>(n));
        // The first quad covers 0 to 4 on both axes, so this pixel is green even with n = 1.
        EXPECT_TRUE(colorNear(atDesign(image, 1, 1), kGreen, 0));
    }
}

TEST_F(GlesRendererTest, BatchesBreakWhereTextureOrBlendChanges) {
    const auto a = gltest::solidTexture(kRed);
    const auto b = gltest::solidTexture(kBlue);
    struct Case {
        const char* name;
        std::vector<std::pair<std::shared_ptr<engine::Texture>, BlendMode>> quads;
        int drawCalls;
    };
    // A batch may join neighbours only. Alternating textures therefore cost 4 calls although the
    // quads do not overlap and could have been regrouped. A quad without a texture counts as a
    // different texture.
    const Case cases[] = {
        {"one texture",
         {{a, BlendMode::Normal}, {a, BlendMode::Normal}, {a, BlendMode::Normal}},
         1},
        {"alternating textures",
         {{a, BlendMode::Normal},
          {b, BlendMode::Normal},
          {a, BlendMode::Normal},
          {b, BlendMode::Normal}},
         4},
        {"grouped textures",
         {{a, BlendMode::Normal},
          {a, BlendMode::Normal},
          {b, BlendMode::Normal},
          {b, BlendMode::Normal}},
         2},
        {"blend change",
         {{a, BlendMode::Normal}, {a, BlendMode::Additive}, {a, BlendMode::Normal}},
         3},
        {"plain and textured",
         {{nullptr, BlendMode::Normal}, {a, BlendMode::Normal}, {nullptr, BlendMode::Normal}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderQueue queue;
        float z = 0;
        for (const auto& [texture, blend] : c.quads) {
            // z serves as draw order and as position: quad 2 gets z = 2 and x = 8. The distinct z
            // also keeps quads in separate items, so that joining them is left to the renderer.
            addRect(queue, Rect(z * 4, 0, 4, 4), kWhite, texture, blend, z);
            z += 1;
        }
        render(queue);
        EXPECT_EQ(renderer().lastDrawCalls(), c.drawCalls);
        EXPECT_EQ(renderer().lastQuads(), c.quads.size());
    }
}

TEST_F(GlesRendererTest, QuadsAndFillCountStencilShapesAndTilesToo) {
    // An outermost clip draws its shape once to mark the stencil and clears it afterwards; an
    // inverted one covers the whole target first. A nested clip draws its shape again to
    // unmark it. Tiles draw their content off-screen, then one quad a tile that is not shrunk
    // to nothing. The fill counts every pixel of all that, in screens: content under a clip
    // counts whole.
    struct Case {
        const char* name;
        std::function<void(RenderQueue&)> fill;
        int drawCalls;
        std::size_t quads;
        double screens;
    };
    // Builds a fill function for the table. The two content quads share texture and blend, so they
    // take one call together, while the shape takes another.
    auto clip = [](bool inverted) {
        return [inverted](RenderQueue& queue) {
            DrawItem& item = queue.addGroup(DrawItem::Kind::Clip, 0);
            item.inverted = inverted;
            addRect(*item.stencil, Rect(0, 0, 32, 32), kWhite);
            addRect(*item.content, Rect(0, 0, 64, 64), kGreen);
            addRect(*item.content, Rect(8, 8, 8, 8), kRed);
        };
    };
    // The inner shape and its content sit in the outer clip's content queue. The two shapes
    // overlap in a 16 x 16 corner, yet the green quad still counts as a full screen.
    auto nested = [](RenderQueue& queue) {
        DrawItem& outer = queue.addGroup(DrawItem::Kind::Clip, 0);
        outer.alphaThreshold = 1.f;
        addRect(*outer.stencil, Rect(0, 0, 32, 32), kWhite);
        DrawItem& inner = outer.content->addGroup(DrawItem::Kind::Clip, 0);
        addRect(*inner.stencil, Rect(16, 16, 32, 32), kWhite);
        addRect(*inner.content, Rect(0, 0, 64, 64), kGreen);
    };
    auto tiles = [](std::vector<float> scales) {
        // The scales are copied into the returned function because it runs after the argument is
        // gone.
        return [scales](RenderQueue& queue) {
            DrawItem& item = queue.addGroup(DrawItem::Kind::Tiles, 0);
            item.area = Rect(0, 0, 64, 64);
            item.columns = 2;
            item.rows = 2;
            item.tileScales = scales;
            addRect(*item.content, Rect(0, 0, 64, 64), kGreen);
        };
    };
    // One screen is 64 x 64 pixels, so a 32 x 32 shape is 0.25 and an 8 x 8 quad 1/64. Tiles half
    // gone: the content costs 1, the full tile 0.25, and the tile at scale 0.5 has a quarter of
    // that area, 0.0625, in total 1.3125. The two tiles at scale 0 add no quads.
    const Case cases[] = {
        {"clip", clip(false), 2, 1 + 2, 0.25 + 1 + 1 / 64.},
        {"inverted clip", clip(true), 3, 1 + 1 + 2, 1 + 0.25 + 1 + 1 / 64.},
        {"clip in a clip", nested, 2 + 1 + 1, 1 + 1 + 1 + 1, 0.25 + 0.25 + 1 + 0.25},
        {"tiles", tiles({1, 1, 1, 1}), 2, 1 + 4, 1 + 1},
        {"tiles half gone", tiles({0, 1, 0, 0.5f}), 2, 1 + 2, 1 + 0.25 + 0.25 / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderQueue queue;
        c.fill(queue);
        render(queue);
        EXPECT_EQ(renderer().lastDrawCalls(), c.drawCalls);
        EXPECT_EQ(renderer().lastQuads(), c.quads);
        // Fill is a sum of area ratios, hence a tolerance where the two counts above are exact.
        EXPECT_NEAR(renderer().lastFill(), c.screens, 1e-4);
    }
}

TEST_F(GlesRendererTest, WhatAnOpaquePictureOverTheWholeTargetHidesIsNotDrawn) {
    const auto opaque = gltest::solidTexture(kGreen);
    const auto seeThrough = gltest::solidTexture({0, 255, 0, 128});
    struct Case {
        const char* name;
        std::shared_ptr<engine::Texture> cover;
        Rect coverArea;
        std::uint8_t coverAlpha;
        std::size_t quads;
    };
    // Two quads lie under the cover and one over it. A cover that hides them leaves 1 + 1 quads,
    // otherwise all 4 are drawn. To hide, it needs opaque texels, full tint alpha and an area that
    // contains the whole target; the last three cases each break one of these.
    const Case cases[] = {
        {"opaque over all", opaque, Rect(0, 0, 64, 64), 255, 1 + 1},
        {"opaque, larger than the target", opaque, Rect(-8, -8, 80, 80), 255, 1 + 1},
        {"opaque but faded", opaque, Rect(0, 0, 64, 64), 200, 2 + 1 + 1},
        {"a see-through picture", seeThrough, Rect(0, 0, 64, 64), 255, 2 + 1 + 1},
        {"opaque over part", opaque, Rect(0, 0, 64, 32), 255, 2 + 1 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All quads keep the default z, so the order in which they are added decides what lies
        // under the cover.
        RenderQueue queue;
        addRect(queue, Rect(0, 0, 64, 64), kRed);
        addRect(queue, Rect(8, 8, 8, 8), kBlue);
        addRect(queue, c.coverArea, {255, 255, 255, c.coverAlpha}, c.cover);
        addRect(queue, Rect(40, 40, 8, 8), kBlue);  // over the cover: always drawn
        const Image image = render(queue);
        EXPECT_EQ(renderer().lastQuads(), c.quads);
        // The counter alone would not notice the wrong quad being dropped; this pixel belongs to
        // the one added after the cover.
        EXPECT_TRUE(colorNear(atDesign(image, 44, 44), kBlue, 0));
    }
}

TEST_F(GlesRendererTest, SixteenBitIndicesSplitLongBatchesAndDrawThemAll) {
    // A second renderer, made with false to limit it to 16-bit indices, so the split is tested
    // even where the GL offers wider ones.
    auto narrow = engine::GlesRenderer::create(false);
    ASSERT_NE(narrow, nullptr);
    // 65,536 addressable vertices at 4 a quad.
    EXPECT_EQ(narrow->maxQuadsPerDraw(), 16384u);
    // 20,000 quads: the last one, alone at the top-right, comes from the second call.
    RenderQueue queue;
    // The split falls at 16,384, leaving 3,616 quads for the second call.
    for (int i = 0; i < 19999; ++i) addRect(queue, Rect(0, 0, 8, 8), kWhite);
    addRect(queue, Rect(56, 56, 8, 8), kWhite);
    const std::optional<Image> image = narrow->renderToImage(queue, {64, 64}, {64, 64});
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(narrow->lastDrawCalls(), 2);
    EXPECT_EQ(narrow->lastQuads(), 20000u);
    EXPECT_TRUE(colorNear(atDesign(*image, 60, 60), kWhite, 0));
    EXPECT_TRUE(colorNear(atDesign(*image, 4, 4), kWhite, 0));
    // An index pointing at the wrong vertices in the second call could stretch a quad across the
    // middle, which has to stay empty.
    EXPECT_TRUE(colorNear(atDesign(*image, 30, 30), kClear, 0));
}

// --- bad input -----------------------------------------------------------------------------

TEST_F(GlesRendererTest, UnusablePictureIsSkippedWithOneLogLine) {
    struct Case {
        const char* name;
        engine::Image image;
    };
    engine::Image ragged;  // claims 4 x 4 but holds one pixel
    ragged.width = 4;
    ragged.height = 4;
    ragged.rgba = {1, 2, 3, 4};
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    engine::Image huge;  // one row wider than the GL allows
    huge.width = maxSize + 1;
    huge.height = 1;
    // The buffer matches the claimed size at 4 bytes a pixel, so the width is the sole fault of
    // this picture.
    huge.rgba.assign(static_cast<std::size_t>(huge.width) * 4, 255);
    const Case cases[] = {{"empty", {}}, {"ragged", ragged}, {"wider than GL allows", huge}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture logs;
        // The same texture object is used for three frames. One log line in total means that the
        // failure is remembered and not reported anew each frame.
        auto broken = std::make_shared<engine::Texture>("broken.png", c.image);
        RenderQueue queue;
        addRect(queue, Rect(0, 0, 32, 64), kRed);
        addRect(queue, Rect(16, 16, 32, 32), kWhite, broken);
        addRect(queue, Rect(32, 0, 32, 64), kGreen);
        for (int frame = 0; frame < 3; ++frame) {
            const Image image = render(queue);
            // This point lies under both the red and the broken quad. Red shows that the broken
            // one left no trace, and the green point below shows that quads queued after it are
            // still drawn.
            EXPECT_TRUE(colorNear(atDesign(image, 20, 32), kRed, 0));
            EXPECT_TRUE(colorNear(atDesign(image, 40, 32), kGreen, 0));
        }
        EXPECT_EQ(logs.count("quads are not drawn"), 1u);
    }
}

TEST_F(GlesRendererTest, IncompleteQuadIsDroppedWithOneLogLine) {
    // The capture opens before the queue is filled, so the line is counted whether it is logged
    // while adding or while rendering.
    testing_support::LogCapture logs;
    engine::Vertex v[6];
    engine::makeQuad(engine::Affine::identity(), Rect(0, 0, 32, 32), Rect(0, 0, 1, 1), kRed, v);
    // makeQuad fills the first four vertices. The two left over copy the last corner, so they hold
    // valid values and only the count of 6 is wrong.
    v[4] = v[5] = v[3];
    RenderQueue queue;
    queue.addQuads(0, nullptr, BlendMode::Normal, v, 6);
    for (int frame = 0; frame < 2; ++frame) {
        // The complete quad in the first four vertices must survive; only the two extra vertices
        // are dropped.
        const Image image = render(queue);
        EXPECT_TRUE(colorNear(atDesign(image, 16, 16), kRed, 0));
    }
    EXPECT_EQ(logs.count("not a multiple of 4"), 1u);
}

TEST_F(GlesRendererTest, FrameWithUnusableSizeDrawsNothingAndLogsOnce) {
    testing_support::LogCapture logs;
    RenderQueue queue;
    addRect(queue, Rect(0, 0, 320, 180), kRed);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The faults differ: no design width, a NaN pixel width and a negative design height. They
    // still share one log line, so a window that stays unusable does not fill the log.
    renderer().drawFrame(queue, {0, 1080}, {320, 180});
    renderer().drawFrame(queue, {1920, 1080}, {nan, 180});
    renderer().drawFrame(queue, {1920, -1}, {320, 180});
    // The counter has to read 0 after a refused frame.
    EXPECT_EQ(renderer().lastDrawCalls(), 0);
    EXPECT_EQ(logs.count("frame not drawn"), 1u);
    const std::optional<Image> frame = context().readFrame();
    ASSERT_TRUE(frame.has_value());
    // Black at the centre shows that the red quad, which would have filled a valid frame, never
    // reached the screen.
    EXPECT_TRUE(colorNear(gltest::pixel(*frame, 160, 90), gltest::kBlack, 0));
}

}  // namespace
