// Photographs drawn by the GL renderer: what the saved file and the snapshot show.

#include <gtest/gtest.h>

#include <memory>

#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/node/color_layer.h"
#include "engine/node/scene.h"
#include "platform/egl/headless_context.h"
#include "services/photograph.h"
#include "services/progress_keys.h"
#include "tests/game/game_test.h"
#include "tests/platform/gl_fixture.h"

namespace {

using engine::Color4B;
using engine::ColorLayer;
using gltest::colorNear;
using gltest::kBlue;
using gltest::kClear;
using gltest::kGreen;
using gltest::kRed;

constexpr Color4B kYellow{255, 255, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

engine::Director* director() { return engine::Director::getInstance(); }

/// The director draws with the headless context into a 192 × 108 window over the 1920 × 1080
/// canvas; pictures are taken at their own size whatever the window's pixels.
class PhotographPicture : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!gltest::eglDisplayAvailable()) GTEST_SKIP() << "no EGL display on this machine";
        auto context = engine::HeadlessContext::create({192, 108});
        ASSERT_NE(context, nullptr);
        context_ = context.get();
        director()->setRenderer(std::move(context));
        auto view = std::make_shared<engine::View>("test", engine::Size(192, 108));
        view->setDesignResolutionSize({1920, 1080}, engine::ResolutionPolicy::ExactFit);
        director()->setOpenGLView(view);
        store().setInt(keys::reloadImageId, 1);
        store().setInt(keys::cardImageId, 1);
    }

    engine::Image savedPicture(PictureKind kind, int n) {
        return engine::Image::loadPng(pictureFullPath(kind, n)).value_or(engine::Image{});
    }

    engine::HeadlessContext* context_ = nullptr;  // owned by the director
};

std::shared_ptr<ColorLayer> layer(Color4B color, float x, float y, float w, float h) {
    auto l = ColorLayer::create(color, w, h);
    l->setPosition(x, y);
    return l;
}

TEST_F(PhotographPicture, TheDressUpPhotoIsUprightAndItsSnapshotNeedsNoFlip) {
    auto scene = engine::Scene::create();
    auto room = engine::Node::create();
    room->addChild(layer(kBlue, 0, 0, 1920, 540));
    room->addChild(layer(kRed, 0, 540, 1920, 540));
    scene->addChild(room);
    runScene(scene);
    frames(1);

    const photograph::Photo photo = photograph::take(photograph::kDressUpPhoto, room.get());
    ASSERT_EQ(photo.savedAs, 1);
    const engine::Image saved = savedPicture(PictureKind::reload, 1);
    ASSERT_EQ(saved.width, 1920);
    ASSERT_EQ(saved.height, 1080);
    EXPECT_TRUE(colorNear(gltest::pixel(saved, 960, 10), kRed)) << "the first row is the top";
    EXPECT_TRUE(colorNear(gltest::pixel(saved, 960, 1070), kBlue));

    // The snapshot that flies into the album shows the same picture the same way up.
    auto shown = engine::Scene::create();
    auto snapshot = photograph::snapshotSprite(*photo.image);
    ASSERT_NE(snapshot, nullptr);
    snapshot->setPosition(960, 540);
    shown->addChild(snapshot);
    runScene(shown);
    frames(1);
    const engine::Image screen = context_->readFrame().value_or(engine::Image{});
    EXPECT_TRUE(colorNear(gltest::pixel(screen, 96, 5), kRed));
    EXPECT_TRUE(colorNear(gltest::pixel(screen, 96, 100), kBlue));
}

TEST_F(PhotographPicture, TheCardPictureHoldsTheCardAloneWhereItLies) {
    auto scene = engine::Scene::create();
    auto desk = layer(kWhite, 50, 20, 1920, 1080);
    scene->addChild(desk);
    // The card spans 300 to 700 across and 200 to 500 up on the screen: yellow below, green above.
    auto card = engine::Node::create();
    card->setContentSize({400, 300});
    card->setPosition(250, 180);
    card->addChild(layer(kYellow, 0, 0, 400, 150));
    card->addChild(layer(kGreen, 0, 150, 400, 150));
    desk->addChild(card);
    desk->addChild(layer(kRed, 800, 300, 100, 100));  // a sticker on the desk, not on the card
    runScene(scene);
    frames(1);

    const photograph::Photo photo = photograph::take(photograph::kCardPicture, card.get());
    ASSERT_EQ(photo.savedAs, 1);
    const engine::Image saved = savedPicture(PictureKind::card, 1);
    ASSERT_EQ(saved.width, 1516);
    ASSERT_EQ(saved.height, 853);
    struct Probe {
        int x, y;  // design units
        Color4B color;
    };
    const Probe probes[] = {
        {500, 450, kGreen}, {500, 250, kYellow}, {305, 205, kYellow},
        {695, 495, kGreen}, {295, 350, kClear},  {705, 350, kClear},
        {500, 195, kClear}, {500, 505, kClear},  {870, 350, kClear},  // the sticker
        {100, 100, kClear},                                           // the desk
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(colorNear(gltest::atDesign(saved, p.x, p.y), p.color))
            << "at (" << p.x << ", " << p.y << ")";
    }
}

}  // namespace
