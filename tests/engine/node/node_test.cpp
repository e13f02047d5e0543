#include "engine/node/node.h"

#include <gtest/gtest.h>

#include "engine/base/release_pool.h"

namespace engine {
namespace {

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
