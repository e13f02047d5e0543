/*
 * Checks that entering a scene waits for its files. The fixture installs callbacks that answer
 * from line_, so a test plays the download by changing ready and progress between frames, then
 * looks at the running scene and at built_. An arrived level is entered directly; otherwise a
 * waiting screen shows the progress until the level is ready. The last test checks the range of
 * the reported progress without the fixture.
 */
#include "services/resource_wait.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/node/node_search.h"
#include "engine/storage/resource_arrival.h"
#include "services/enter_scene.h"
#include "tests/game/scene_test.h"

namespace {

constexpr const char* kLevelFile = "Scene/BirthdayParty.csb";

/// A level on its way: what the browser would report of its package.
struct Line {
    bool ready = false;
    float progress = 0;
    // Files the code under test asked to have sooner, in the order of asking; stays empty when the
    // level was there from the start.
    std::vector<std::string> hurried;
};

class ResourceWaitTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The callbacks capture this and are held outside the fixture, so TearDown has to replace
        // them before the fixture is destroyed.
        engine::setResourceArrival({
            [this](std::string_view) { return line_.ready; },
            [this](std::string_view) { return line_.progress; },
            [this](std::string_view file) { line_.hurried.emplace_back(file); },
        });
        // A plain scene is running first, so that there is something to leave when the level is
        // asked for.
        runScene(engine::Scene::create());
        frames(1);
    }
    void TearDown() override {
        engine::setResourceArrival({});
        SceneTest::TearDown();
    }

    /// Asks for the level the way the hub does; the level is a plain scene with a child named
    /// "level", counted when built.
    bool askForLevel() {
        // The result is true both when the level is entered at once and when the waiting screen
        // comes first; built_ tells the two apart.
        return enterSceneWhenLoaded(
            [this] {
                ++built_;
                auto scene = engine::Scene::create();
                auto child = engine::Node::create();
                child->setName("level");
                scene->addChild(child);
                return scene;
            },
            SceneEntry::direct, kLevelFile, "a test");
    }
    // The bar shows the share as the horizontal scale of its fill. A missing fill gives -1, which
    // no share from 0 to 1 equals.
    float fillShare() const {
        engine::Node* fill = need("bar/fill");
        return fill ? fill->getScaleX() : -1;
    }

    Line line_;
    int built_ = 0;
};

TEST_F(ResourceWaitTest, AnArrivedLevelIsEnteredAtOnce) {
    line_.ready = true;
    EXPECT_TRUE(askForLevel());
    frames(1);
    EXPECT_EQ(built_, 1);
    EXPECT_NE(engine::findByNameChain(*director().getRunningScene(), "level"), nullptr);
    EXPECT_TRUE(line_.hurried.empty());
}

TEST_F(ResourceWaitTest, ALevelOnItsWayIsWaitedForWithAFillingBarThenEnteredOnce) {
    EXPECT_TRUE(askForLevel());
    frames(1);
    EXPECT_EQ(shownClass(), "ResourceWait");
    EXPECT_EQ(built_, 0) << "nothing is built from files that are not there";
    EXPECT_EQ(line_.hurried, std::vector<std::string>{kLevelFile});
    EXPECT_FLOAT_EQ(fillShare(), 0.f);
    EXPECT_EQ(pictureOf("sky"), ResourceWait::kSky);
    EXPECT_EQ(pictureOf("bar"), ResourceWait::kBarFrame);
    EXPECT_EQ(pictureOf("bar/fill"), ResourceWait::kBarFill);
    EXPECT_EQ(pictureOf("cake"), ResourceWait::kCake);

    line_.progress = 0.4f;
    frames(1);
    EXPECT_FLOAT_EQ(fillShare(), 0.4f);
    const float cakeBefore = need("cake")->getPositionY();
    frames(12);
    EXPECT_NE(need("cake")->getPositionY(), cakeBefore) << "the waiting screen never stands still";
    EXPECT_EQ(shownClass(), "ResourceWait");

    line_.ready = true;
    frames(2);
    EXPECT_EQ(built_, 1);
    EXPECT_NE(engine::findByNameChain(*director().getRunningScene(), "level"), nullptr);
    // Many more frames after the entry show that the builder isn't run a second time.
    frames(30);
    EXPECT_EQ(built_, 1);
}

TEST(ResourceArrival, SharesAreKeptBetweenNothingAndAll) {
    struct Case {
        float reported;
        float shown;
    };
    // NaN has its own case because comparisons with it are false, so a plain clamp may let it
    // through; it has to come out as 0.
    const Case cases[] = {
        {0.25f, 0.25f}, {-3.f, 0.f}, {7.f, 1.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        engine::setResourceArrival({[](std::string_view) { return false; },
                                    [c](std::string_view) { return c.reported; },
                                    {}});
        EXPECT_FLOAT_EQ(engine::sceneResourcesProgress(kLevelFile), c.shown);
    }
    // Besides being a case of its own, this removes the callbacks set in the loop, which no
    // TearDown would do for a plain TEST.
    engine::setResourceArrival({});
    EXPECT_TRUE(engine::sceneResourcesReady(kLevelFile)) << "with nothing set, everything is there";
    EXPECT_FLOAT_EQ(engine::sceneResourcesProgress(kLevelFile), 1.f);
}

}  // namespace
