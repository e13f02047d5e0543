// Node handles: empty, gone once a removed node dies at the end of its frame, valid for the rest
// of the frame it is removed in, converted to a base kind, and a stand-in that logs each use.

#include "engine/base/ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/base/log.h"
#include "engine/base/release_pool.h"
#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "tests/support/frame_loop_test.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using testing_support::LogCapture;

// Text of the error logged at each use of an empty handle; the tests count the lines that hold it.
constexpr const char* kGone = "a node that is missing or gone was used";

TEST(Ref, AnEmptyHandleIsFalseAndGivesNothing) {
    const Ref<Node> made;
    const Ref<Node> fromNull(nullptr);
    const Ref<Node> fromRawNull(static_cast<Node*>(nullptr));
    const Ref<Node> fromEmptyShared{std::shared_ptr<Node>()};
    // However an empty handle was made, it must behave the same: false, null from get() and
    // lock(), and equal to the others.
    for (const Ref<Node>* ref : {&made, &fromNull, &fromRawNull, &fromEmptyShared}) {
        EXPECT_FALSE(*ref);
        EXPECT_EQ(ref->get(), nullptr);
        EXPECT_EQ(ref->lock(), nullptr);
        EXPECT_TRUE(*ref == nullptr);
        EXPECT_TRUE(*ref == made) << "empty handles are equal";
    }
}

TEST(Ref, FollowsTheNodeNotItsParent) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    Ref<Node> ref(child);
    std::weak_ptr<Node> watch = child;
    // From here the parent holds the only owning pointer; neither the handle nor the weak pointer
    // keeps the node alive.
    child.reset();
    ASSERT_TRUE(ref) << "the parent keeps it";

    auto other = Node::create();
    // Adding a node that already has a parent moves it. The drain after it shows that the move
    // left nothing behind that would end the node.
    other->addChild(ref.lock());  // re-parented
    drainReleasePool();
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->getParent(), other.get());

    // A removed node is held until the release pool is drained, so the handle stays valid up to
    // that call and is empty after it.
    other->removeChild(ref.get());
    EXPECT_TRUE(ref) << "removed, but not destroyed before the safe point";
    drainReleasePool();
    EXPECT_FALSE(ref);
    // The weak pointer proves that the node itself is gone, not just that the handle was cleared.
    EXPECT_TRUE(watch.expired());
}

TEST(Ref, AHandleToAKindConvertsToItsBaseKindAndSeesTheSameNode) {
    auto sprite = Sprite::create();
    ASSERT_TRUE(sprite);
    const Ref<Sprite> asSprite(sprite);
    const Ref<Node> fromHandle = asSprite;
    const Ref<Node> fromShared = sprite;
    const Ref<Node> fromRaw(static_cast<Node*>(sprite.get()));
    EXPECT_EQ(fromHandle.get(), sprite.get());
    EXPECT_EQ(fromShared.get(), sprite.get());
    EXPECT_TRUE(fromHandle == fromRaw);
    EXPECT_TRUE(fromHandle == static_cast<Node*>(sprite.get()));

    const Ref<Node> fromEmpty = Ref<Sprite>();
    EXPECT_FALSE(fromEmpty);

    // This was the only owner, and the node was never in a tree, so it dies here without a drain.
    // The four handles did not hold it.
    sprite.reset();
    EXPECT_FALSE(asSprite);
    EXPECT_FALSE(fromHandle) << "the base handle sees the node go too";
}

TEST(Ref, EveryUseOfAHandleWithoutANodeLogsOneErrorAndTouchesNoNode) {
    LogCapture logs;
    const Ref<Node> missing;
    auto real = Node::create();
    real->setName("real");

    // Both the arrow and the star count as a use when the handle is empty, and each logs one
    // error. The getParent() call inside the check below is the third.
    missing->setName("renamed");
    EXPECT_EQ(logs.count(kGone), 1u);
    (*missing).setVisible(false);
    EXPECT_EQ(logs.count(kGone), 2u);
    EXPECT_EQ(missing->getParent(), nullptr) << "the stand-in is attached to nothing";
    EXPECT_EQ(logs.count(kGone), 3u);
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs.lines()[0].priority, LogPriority::Error);
    EXPECT_EQ(logs.lines()[0].tag, "engine");

    // Asking whether it is there, or for the pointer, is no use of the node.
    (void)static_cast<bool>(missing);
    (void)missing.get();
    (void)missing.lock();
    EXPECT_EQ(logs.size(), 3u);
    // The live node shows that the calls made through the empty handle did not land on another
    // node.
    EXPECT_EQ(real->getName(), "real");
    EXPECT_TRUE(real->isVisible());
}

TEST(Ref, TheStandInKeepsNothingFromOneUseToTheNext) {
    LogCapture logs;
    const Ref<Node> missing;
    missing->setVisible(false);
    missing->setName("changed");
    EXPECT_TRUE(missing->isVisible()) << "a stand-in starts fresh at every use";
    EXPECT_EQ(missing->getName(), "");

    // A node handed to the stand-in is not kept alive by it beyond the frame.
    std::weak_ptr<Node> adopted;
    {
        auto child = Node::create();
        adopted = child;
        missing->addChild(child);
    }
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    drainReleasePool();
    EXPECT_TRUE(adopted.expired());
}

class RefInAFrame : public testing_support::FrameLoopTest {};

TEST_F(RefInAFrame, ANodeRemovedDuringAFrameStaysUsableUntilTheFrameEnds) {
    auto scene = Scene::create();
    auto child = Node::create();
    child->setName("piece");
    scene->addChild(child);
    const Ref<Node> ref(child);
    // Leaves the scene as the only owner, so that removal inside the frame is what ends the child.
    child.reset();
    director()->runWithScene(scene);

    LogCapture logs;
    bool validAfterRemoval = false;
    std::string nameAfterRemoval;
    // The callback runs later, inside frames(1), and writes to these locals by reference, so they
    // must live until then.
    scene->runAction(CallBack::create([&] {
        ref->removeFromParent();
        validAfterRemoval = static_cast<bool>(ref);
        nameAfterRemoval = ref->getName();
    }));
    frames(1);
    EXPECT_TRUE(validAfterRemoval);
    EXPECT_EQ(nameAfterRemoval, "piece");
    EXPECT_TRUE(logs.empty()) << logs.joined();
    EXPECT_FALSE(ref) << "destroyed at the end of the frame it was removed in";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace engine
