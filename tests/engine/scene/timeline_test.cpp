/*
 * Plays a small keyframed scene file frame by frame and checks how its nodes change and at which
 * step its events arrive. The fixture writes the box file and its two pictures into a private
 * folder and runs a scene; a test then adds a box, starts a timeline on it and advances the loop
 * by an exact number of frames. Events land in one list shared by the fixture and the tests. The
 * expected numbers are worked out from the keys and events in the timeline text, so changing a key
 * there means working them out again.
 */
#include "engine/scene/timeline.h"

#include <gtest/gtest.h>

#include "engine/director/director.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "engine/scene/scene_file.h"
#include "tests/engine/scene/scene_test_support.h"
#include "tests/support/frame_loop_test.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using scenetest::ResourceFolder;
using scenetest::sceneWithRoot;
using testing_support::LogCapture;

// The box of the splash: a logo that rises, a lid that fades and turns, and an event.
const char* const kBoxRoot = R"({"name": "Box", "children": [
    {"name": "Pebble", "position": [5, 5]},
    {"kind": "Sprite", "name": "Lid", "picture": "Image/lid_a.png"}]})";
// An empty "node" stands for the node the timeline runs on, so the last track turns the box
// itself, one degree per frame. A single scale number sets both axes: the lid goes from (1, 1) to
// (2, 4) in 30 frames.
const char* const kBoxTimeline = R"({"fps": 60, "duration": 90,
    "tracks": [
      {"node": "Pebble", "property": "position", "keys": [
         {"frame": 10, "value": [0, 0]},
         {"frame": 20, "value": [100, 50], "ease": "step"},
         {"frame": 40, "value": [300, 0]}]},
      {"node": "Lid", "property": "opacity", "keys": [
         {"frame": 0, "value": 255}, {"frame": 60, "value": 0}]},
      {"node": "Lid", "property": "scale", "keys": [
         {"frame": 0, "value": 1}, {"frame": 30, "value": [2, 4]}]},
      {"node": "Lid", "property": "visible", "keys": [
         {"frame": 0, "value": true}, {"frame": 50, "value": false}]},
      {"node": "Lid", "property": "picture", "keys": [
         {"frame": 0, "value": "Image/lid_a.png"}, {"frame": 45, "value": "Image/lid_b.png"}]},
      {"node": "", "property": "rotation", "keys": [
         {"frame": 0, "value": 0}, {"frame": 90, "value": 90}]}],
    "events": [{"frame": 30, "name": "123"}, {"frame": 90, "name": "end", "node": "Pebble"}]})";

class TimelineTest : public testing_support::FrameLoopTest {
protected:
    void SetUp() override {
        FrameLoopTest::SetUp();
        res.picture("Image/lid_a.png", 10, 10);
        // The two pictures differ in size so that a change of picture also shows in the sprite's
        // content size.
        res.picture("Image/lid_b.png", 30, 20);
        res.write("Loading/Box.csb", sceneWithRoot(kBoxRoot, kBoxTimeline));
        scene = Scene::create();
        director()->runWithScene(scene);
    }
    /// The box, in the running scene.
    std::shared_ptr<Node> addBox() {
        auto box = SceneFile::load("Loading/Box.csb");
        EXPECT_NE(box, nullptr);
        scene->addChild(box);
        return box;
    }
    /// Starts a fresh timeline of the box file on `node`, recording the frames (counted from
    /// now) at which each event arrives.
    std::shared_ptr<Timeline> play(Node& node, int from, int to, bool loop) {
        auto timeline = SceneFile::loadTimeline("Loading/Box.csb");
        EXPECT_NE(timeline, nullptr);
        // The counter still reads `start` while the first frame is being stepped, hence the 1
        // added below: an event in the thirtieth frame sees start + 29 and is recorded as step 30.
        const std::uint64_t start = director()->getFrameCount();
        timeline->setFrameEventCallback([this, start](const FrameEvent& e) {
            events.push_back({e.name, e.frame,
                              static_cast<int>(director()->getFrameCount() - start + 1), e.node});
        });
        node.runAction(timeline);
        timeline->gotoFrameAndPlay(from, to, loop);
        return timeline;
    }

    struct Seen {
        std::string name;
        int frame;
        int step;  // 1 = the first frame after the play started
        // A plain pointer that does not keep the node alive; the tests only compare it.
        Node* node;
    };
    // Declared before `scene`, so on destruction the fixture lets go of the scene first and the
    // folder and caches go after it.
    ResourceFolder res;
    std::shared_ptr<Scene> scene;
    std::vector<Seen> events;
};

TEST_F(TimelineTest, KeyFramesAreInterpolatedLinearlyOrHeld) {
    auto box = addBox();
    Node* pebble = box->getChildByName("Pebble");
    auto* lid = dynamic_cast<Sprite*>(box->getChildByName("Lid"));
    ASSERT_NE(lid, nullptr);
    play(*box, 0, 90, false);

    struct Expect {
        int frame;
        Vec2 pebble;
        int opacity;
        float scaleX, scaleY;
        bool visible;
        float rotation;
    };
    // Frame 15, for example, lies halfway between the position keys at 10 and 20, giving (50, 25);
    // the opacity is 255 * 45 / 60 = 191.25, and the scale is halfway from (1, 1) to (2, 4).
    const Expect table[] = {
        // Before its first key the logo keeps its own place.
        {5, {5, 5}, 234, 1 + 5.f / 30, 1 + 3 * 5.f / 30, true, 5},
        {10, {0, 0}, 213, 1 + 10.f / 30, 1 + 3 * 10.f / 30, true, 10},
        {15, {50, 25}, 191, 1.5f, 2.5f, true, 15},
        {20, {100, 50}, 170, 1 + 20.f / 30, 1 + 3 * 20.f / 30, true, 20},
        // A step key holds its value until the next key.
        {39, {100, 50}, 89, 2, 4, true, 39},
        {40, {300, 0}, 85, 2, 4, true, 40},
        {50, {300, 0}, 43, 2, 4, false, 50},
        {90, {300, 0}, 0, 2, 4, false, 90},
    };
    int at = 0;
    for (const Expect& e : table) {
        SCOPED_TRACE(e.frame);
        // Runs only the difference to the row before, so the rows must stay in ascending order:
        // going from 15 to 20 takes 5 more frames.
        frames(e.frame - at);
        at = e.frame;
        EXPECT_NEAR(pebble->getPositionX(), e.pebble.x, 1e-3);
        EXPECT_NEAR(pebble->getPositionY(), e.pebble.y, 1e-3);
        // The tolerance of 1 allows for whole-number opacity: frame 50 works out to 42.5 and is
        // listed as 43.
        EXPECT_NEAR(lid->getOpacity(), e.opacity, 1);
        EXPECT_NEAR(lid->getScaleX(), e.scaleX, 1e-4);
        EXPECT_NEAR(lid->getScaleY(), e.scaleY, 1e-4);
        EXPECT_EQ(lid->isVisible(), e.visible);
        EXPECT_NEAR(box->getRotation(), e.rotation, 1e-3);
    }
}

TEST_F(TimelineTest, PictureKeysChangeTheSpritesPicture) {
    auto box = addBox();
    auto* lid = dynamic_cast<Sprite*>(box->getChildByName("Lid"));
    play(*box, 0, 90, false);
    // Pictures are not blended: the first one stays through frame 44, and the key at 45 swaps it
    // in a single frame.
    frames(44);
    EXPECT_EQ(lid->getTexture()->getPath(), "Image/lid_a.png");
    frames(1);
    EXPECT_EQ(lid->getTexture()->getPath(), "Image/lid_b.png");
    EXPECT_EQ(lid->getContentSize(), Size(30, 20));
}

TEST_F(TimelineTest, PlayingZeroToNinetyOnceFiresTheEventOnTheThirtiethFrameAndEndsAtNinety) {
    auto box = addBox();
    auto timeline = play(*box, 0, 90, false);
    frames(29);
    EXPECT_TRUE(events.empty());
    frames(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "123");
    EXPECT_EQ(events[0].frame, 30);
    EXPECT_EQ(events[0].step, 30);
    // This event names no node in the file, so it arrives with the node the timeline runs on;
    // "end" below names Pebble and arrives with that child.
    EXPECT_EQ(events[0].node, box.get());

    // At frame 89 the action is still running. The next frame reaches 90, delivers the event there
    // and ends the action, all in one step.
    frames(59);
    EXPECT_EQ(box->runningActionCount(), 1u);
    EXPECT_EQ(timeline->getCurrentFrame(), 89);
    frames(1);
    EXPECT_EQ(box->runningActionCount(), 0u);
    EXPECT_EQ(timeline->getCurrentFrame(), 90);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].name, "end");
    EXPECT_EQ(events[1].node, box->getChildByName("Pebble"));

    frames(120);
    EXPECT_EQ(events.size(), 2u) << "each event exactly once";
    EXPECT_NEAR(box->getRotation(), 90, 1e-3);
}

TEST_F(TimelineTest, EventsArriveOncePerReachedFrameForEachPlayRange) {
    struct Case {
        int from, to;
        bool loop;
        int steps;
        std::vector<int> steps123;  // steps at which "123" arrived
    };
    // In the range 20..40 frame 30 comes at step 10, the end at step 20 and the start again at
    // step 21, so a lap is 21 steps and the event repeats at 31 and 52; the next would be at 73,
    // past the 70 steps run.
    const Case cases[] = {
        {0, 90, false, 300, {30}},
        // A loop comes back to its start frame after its end frame: laps of 91 frames.
        {0, 90, true, 300, {30, 121, 212}},
        // Frame a + n is reached at step n; the start frame along with the next one.
        {20, 40, true, 70, {10, 31, 52}},
        {30, 30, true, 3, {1, 2, 3}},
        {31, 90, false, 100, {}},
        {0, 29, true, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << (c.loop ? " loop" : ""));
        auto box = addBox();
        events.clear();
        play(*box, c.from, c.to, c.loop);
        frames(c.steps);
        std::vector<int> seen;
        for (const Seen& s : events)
            if (s.name == "123") seen.push_back(s.step);
        EXPECT_EQ(seen, c.steps123);
        // A looping play has no end of its own, so the box is taken out before the next case
        // starts recording into the same list.
        box->removeFromParent();
    }
}

TEST_F(TimelineTest, TwoFreshTimelinesFromOneFileAreIndependent) {
    auto first = addBox();
    auto second = addBox();
    auto a = play(*first, 0, 90, false);
    frames(10);
    auto b = play(*second, 0, 90, false);
    // The first timeline has now run 30 frames and the second 20, so only the first has reached
    // the event at frame 30.
    frames(20);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].node, first.get());
    EXPECT_EQ(a->getCurrentFrame(), 30);
    EXPECT_EQ(b->getCurrentFrame(), 20);
    EXPECT_NEAR(first->getRotation(), 30, 1e-3);
    EXPECT_NEAR(second->getRotation(), 20, 1e-3);
    // The range 0..5 holds no event, so the second entry can come only from the other timeline,
    // which must carry on from 20 to 30 undisturbed.
    a->gotoFrameAndPlay(0, 5, false);
    frames(10);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].node, second.get());
    EXPECT_EQ(b->getCurrentFrame(), 30);
}

TEST_F(TimelineTest, PlayCanBeSetBeforeTheTimelineRuns) {
    auto box = addBox();
    auto timeline = SceneFile::loadTimeline("Loading/Box.csb");
    int fired = 0;
    timeline->setFrameEventCallback([&](const FrameEvent& e) { fired += e.name == "123"; });
    // Without an end frame the play runs to the file's duration, 90. The range set here must
    // survive the later runAction, or the event would not arrive after 30 frames.
    timeline->gotoFrameAndPlay(0, false);
    EXPECT_EQ(timeline->getEndFrame(), 90);
    box->runAction(timeline);
    frames(30);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimelineTest, ATimelineThatIsNotPlayedHoldsStill) {
    auto box = addBox();
    auto timeline = SceneFile::loadTimeline("Loading/Box.csb");
    box->runAction(timeline);
    // Longer than the whole timeline: had it been playing, the box would have turned to 90 degrees
    // and the action would have ended.
    frames(100);
    EXPECT_FLOAT_EQ(box->getRotation(), 0);
    EXPECT_EQ(box->runningActionCount(), 1u);
}

TEST_F(TimelineTest, StopsQuietlyWhenATracksNodeIsGone) {
    auto box = addBox();
    // Looping, so reaching the end of the range cannot be what ends the action; losing a track's
    // node ends the whole timeline, including the tracks whose nodes are still there.
    play(*box, 0, 90, true);
    frames(5);
    box->removeChildByName("Pebble");
    frames(5);
    EXPECT_EQ(box->runningActionCount(), 0u);
    EXPECT_TRUE(events.empty());
}

TEST_F(TimelineTest, TheEventHandlerMayStopRestartOrRemoveTheNode) {
    {
        auto box = addBox();
        auto timeline = play(*box, 0, 90, false);
        // Replaces the recorder that play() installed. The handler stops the timeline from inside
        // its own step, and the current frame stays at 30 although ten more frames run.
        timeline->setFrameEventCallback([&](const FrameEvent&) { box->stopAllActions(); });
        frames(40);
        EXPECT_EQ(box->runningActionCount(), 0u);
        EXPECT_EQ(timeline->getCurrentFrame(), 30);
    }
    {
        auto box = addBox();
        auto timeline = play(*box, 0, 90, false);
        int fired = 0;
        timeline->setFrameEventCallback([&](const FrameEvent& e) {
            // The first two arrivals restart the play and the third lets it run on. The frame in
            // which the handler restarts does not count towards the new play, so frame 30 returns
            // exactly 30 frames later.
            if (e.name == "123" && ++fired < 3) timeline->gotoFrameAndPlay(0, 90, false);
        });
        frames(30);
        EXPECT_EQ(fired, 1);
        frames(29);
        EXPECT_EQ(fired, 1) << "the restarted play reaches frame 30 again 30 frames later";
        frames(1);
        EXPECT_EQ(fired, 2);
        box->removeFromParent();  // its handler refers to this block's counter
    }
    {
        auto box = addBox();
        auto timeline = play(*box, 0, 90, false);
        timeline->setFrameEventCallback([](const FrameEvent& e) { e.node->removeFromParent(); });
        // Watches the box without owning it and turns false once the box is destroyed.
        Ref<Node> watch = box;
        box.reset();  // the scene owns it alone now
        // The count is compared with its value here, not with a fixed number, because the first
        // block's box is still a child of the scene.
        const std::size_t before = scene->getChildrenCount();
        frames(40);
        EXPECT_EQ(scene->getChildrenCount(), before - 1);
        EXPECT_FALSE(watch) << "the removed box is destroyed at the end of its frame";
    }
}

TEST_F(TimelineTest, OutOfRangeFramesAreLoggedAndClamped) {
    auto box = addBox();
    auto timeline = SceneFile::loadTimeline("Loading/Box.csb");
    LogCapture logs;
    // Both ends are out of range, yet one call logs one message; the range becomes 0..90.
    timeline->gotoFrameAndPlay(-5, 500, false);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(timeline->getStartFrame(), 0);
    EXPECT_EQ(timeline->getEndFrame(), 90);
    // An end before the start is raised to the start, giving the single-frame range 60..60 and a
    // second message.
    timeline->gotoFrameAndPlay(60, 10, false);
    EXPECT_EQ(timeline->getStartFrame(), 60);
    EXPECT_EQ(timeline->getEndFrame(), 60);
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(TimelineTest, RunsOnAnInstanceOfItsFile) {
    res.write("Scene/Splash.csb", sceneWithRoot(R"({"children": [
                  {"kind": "Instance", "name": "Box", "file": "Loading/Box.csb"}]})"));
    auto root = SceneFile::load("Scene/Splash.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    Node* box = root->getChildByName("Box");
    ASSERT_NE(box, nullptr);
    // The tracks find their nodes by name below the instance node, so the box file's timeline
    // works inside another scene; at frame 15 Pebble is halfway from 0 to 100.
    play(*box, 0, 90, false);
    frames(15);
    EXPECT_NEAR(box->getChildByName("Pebble")->getPositionX(), 50, 1e-3);
}

}  // namespace
}  // namespace engine
