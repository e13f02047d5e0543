/*
 * Pins down when nodes die: a parent owns its children, and a removed child lives on until the
 * release pool is drained. The tests watch through the live count and weak pointers, neither of
 * which prolongs a life.
 */
#include "engine/node/node.h"

#include <gtest/gtest.h>

#include "engine/base/release_pool.h"
#include "engine/node/scene.h"

namespace engine {
namespace {

TEST(Node, LiveCountFollowsEveryNodeFromCreationToDestruction) {
    // The count covers nodes made elsewhere too, so the checks are relative to a starting value.
    const std::size_t before = Node::liveCount();
    auto parent = Node::create();
    auto scene = Scene::create();
    EXPECT_EQ(Node::liveCount(), before + 2) << "a scene is a node too";
    for (int i = 0; i < 3; ++i) parent->addChild(Node::create());
    EXPECT_EQ(Node::liveCount(), before + 5);
    parent->removeChild(parent->getChildren().front().get());
    EXPECT_EQ(Node::liveCount(), before + 5) << "a removed child lives to the safe point";
    drainReleasePool();
    EXPECT_EQ(Node::liveCount(), before + 4);
    // The parent and its two remaining children go at once, 4 - 3 = 1, with no drain in between.
    parent.reset();
    EXPECT_EQ(Node::liveCount(), before + 1) << "a parent takes its children with it";
    scene.reset();
    EXPECT_EQ(Node::liveCount(), before);
}

TEST(Node, ReparentingKeepsTheNodeAlive) {
    auto a = Node::create();
    auto b = Node::create();
    std::weak_ptr<Node> child;
    {
        auto c = Node::create();
        c->setName("c");
        child = c;
        a->addChild(c);
    }
    Node* raw = a->getChildByName("c");
    ASSERT_NE(raw, nullptr);
    // The scope above has ended, so a is the sole owner when the move starts. Draining afterwards
    // shows that leaving a did not condemn the node.
    b->addChild(raw->shared_from_this());
    drainReleasePool();
    EXPECT_FALSE(child.expired());
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(raw->getParent(), b.get());
}

TEST(Node, RemovedChildDiesAtTheSafePoint) {
    auto parent = Node::create();
    std::weak_ptr<Node> child;
    {
        auto c = Node::create();
        child = c;
        parent->addChild(c);
    }
    Ref<Node> handle(child.lock().get());
    parent->removeChild(child.lock().get());
    EXPECT_FALSE(child.expired()) << "destruction is deferred to the end of the frame";
    drainReleasePool();
    EXPECT_TRUE(child.expired());
    EXPECT_EQ(handle.get(), nullptr);
}

}  // namespace
}  // namespace engine
