// Scenes built from nodes, drawn by the director through the GLES renderer in the headless
// context: what the player would see on the screen and in saved pictures.

#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/node/clipping_node.h"
#include "engine/node/color_layer.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "gl_fixture.h"

namespace {

using engine::Color4B;
using engine::ColorLayer;
using engine::Image;
using engine::Sprite;
using gltest::colorNear;
using gltest::kBlack;
using gltest::kBlue;
using gltest::kClear;
using gltest::kGreen;
using gltest::kRed;
using gltest::kWhite;

/// The director with a headless renderer and a 192 x 108 window over the 1920 x 1080 canvas:
/// one window pixel is ten design units.
class NodeRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gltest::eglDisplayAvailable()) GTEST_SKIP() << "no EGL display on this machine";
        director()->reset();
        auto context = engine::HeadlessContext::create({192, 108});
        ASSERT_NE(context, nullptr);
        context_ = context.get();
        director()->setRenderer(std::move(context));
        auto view = std::make_shared<engine::View>("test", engine::Size(192, 108));
        view->setDesignResolutionSize({1920, 1080}, engine::ResolutionPolicy::ExactFit);
        director()->setOpenGLView(view);
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
    }
    void TearDown() override {
        scene_.reset();
        director()->reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    /// Runs one frame and reads it back.
    Image frame() {
        director()->mainLoop();
        return context_->readFrame().value_or(Image{});
    }
    /// The frame pixel under a design point.
    static Color4B at(const Image& image, float x, float y) {
        return gltest::pixel(image, static_cast<int>(x / 10), static_cast<int>((1080 - y) / 10));
    }

    engine::HeadlessContext* context_ = nullptr;  // owned by the director
    std::shared_ptr<engine::Scene> scene_;
};

std::shared_ptr<Sprite> whiteSprite(float x, float y, int size = 200) {
    auto sprite = Sprite::createWithTexture(gltest::solidTexture(kWhite, size, size));
    sprite->setPosition(x, y);
    return sprite;
}

TEST_F(NodeRenderTest, SpriteShowsItsTintAndOpacity) {
    struct Case {
        engine::Color3B tint;
        std::uint8_t opacity;
        Color4B expected;  // over a black screen
    };
    const Case cases[] = {
        {{255, 255, 255}, 255, kWhite},     {{180, 180, 180}, 255, {180, 180, 180, 255}},
        {{255, 0, 0}, 255, kRed},           {{255, 255, 255}, 128, {128, 128, 128, 255}},
        {{0, 0, 255}, 64, {0, 0, 64, 255}}, {{255, 255, 255}, 0, kBlack},
    };
    auto sprite = whiteSprite(960, 540);
    scene_->addChild(sprite);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tint " << int(c.tint.r) << "," << int(c.tint.g) << ","
                                        << int(c.tint.b) << " opacity " << int(c.opacity));
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        const Image image = frame();
        EXPECT_TRUE(colorNear(at(image, 960, 540), c.expected));
        EXPECT_TRUE(colorNear(at(image, 700, 540), kBlack, 0)) << "beside the sprite";
    }
}

TEST_F(NodeRenderTest, OpacityCascadesFromTheParent) {
    auto parent = engine::Node::create();
    parent->setOpacity(128);
    auto sprite = whiteSprite(960, 540);
    sprite->setOpacity(128);
    parent->addChild(sprite);
    scene_->addChild(parent);
    EXPECT_TRUE(colorNear(at(frame(), 960, 540), {64, 64, 64, 255}));
}

TEST_F(NodeRenderTest, HigherGlobalZOrderDrawsInFrontWhateverTheTreeOrder) {
    auto red = ColorLayer::create(kRed, 400, 400);
    auto blue = ColorLayer::create(kBlue, 400, 400);
    red->setPosition(760, 340);
    blue->setPosition(760, 340);
    scene_->addChild(red);
    scene_->addChild(blue);  // later in the tree: in front at equal global z
    EXPECT_TRUE(colorNear(at(frame(), 960, 540), kBlue, 0));
    red->setGlobalZOrder(1);
    EXPECT_TRUE(colorNear(at(frame(), 960, 540), kRed, 0));
    blue->setGlobalZOrder(2);
    EXPECT_TRUE(colorNear(at(frame(), 960, 540), kBlue, 0));
}

TEST_F(NodeRenderTest, ClippedChildShowsOnlyInsideTheStencilsOpaquePixels) {
    // The stencil: a 400 x 400 picture, opaque on its left half, transparent on its right,
    // centred on (960, 540); the clipped child covers the whole screen in green.
    const auto stencilPicture = gltest::paintedTexture(40, 40, [](int x, int) {
        return x < 20 ? Color4B{255, 255, 255, 255} : Color4B{255, 255, 255, 0};
    });
    struct Case {
        bool inverted;
        float threshold;
        Color4B opaqueHalf, clearHalf, outside;
    };
    const Case cases[] = {
        {false, 0.f, kGreen, kBlack, kBlack},
        {true, 0.f, kBlack, kGreen, kGreen},
        {false, 1.f, kGreen, kGreen, kBlack},  // no alpha test: the whole rectangle counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.inverted ? "inverted" : "normal") << ", threshold " << c.threshold);
        scene_->removeAllChildren();
        auto stencil = Sprite::createWithTexture(stencilPicture);
        stencil->setScale(10);
        auto clipper = engine::ClippingNode::create(stencil);
        clipper->setPosition(960, 540);
        clipper->setInverted(c.inverted);
        clipper->setAlphaThreshold(c.threshold);
        auto child = ColorLayer::create(kGreen, 1920, 1080);
        child->setPosition(-960, -540);
        clipper->addChild(child);
        scene_->addChild(clipper);
        const Image image = frame();
        EXPECT_TRUE(colorNear(at(image, 860, 540), c.opaqueHalf, 0)) << "opaque half";
        EXPECT_TRUE(colorNear(at(image, 1060, 540), c.clearHalf, 0)) << "transparent half";
        EXPECT_TRUE(colorNear(at(image, 200, 200), c.outside, 0)) << "outside the stencil";
    }
}

TEST_F(NodeRenderTest, RenderingOneNodeBringsNothingElse) {
    // A red backdrop and a blue card; the card's picture shows the card alone, where it is in
    // the world, at 0.79 of the window.
    scene_->addChild(ColorLayer::create(kRed, 1920, 1080));
    auto card = ColorLayer::create(kBlue, 400, 200);
    card->setPosition(0, 0);
    auto holder = engine::Node::create();
    holder->setPosition(760, 430);
    holder->addChild(card);
    scene_->addChild(holder);
    frame();
    const std::optional<Image> picture = director()->renderNode(*card, {1516, 853});
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, 1516);
    ASSERT_EQ(picture->height, 853);
    const float k = 0.79f;  // picture pixels per design unit
    auto pictureAt = [&](float x, float y) {
        return gltest::pixel(*picture, static_cast<int>(x * k), static_cast<int>((1080 - y) * k));
    };
    EXPECT_TRUE(colorNear(pictureAt(960, 530), kBlue, 0)) << "the card";
    EXPECT_TRUE(colorNear(pictureAt(200, 200), kClear, 0)) << "no backdrop";
    EXPECT_TRUE(colorNear(pictureAt(1500, 900), kClear, 0)) << "no backdrop";
    // the screen still shows the whole scene
    EXPECT_TRUE(colorNear(at(context_->readFrame().value_or(Image{}), 200, 200), kRed, 0));
}

TEST_F(NodeRenderTest, CapturedSceneShownByASpriteLooksLikeTheScene) {
    // A photograph: the whole scene drawn into a picture, then shown full-screen by a sprite
    // (unflipped: pictures come back with rows from the top).
    auto top = ColorLayer::create(kRed, 1920, 540);
    top->setPosition(0, 540);
    auto corner = ColorLayer::create(kGreen, 300, 300);
    scene_->addChild(top);
    scene_->addChild(corner);
    const Image before = frame();
    const std::optional<Image> photo = director()->renderScene();
    ASSERT_TRUE(photo.has_value());
    EXPECT_EQ(photo->width, 1920);
    EXPECT_EQ(photo->height, 1080);

    scene_->removeAllChildren();
    auto shown =
        Sprite::createWithTexture(std::make_shared<engine::Texture>("photo", std::move(*photo)));
    shown->setPosition(960, 540);
    scene_->addChild(shown);
    const Image after = frame();
    for (auto [x, y] : {std::pair{100.f, 100.f}, std::pair{100.f, 900.f}, std::pair{1500.f, 200.f},
                        std::pair{1500.f, 1000.f}}) {
        EXPECT_TRUE(colorNear(at(after, x, y), at(before, x, y), 0)) << x << ", " << y;
    }
}

}  // namespace
