// Pictures from files: sized from their headers at once, decoded on the workers, handed to their
// textures at the frame's safe point, and let go once no scene shows them.

#include "engine/render/picture_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/director/transition.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "tests/engine/node/picture_test_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/frame_loop_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/probes.h"

namespace engine {
namespace {

using testing::PictureFolder;
using testing_support::CapturingRenderer;
using testing_support::LogCapture;
using Pixels = Texture::Pixels;

/// Puts the loader back as every other test expects it, whatever a test changed.
class PictureLoaderTest : public testing_support::FrameLoopTest {
protected:
    // The loader is one instance shared by all tests, so leftover requests would upset the
    // pendingCount() checks here.
    void SetUp() override {
        FrameLoopTest::SetUp();
        loader().finishAll();  // what earlier tests asked for and left undelivered
    }
    // The pause and both switches live in the shared loader, not in the fixture, so a test that
    // changed one would pass it on to the next.
    void TearDown() override {
        loader().pauseWorkers(false);
        loader().finishAll();
        loader().setDecoding(true);
        loader().setFramesWait(true);
        FrameLoopTest::TearDown();
    }
    static PictureLoader& loader() { return PictureLoader::instance(); }

    // As a member it is destroyed only after TearDown(), so the files are still there while
    // leftover decodes are finished.
    PictureFolder pictures;
};

TEST_F(PictureLoaderTest, AFilePictureIsSizedAtOnceAndGetsItsPixelsPremultipliedLater) {
    pictures.add("half.png", 3, 2, {200, 100, 50, 128});
    // Holds the decoding back; otherwise a worker might finish before the pending state is
    // checked.
    loader().pauseWorkers(true);
    const auto texture = TextureCache::instance().load("half.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getWidth(), 3);
    EXPECT_EQ(texture->getHeight(), 2);
    EXPECT_EQ(texture->pixelState(), Pixels::pending);
    EXPECT_FALSE(texture->getImage().valid());
    EXPECT_EQ(loader().pendingCount(), 1u);

    // Has to complete the decoding even though the workers are still paused.
    loader().finishAll();
    EXPECT_EQ(loader().pendingCount(), 0u);
    ASSERT_EQ(texture->pixelState(), Pixels::ready);
    ASSERT_TRUE(texture->getImage().valid());
    EXPECT_TRUE(texture->isPremultiplied());
    const auto& rgba = texture->getImage().rgba;
    // Adding 127 before dividing rounds to the nearest value: 200 * 128 + 127 = 25727, and 25727 /
    // 255 gives 100. In the same way the green 100 becomes 50.
    EXPECT_EQ(rgba[0], (200 * 128 + 127) / 255);
    EXPECT_EQ(rgba[1], (100 * 128 + 127) / 255);
    EXPECT_EQ(rgba[3], 128);
    EXPECT_EQ(texture->alphaAt(2, 1), 128);

    texture->releasePixels();
    EXPECT_EQ(texture->pixelState(), Pixels::released);
    EXPECT_FALSE(texture->getImage().valid()) << "no copy is kept after the upload";
    EXPECT_EQ(texture->alphaAt(2, 1), 128) << "a hit test still reads the alpha, from a mask";
}

TEST_F(PictureLoaderTest, ADamagedBodyGivesAPictureOfItsHeaderSizeThatDrawsNothing) {
    pictures.add("good.png", 8, 4);
    std::string bytes = testing_support::readFile(pictures.full("good.png"));
    // The PNG signature and header chunk take 8 + 25 = 33 bytes, so the first 40 keep the size
    // readable while the pixel data is replaced by filler.
    bytes = bytes.substr(0, 40) + std::string(64, '\x5a');
    testing_support::writeFile(pictures.full("damaged.png"), bytes);

    const auto texture = TextureCache::instance().load("damaged.png");
    ASSERT_NE(texture, nullptr) << "taken on its header, like a good one";
    EXPECT_EQ(texture->getWidth(), 8);
    // Starts after load(), so the one line counted comes from the failed decoding.
    LogCapture logs;
    loader().finishAll();
    EXPECT_EQ(texture->pixelState(), Pixels::failed);
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(PictureLoaderTest, WithDecodingOffNothingIsDecodedAndNothingIsAwaited) {
    pictures.add("a.png", 4, 4);
    loader().setDecoding(false);
    const auto texture = TextureCache::instance().load("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getWidth(), 4);
    EXPECT_EQ(loader().pendingCount(), 0u);
    // Must return although the texture stays pending, since nothing was queued for it.
    loader().finishAll();
    EXPECT_EQ(texture->pixelState(), Pixels::pending);
    EXPECT_EQ(TextureCache::instance().decodedBytes(), 4u * 4u * 4u)
        << "the figure counts what the picture would take, decoded or not";
}

TEST_F(PictureLoaderTest, APictureDroppedBeforeItsDecodingIsForgotten) {
    pictures.add("a.png", 4, 4);
    loader().pauseWorkers(true);
    // The returned pointer dies with this statement, leaving the cache as the owner. That the
    // texture expires on clear() shows that a queued request does not keep it alive.
    std::weak_ptr<const Texture> weak = TextureCache::instance().load("a.png");
    TextureCache::instance().clear();
    EXPECT_TRUE(weak.expired());
    loader().finishAll();
    EXPECT_EQ(loader().pendingCount(), 0u);
}

TEST_F(PictureLoaderTest, AFrameThatWaitsDrawsTheNewScenesPicturesAlreadyDecoded) {
    pictures.add("a.png", 6, 6);
    director()->setRenderer(
        std::make_unique<CapturingRenderer>(std::make_shared<CapturingRenderer::Record>()));
    director()->runWithScene(Scene::create());
    auto next = Scene::create();
    auto sprite = Sprite::create("a.png");
    ASSERT_NE(sprite, nullptr);
    next->addChild(sprite);
    director()->replaceScene(next);
    // The fixture leaves frame waiting on, so this single frame has to finish the picture before
    // it ends.
    frames(1);
    EXPECT_EQ(sprite->getTexture()->pixelState(), Pixels::ready);
}

// A picture that fails to load is reported and left out, and the test carries on. The scene owns
// its sprites and they hold their textures, which is what keeps the pictures in use.
std::shared_ptr<Scene> sceneShowing(std::initializer_list<const char*> pictures) {
    auto scene = Scene::create();
    for (const char* picture : pictures) {
        auto sprite = Sprite::create(picture);
        EXPECT_NE(sprite, nullptr) << picture;
        if (sprite) scene->addChild(sprite);
    }
    return scene;
}

TEST_F(PictureLoaderTest, AfterASceneChangeOnlyThePicturesOfTheNewSceneAreHeld) {
    for (const char* name : {"old.png", "shared.png", "new.png"}) pictures.add(name, 2, 2);
    auto& cache = TextureCache::instance();
    // The scene is passed on without a local copy, so the test itself does not keep old.png in
    // use.
    director()->runWithScene(sceneShowing({"old.png", "shared.png"}));
    frames(1);
    EXPECT_EQ(cache.size(), 2u);

    // Ten frames in, the half-second fade is still running and needs both scenes; after forty it
    // is over and only the new scene counts. As shared.png is in both, it has to survive the
    // change.
    director()->replaceScene(
        TiledFadeTransition::create(0.5, sceneShowing({"new.png", "shared.png"})));
    frames(10);
    EXPECT_NE(cache.find("old.png"), nullptr) << "the fade still draws the old scene";
    frames(30);
    EXPECT_EQ(cache.find("old.png"), nullptr);
    EXPECT_NE(cache.find("shared.png"), nullptr);
    EXPECT_NE(cache.find("new.png"), nullptr);
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(PictureLoaderTest, WhereFramesDoNotWaitTheFadeHoldsAtItsMiddleUntilThePicturesAreIn) {
    pictures.add("slow.png", 16, 16);
    loader().setFramesWait(false);
    director()->runWithScene(Scene::create());
    frames(1);
    loader().pauseWorkers(true);
    auto next = sceneShowing({"slow.png"});
    auto fade = TiledFadeTransition::create(0.5, next);
    director()->replaceScene(fade);
    // More frames than the whole fade would need, so a progress of exactly 0.5 means it is being
    // held, not just passing through.
    frames(60);
    EXPECT_TRUE(director()->getRunningScene()->isTransition());
    EXPECT_FLOAT_EQ(fade->getProgress(), 0.5f);

    loader().pauseWorkers(false);
    // Frames must keep running because finished pixels are handed over during a frame, not by the
    // workers. The limit of 500 rounds, at least a second of sleeping, turns a stuck decoding into
    // a failed check instead of a hang.
    for (int i = 0; i < 500 && loader().pendingCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frames(1);
    }
    ASSERT_EQ(loader().pendingCount(), 0u);
    frames(16);
    EXPECT_EQ(director()->getRunningScene(), next.get()) << "the second half ran once they came";
}

}  // namespace
}  // namespace engine
