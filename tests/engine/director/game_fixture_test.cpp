/*
 * Runs the game fixture's own helpers against the live director, so that tests built on them can
 * rely on what they do. A test builds a small node tree, hands it to runScene, calls a helper, and
 * compares the outcome with what the director, a touch listener or the sound record reports. The
 * director is a singleton, so frame costs are measured as the difference between two readings of
 * its frame counter. The last two tests form a pair: one leaves a key behind and the other expects
 * not to find it.
 */
#include "tests/support/game_fixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/storage/files.h"

namespace {

using engine::Node;
using engine::Scene;

// The returned pointer gives the test its own hold on the node, so its address stays valid for
// comparing with what findNode returns.
std::shared_ptr<Node> named(Node& parent, const std::string& name) {
    auto n = Node::create();
    n->setName(name);
    parent.addChild(n);
    return n;
}

class GameFixtureTest : public GameFixture {};

// The tree holds two nodes named btnNode and two named returnBtn, so a path can match in more than
// one place and the table can show which match wins.
TEST_F(GameFixtureTest, FindFollowsTheRunnersPathRule) {
    auto scene = Scene::create();
    auto btnNode = named(*scene, "btnNode");
    auto firstReturn = named(*btnNode, "returnBtn");
    auto panel = named(*scene, "panel");
    auto innerBtnNode = named(*panel, "btnNode");
    auto ok = named(*innerBtnNode, "okBtn");
    auto secondReturn = named(*innerBtnNode, "returnBtn");
    runScene(scene);

    struct Case {
        const char* path;
        Node* expected;
    };
    // A path may start at a node below the scene, and a dead end does not stop the search:
    // btnNode/okBtn fails under the first btnNode and is found under panel's. Extra slashes are
    // ignored, while a path with no names in it finds nothing. okBtn/returnBtn fails because those
    // two are siblings, not parent and child.
    const Case cases[] = {
        {"returnBtn", firstReturn.get()},
        {"btnNode/returnBtn", firstReturn.get()},
        {"panel/btnNode/returnBtn", secondReturn.get()},
        {"btnNode/okBtn", ok.get()},
        {"/btnNode//okBtn/", ok.get()},
        {"panel", panel.get()},
        {"okBtn/returnBtn", nullptr},
        {"scene/panel", nullptr},
        {"missing", nullptr},
        {"", nullptr},
        {"///", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(findNode(c.path), c.expected) << c.path;
    EXPECT_EQ(find<Node>("btnNode/okBtn").get(), ok.get());
    EXPECT_FALSE(find<Scene>("btnNode/okBtn")) << "a node of another kind is not returned";
}

TEST_F(GameFixtureTest, FindLooksIntoTheIncomingSceneDuringATransition) {
    runScene(Scene::create());
    auto next = Scene::create();
    auto target = named(*next, "target");
    engine::Director::getInstance()->replaceScene(engine::TiledFadeTransition::create(0.5, next));
    // The replacement takes effect in the next frame, and one frame is far too short to finish a
    // fade of half a second.
    frames(1);
    ASSERT_TRUE(engine::Director::getInstance()->getRunningScene()->isTransition());
    EXPECT_EQ(shownScene(), next.get());
    EXPECT_EQ(findNode("target"), target.get());
}

TEST_F(GameFixtureTest, TouchHelpersDriveTheDispatcherFrameByFrame) {
    auto scene = Scene::create();
    std::vector<std::string> seen;
    auto listener = std::make_shared<engine::TouchListener>();
    listener->onBegan = [&](engine::Touch& t) {
        seen.push_back("down " + std::to_string(static_cast<int>(t.getLocation().x)));
        return true;
    };
    listener->onMoved = [&](engine::Touch& t) {
        seen.push_back("move " + std::to_string(static_cast<int>(t.getLocation().x)));
    };
    listener->onEnded = [&](engine::Touch& t) {
        seen.push_back("up " + std::to_string(static_cast<int>(t.getLocation().x)));
    };
    engine::Director::getInstance()->getTouchDispatcher().addListener(*scene, listener);
    runScene(scene);
    const auto start = engine::Director::getInstance()->getFrameCount();
    tap(100, 200);
    // A tap costs two frames, one for the press and one for the release.
    EXPECT_EQ(engine::Director::getInstance()->getFrameCount() - start, 2u);
    touchDown(2, 10, 10);
    touchMove(2, 20, 10);
    touchUp(2, 30, 10);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"down 100", "up 100", "down 10", "move 20", "up 30"}));
}

TEST_F(GameFixtureTest, TapNodeAimsAtTheCentreOfTheNodesBoxOnTheScreen) {
    auto scene = Scene::create();
    auto panel = named(*scene, "panel");
    panel->setPosition(100, 50);
    panel->setScale(2);
    auto target = named(*panel, "target");
    target->setContentSize({40, 20});
    target->setAnchorPoint({0.5f, 0.5f});
    target->setPosition(300, 400);
    std::vector<engine::Vec2> seen;
    auto listener = std::make_shared<engine::TouchListener>();
    listener->onBegan = [&](engine::Touch& t) {
        seen.push_back(t.getLocation());
        return true;
    };
    listener->onEnded = [&](engine::Touch& t) { seen.push_back(t.getLocation()); };
    engine::Director::getInstance()->getTouchDispatcher().addListener(*scene, listener);
    runScene(scene);

    // With the anchor at one half, the target's position is the centre of its box. Panel's scale
    // and offset then give 100 + 2 * 300 = 700 and 50 + 2 * 400 = 850.
    EXPECT_EQ(centreOf("panel/target"), engine::Vec2(700, 850));
    tapNode("panel/target");
    EXPECT_EQ(seen, (std::vector<engine::Vec2>{{700, 850}, {700, 850}}));

    seen.clear();
    // The macro expects the helper to report a failure with this text, and fails the test if none
    // is reported.
    EXPECT_NONFATAL_FAILURE(tapNode("panel/nothing"), "no node panel/nothing in the shown scene");
    // Hearing no touch at all is accepted too; what must not happen is a press landing on the
    // visible scene.
    for (const engine::Vec2& at : seen)
        EXPECT_LT(at.x, 0) << "a missing node is aimed off the screen";
}

TEST_F(GameFixtureTest, SecondsAreRoundedToWholeFrames) {
    runScene(Scene::create());
    struct Case {
        double seconds;
        std::uint64_t frames;
    };
    // The expected counts are seconds * 60 rounded to the nearest frame: 0.008 gives 0.48 and so
    // 0, 0.009 gives 0.54 and so 1. A negative time runs no frame.
    const Case cases[] = {{0.5, 30},  {1.0, 60},  {0.0, 0}, {0.008, 0},
                          {0.009, 1}, {2.6, 156}, {-1.0, 0}};
    for (const Case& c : cases) {
        const auto before = engine::Director::getInstance()->getFrameCount();
        seconds(c.seconds);
        EXPECT_EQ(engine::Director::getInstance()->getFrameCount() - before, c.frames) << c.seconds;
    }
}

TEST_F(GameFixtureTest, StoreAndSoundsBelongToThisTest) {
    EXPECT_FALSE(store().contains("leftover")) << "each test starts from an empty store";
    store().setInt("leftover", 7);
    const auto files = writableFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), engine::KeyValueStore::kFileName), files.end());
    EXPECT_EQ(engine::Files::instance().getWritablePath(), writableFolder());

    auto& audio = engine::Director::getInstance()->getAudioEngine();
    audio.playEffect("Music/Sound/sound_touch.m4a", false, 1, 0, 1);
    audio.stopAllEffects();
    const auto calls = sounds();
    // Must stop the test here on a wrong count, since the lines below index the list.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "effect");
    EXPECT_EQ(calls[0].path, "Music/Sound/sound_touch.m4a");
    EXPECT_EQ(calls[1].op, "stopEffects");
    EXPECT_TRUE(sounds().empty()) << "sounds() takes what it returns";
}

// Checks the key that the test before it writes. The folder is listed after the store was asked
// for a key, so a mere lookup must not create a file either.
TEST_F(GameFixtureTest, EveryTestGetsItsOwnEmptyFolder) {
    EXPECT_FALSE(store().contains("leftover"));
    EXPECT_TRUE(writableFiles().empty());
}

}  // namespace
