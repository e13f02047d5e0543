/*
 * Tests the squeeze that leaves the top of the screen free once the host has sent its compression
 * notice. The notice clears the full-size flag and then calls the registered callback; the sizing
 * calls change nothing while the flag is set. Nodes and the running scene go through separate
 * variants: the node variant marks its work with tag 1000, while the scene variant leaves the tag
 * alone.
 */
#include "app/google_ad_screen_size.h"

#include <gtest/gtest.h>

#include "app/host_events.h"
#include "engine/director/director.h"
#include "tests/game/game_test.h"

namespace {

using engine::Vec2;

class ScreenFitting : public GameTest {
protected:
    // The base set-up comes first, as the scene is created and run in the environment it prepares.
    void SetUp() override {
        GameTest::SetUp();
        scene_ = engine::Scene::create();
        runScene(scene_);
    }
    // With the anchor at (0, 0) and positions not relative to it, the shrinking happens towards
    // the bottom edge, and the freed strip is at the top.
    static void expectSqueezed(const engine::Node& node) {
        EXPECT_FALSE(node.isPositionRelativeToAnchor());
        EXPECT_EQ(node.getAnchorPoint(), (Vec2{0, 0}));
        EXPECT_FLOAT_EQ(node.getScaleY(), 0.89f);
        EXPECT_FLOAT_EQ(node.getScaleX(), 1.f) << "the width is kept";
    }
    static void expectUntouched(const engine::Node& node, Vec2 anchor) {
        EXPECT_TRUE(node.isPositionRelativeToAnchor());
        EXPECT_EQ(node.getAnchorPoint(), anchor);
        EXPECT_FLOAT_EQ(node.getScaleY(), 1.f);
    }
    GoogleADScreenSize& fitting() { return *GoogleADScreenSize::getInstance(); }

    std::shared_ptr<engine::Scene> scene_;
};

TEST_F(ScreenFitting, TheNoticeBeforeAnyOtherUseCreatesItCompressed) {
    // Sent before fitting() is first called, so the notice itself has to create the instance and
    // the flag must already be down when it is read.
    onHostCompressionNotice();
    EXPECT_FALSE(fitting().isFullSize());
    fitting().setScreenSize();
    expectSqueezed(*scene_);
    // The top 11 % of the screen shows nothing of the scene.
    const engine::Rect box = scene_->worldBoundingBox();
    EXPECT_FLOAT_EQ(box.minY(), 0.f);
    // 1080 × 0.89 = 961.2, which leaves 118.8 units free above the scene.
    EXPECT_NEAR(box.maxY(), 1080 * 0.89f, 0.01f);
    EXPECT_FLOAT_EQ(box.size.width, 1920.f);
}

TEST_F(ScreenFitting, FullSizeUntilTheNoticeLeavesEverythingAlone) {
    auto node = engine::Node::create();
    node->setAnchorPoint({0.5f, 0.5f});
    scene_->addChild(node);
    EXPECT_TRUE(fitting().isFullSize());
    fitting().setScreenSize(node.get());
    fitting().setScreenSize();
    expectUntouched(*node, {0.5f, 0.5f});
    // -1 is the untagged value: a call at full size must not mark the node, or a later squeeze
    // would skip it.
    EXPECT_EQ(node->getTag(), -1);
    expectUntouched(*scene_, scene_->getAnchorPoint());
}

TEST_F(ScreenFitting, ANodeIsCompressedOnlyOnce) {
    onHostCompressionNotice();
    auto node = engine::Node::create();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 200);
    scene_->addChild(node);

    fitting().setScreenSize(node.get());
    expectSqueezed(*node);
    EXPECT_EQ(node->getTag(), 1000);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 200})) << "the position is now its lower-left corner";

    // The scene changes the node afterwards; a second call must not squeeze it again.
    node->setScaleY(0.5f);
    // Values a second squeeze would overwrite with 0.89 and (0, 0).
    node->setAnchorPoint({0.25f, 0.25f});
    fitting().setScreenSize(node.get());
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getAnchorPoint(), (Vec2{0.25f, 0.25f}));
    EXPECT_EQ(node->getTag(), 1000);
}

TEST_F(ScreenFitting, ANodeAlreadyTaggedIsTakenAsCompressed) {
    onHostCompressionNotice();
    auto node = engine::Node::create();
    // The tag alone decides: this node was never squeezed, yet the call passes it over. Code using
    // tag 1000 for something else would lose the squeeze.
    node->setTag(1000);
    scene_->addChild(node);
    fitting().setScreenSize(node.get());
    expectUntouched(*node, {0, 0});
}

TEST_F(ScreenFitting, TheSceneVariantHasNoGuardButChangesNothingTheSecondTime) {
    onHostCompressionNotice();
    fitting().setScreenSize();
    fitting().setScreenSize();
    expectSqueezed(*scene_);
    // Repeating is harmless because the scale is set to 0.89 and not multiplied; multiplying would
    // give 0.7921 after two calls.
    EXPECT_EQ(scene_->getTag(), -1);
}

TEST_F(ScreenFitting, TheNoticeCallsTheLatestCallbackEveryTime) {
    int first = 0;
    int second = 0;
    fitting().sceneScaleCallback([&] { ++first; });
    // Replaces the first callback instead of joining it, so the first count stays 0.
    fitting().sceneScaleCallback([&] {
        ++second;
        // The usual callback squeezes the running scene; the flag is already down by then.
        GoogleADScreenSize::getInstance()->setScreenSize();
    });
    onHostCompressionNotice();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    expectSqueezed(*scene_);
    onHostCompressionNotice();
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(fitting().isFullSize()) << "never back to full size";

    // Null removes the callback, and a further notice must then cope with having none to call.
    fitting().sceneScaleCallback(nullptr);
    onHostCompressionNotice();
    EXPECT_EQ(second, 2);
}

TEST_F(ScreenFitting, NoNodeAndNoSceneAreHarmless) {
    onHostCompressionNotice();
    fitting().setScreenSize(nullptr);
    // The reset leaves no running scene for the variant without an argument to find.
    engine::Director::getInstance()->reset();
    fitting().setScreenSize();
    EXPECT_FALSE(fitting().isFullSize());
}

}  // namespace
