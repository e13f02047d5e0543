/*
 * Drives scene helpers frame by frame: timed covers, input pauses, delayed steps and scene
 * changes. The fixture leaves one scene running, and tests hang their timers on it or on a scene
 * of their own. Time passes at 60 frames a second, so the checks can fall on the last frame before
 * an effect ends and on the frame that ends it. Replacing a scene must also end the pause or step
 * that was timed on it.
 */
#include "services/scene_kit.h"

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "tests/game/game_test.h"

namespace {

engine::TouchDispatcher& dispatcher() {
    return engine::Director::getInstance()->getTouchDispatcher();
}

class SceneKit : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        first_ = engine::Scene::create();
        runScene(first_);
        frames(1);
    }
    std::shared_ptr<engine::Scene> first_;
};

TEST_F(SceneKit, ACoverIsUpForItsSecondsExactly) {
    auto cover = engine::Node::create();
    // Hidden to begin with, so that coverFor() has to show it.
    cover->setVisible(false);
    first_->addChild(cover);
    kit::coverFor(*first_, cover, 2.6);
    EXPECT_TRUE(cover->isVisible());
    // 2.6 seconds are 156 frames: the cover is still up after 155 and gone after one more.
    frames(155);
    EXPECT_TRUE(cover->isVisible());
    frames(1);
    EXPECT_FALSE(cover->isVisible());
}

TEST_F(SceneKit, AnInputPauseEndsOnTimeOrWithItsScene) {
    struct Case {
        const char* name;
        int replaceAfter;  // frames; 0: the scene stays
    };
    const Case cases[] = {{"scene stays", 0}, {"scene replaced early", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = engine::Scene::create();
        runScene(scene);
        frames(1);
        kit::pauseInputFor(*scene, 0.5);
        EXPECT_FALSE(dispatcher().isEnabled());
        if (c.replaceAfter) {
            // The pause lasts 30 frames, so after 10 it is still on, and what ends it next is the
            // replacement.
            frames(c.replaceAfter);
            EXPECT_FALSE(dispatcher().isEnabled());
            engine::Director::getInstance()->replaceScene(engine::Scene::create());
            frames(1);
            EXPECT_TRUE(dispatcher().isEnabled());
            // Long enough to pass the moment when the pause would have run out.
            frames(60);
            EXPECT_TRUE(dispatcher().isEnabled());
        } else {
            frames(29);
            EXPECT_FALSE(dispatcher().isEnabled());
            frames(1);
            EXPECT_TRUE(dispatcher().isEnabled());
        }
    }
}

TEST_F(SceneKit, EnteringNoSceneKeepsTheGameWhereItIs) {
    expectLogLine("the scene of Test/next.csb could not be built (asked for by the test)");
    logged().clear();
    EXPECT_FALSE(enterScene(nullptr, SceneEntry::tiledFade, "Test/next.csb", "the test"));
    EXPECT_FALSE(
        enterScene(engine::Scene::create(), SceneEntry::direct, "Test/next.csb", "the test"))
        << "a scene with nothing in it is not entered either";
    frames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), first_.get());
    // One line for the null scene and one for the empty one.
    EXPECT_EQ(logged().tagged("scene").size(), 2u);
}

TEST_F(SceneKit, EnteringASceneFadesForHalfASecond) {
    auto next = engine::Scene::create();
    // A child is needed, since an empty scene is refused.
    next->addChild(engine::Node::create());
    ASSERT_TRUE(enterScene(next, SceneEntry::tiledFade, "Test/next.csb", "the test"));
    frames(1);
    auto* fade =
        dynamic_cast<engine::TransitionScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->getTypeName(), "TiledFadeTransition");
    EXPECT_DOUBLE_EQ(fade->getDuration(), 0.5);
    // During the fade the transition is the running scene and holds the next one.
    EXPECT_EQ(fade->getInScene(), next.get());
    seconds(0.5);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), next.get());
}

TEST_F(SceneKit, ADelayedStepEndsWithItsScene) {
    int calls = 0;
    kit::afterSeconds(*first_, 1.0, [&calls] { ++calls; });
    frames(59);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    kit::afterSeconds(*first_, 1.0, [&calls] { ++calls; });
    // The second step is still waiting here. 120 frames are twice its delay, so it would have run
    // by then if it had outlived the scene.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frames(120);
    EXPECT_EQ(calls, 1);
}

}  // namespace
