// Textures on the GPU: uploaded on first use, released at the next frame after they die, and
// never bound from a context that is gone.

#include "engine/render/picture_loader.h"
#include "engine/render/texture_cache.h"
#include "gl_fixture.h"
#include "tests/engine/node/picture_test_support.h"

namespace {

using engine::Image;
using engine::Rect;
using engine::RenderQueue;
using gltest::addRect;
using gltest::atDesign;
using gltest::colorNear;
using gltest::kGreen;
using gltest::kRed;
using gltest::kWhite;

class GlesTextureTest : public gltest::GlTest {};

Image drawWith(engine::Renderer& renderer, const std::shared_ptr<engine::Texture>& texture) {
    RenderQueue queue;
    addRect(queue, Rect(0, 0, 64, 64), kWhite, texture);
    return renderer.renderToImage(queue, {64, 64}, {64, 64}).value_or(Image{});
}

TEST_F(GlesTextureTest, UploadsOnFirstDrawOnly) {
    auto texture = gltest::solidTexture(kGreen);
    EXPECT_EQ(texture->gpuHandle, 0u);
    EXPECT_EQ(renderer().textures().liveCount(), 0u);
    drawWith(context(), texture);
    const std::uint32_t handle = texture->gpuHandle;
    EXPECT_NE(handle, 0u);
    drawWith(context(), texture);
    EXPECT_EQ(texture->gpuHandle, handle);
    EXPECT_EQ(renderer().textures().liveCount(), 1u);
}

TEST_F(GlesTextureTest, KnowsWhichPicturesAreOpaqueOnceUploaded) {
    // An opaque picture draws without blending; one pixel that is not wholly opaque blends.
    const auto opaque = gltest::solidTexture(kGreen);
    const auto holed = gltest::paintedTexture(4, 4, [](int x, int y) {
        return x == 3 && y == 3 ? engine::Color4B{0, 255, 0, 254} : kGreen;
    });
    EXPECT_FALSE(renderer().textures().isOpaque(*opaque)) << "not uploaded yet";
    const Image drawnOpaque = drawWith(context(), opaque);
    drawWith(context(), holed);
    EXPECT_TRUE(renderer().textures().isOpaque(*opaque));
    EXPECT_FALSE(renderer().textures().isOpaque(*holed));
    EXPECT_TRUE(colorNear(atDesign(drawnOpaque, 32, 32), kGreen, 0));
}

TEST_F(GlesTextureTest, DeadTextureIsReleasedAtTheNextFrame) {
    auto texture = gltest::solidTexture(kGreen);
    drawWith(context(), texture);
    ASSERT_EQ(renderer().textures().liveCount(), 1u);
    texture.reset();  // no GL call may happen here: the context might not be current
    EXPECT_EQ(renderer().textures().pendingReleaseCount(), 1u);
    EXPECT_EQ(renderer().textures().liveCount(), 1u);
    context().drawFrame(RenderQueue{}, {64, 64}, {320, 180});
    EXPECT_EQ(renderer().textures().pendingReleaseCount(), 0u);
    EXPECT_EQ(renderer().textures().liveCount(), 0u);

    // the freed slot serves a new texture, which shows its own colour
    auto next = gltest::solidTexture(kRed);
    EXPECT_TRUE(colorNear(atDesign(drawWith(context(), next), 32, 32), kRed, 0));
    EXPECT_EQ(renderer().textures().liveCount(), 1u);
}

TEST_F(GlesTextureTest, TextureOutlivingItsContextIsUploadedAgainByTheNext) {
    auto texture = gltest::solidTexture(kGreen);
    drawWith(context(), texture);
    ASSERT_NE(texture->gpuHandle, 0u);
    context_.reset();
    EXPECT_EQ(texture->gpuHandle, 0u) << "a handle into a destroyed context must not survive";

    context_ = engine::HeadlessContext::create({64, 64});
    ASSERT_NE(context_, nullptr);
    // A texture made in the new context first could take the old GL name; the kept texture
    // must still show its own colour.
    auto other = gltest::solidTexture(kRed);
    drawWith(context(), other);
    EXPECT_TRUE(colorNear(atDesign(drawWith(context(), texture), 32, 32), kGreen, 0));
}

TEST_F(GlesTextureTest, TwoContextsDrawTheSameTextureEachWithItsOwnCopy) {
    auto second = engine::HeadlessContext::create({64, 64});
    ASSERT_NE(second, nullptr);
    auto green = gltest::solidTexture(kGreen);
    auto red = gltest::solidTexture(kRed);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(colorNear(atDesign(drawWith(context(), green), 32, 32), kGreen, 0));
        EXPECT_TRUE(colorNear(atDesign(drawWith(*second, red), 32, 32), kRed, 0));
        EXPECT_TRUE(colorNear(atDesign(drawWith(*second, green), 32, 32), kGreen, 0));
        EXPECT_TRUE(colorNear(atDesign(drawWith(context(), red), 32, 32), kRed, 0));
    }
    // textures dying while both live are routed to the context that holds their handle
    green.reset();
    red.reset();
    second->drawFrame(RenderQueue{}, {64, 64}, {64, 64});
    context().drawFrame(RenderQueue{}, {64, 64}, {320, 180});
    EXPECT_EQ(second->renderer().textures().pendingReleaseCount(), 0u);
    EXPECT_EQ(renderer().textures().pendingReleaseCount(), 0u);
}

// A picture from a file: premultiplied on a worker, uploaded as it arrives, then held only by the
// GPU; a second context decodes it again from the file rather than going without.
TEST_F(GlesTextureTest, AFilePictureKeepsNoPixelsOnceUploadedAndDrawsInEveryContext) {
    engine::testing::PictureFolder pictures;
    pictures.add("half.png", 4, 4, {255, 0, 0, 128});
    auto texture = engine::TextureCache::instance().load("half.png");
    ASSERT_NE(texture, nullptr);
    engine::PictureLoader::instance().finishAll(
        [this](const auto& arrived) { context().uploadTexture(arrived); });
    EXPECT_NE(texture->gpuHandle, 0u) << "uploaded before anything showed it";
    EXPECT_EQ(texture->pixelState(), engine::Texture::Pixels::released);
    EXPECT_FALSE(texture->getImage().valid()) << "no CPU copy after the upload";
    RenderQueue queue;
    addRect(queue, Rect(0, 0, 64, 64), kWhite, texture);
    // Half-transparent red over the cleared (transparent) picture reads back as straight red.
    EXPECT_TRUE(colorNear(atDesign(render(queue), 32, 32), {255, 0, 0, 128}, 3));

    auto second = engine::HeadlessContext::create({64, 64});
    ASSERT_NE(second, nullptr);
    RenderQueue again;
    addRect(again, Rect(0, 0, 64, 64), kWhite, texture);
    (void)second->renderToImage(again, {64, 64}, {64, 64});  // asks for the pixels again
    engine::PictureLoader::instance().finishAll(
        [&](const auto& arrived) { second->uploadTexture(arrived); });
    const Image drawn = second->renderToImage(again, {64, 64}, {64, 64}).value_or(Image{});
    EXPECT_TRUE(colorNear(atDesign(drawn, 32, 32), {255, 0, 0, 128}, 3));
}

}  // namespace
