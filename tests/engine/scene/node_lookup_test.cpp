// Looking up the nodes of a scene file: a miss is told once, at the look-up, naming the path and
// the file; the handle keeps them for a node that goes later; what is done to a missing node is
// ignored without more lines.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/release_pool.h"
#include "engine/node/node.h"
#include "engine/node/sprite.h"
#include "engine/scene/scene_file.h"
#include "tests/engine/scene/scene_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using scenetest::ResourceFolder;
using scenetest::sceneWithRoot;
using testing_support::LogCapture;

// The room places the part file as an instance, so nodes of two scene files sit in one tree and a
// message has to pick the right file name for each look-up.
class NodeLookup : public ::testing::Test {
protected:
    void SetUp() override {
        res.write("Node/part.csb", sceneWithRoot(R"({"name": "part",
            "children": [{"name": "inner"}]})"));
        res.write("Scene/Room.csb", sceneWithRoot(R"({"name": "root", "children": [
            {"name": "layNode", "children": [{"name": "balloon"}]},
            {"kind": "Instance", "name": "part", "file": "Node/part.csb"}]})"));
        root = SceneFile::load("Scene/Room.csb");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use root
        // without checking it again.
        ASSERT_NE(root, nullptr);
    }
    // Members are destroyed in reverse order: root is let go before the folder's destructor resets
    // the search paths and clears the texture and frame caches.
    ResourceFolder res;
    std::shared_ptr<Node> root;
};

TEST_F(NodeLookup, AMissingNodeIsToldOnceAtTheLookUpWithItsPathAndFile) {
    struct Case {
        const char* path;
        const char* from;  // "" the file's root, else the path of the node searched from
        const char* line;
    };
    // The file named is that of the node searched from, not of the place where the path breaks
    // off. "part/gone" searched from the root names Scene/Room.csb, while "gone" searched from
    // part names Node/part.csb, the file that part was built from.
    const Case cases[] = {
        {"layNode/wallpaper", "",
         "missing node \"layNode/wallpaper\" in Scene/Room.csb; what is done to it is ignored"},
        {"wallpaper", "layNode", "missing node \"wallpaper\" in Scene/Room.csb"},
        {"part/gone", "", "missing node \"part/gone\" in Scene/Room.csb"},
        {"gone", "part", "missing node \"gone\" in Node/part.csb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case keeps the expected count at one line, whatever the case
        // before it logged.
        LogCapture logs;
        Node* from = *c.from ? root->getChildByPath(c.from) : root.get();
        ASSERT_NE(from, nullptr);
        const Ref<Node> missing = from->find<Node>(c.path);
        ASSERT_EQ(logs.size(), 1u) << logs.joined();
        EXPECT_EQ(logs.lines()[0].priority, LogPriority::Error);
        EXPECT_NE(logs.lines()[0].message.find(c.line), std::string::npos) << logs.joined();

        missing->setVisible(false);
        // A look-up through a missing handle gives another missing handle and stays silent, so
        // chained calls need no check in between.
        missing->find<Node>("below")->setVisible(false);
        const Ref<Node> copy = missing;
        copy->setName("x");
        EXPECT_EQ(logs.size(), 1u) << "uses of a node told missing add no line: " << logs.joined();
        EXPECT_NE(missing.where().find(c.path), std::string::npos);
    }
}

TEST_F(NodeLookup, ANodeOfAnotherKindIsToldWithBothKinds) {
    LogCapture logs;
    const Ref<Sprite> notASprite = root->find<Sprite>("layNode/balloon");
    EXPECT_FALSE(notASprite);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(
        logs.lines()[0].message.find(
            "missing node \"layNode/balloon\" in Scene/Room.csb (it is a Node, not a Sprite)"),
        std::string::npos)
        << logs.joined();
}

TEST_F(NodeLookup, ANodeGoneAfterItWasFoundIsToldOnceByItsPath) {
    const Ref<Node> balloon = root->find<Node>("layNode/balloon");
    ASSERT_TRUE(balloon);
    LogCapture logs;
    balloon->removeFromParent();
    // The release pool may still hold the removed node, so it is drained before the handle is
    // tested. The handle then reads false: a Ref does not keep its node alive.
    drainReleasePool();
    ASSERT_FALSE(balloon);
    balloon->setVisible(true);
    // The copy is taken after the first use was told, and using it adds no second line.
    const Ref<Node> copy = balloon;
    copy->setVisible(true);
    ASSERT_EQ(logs.size(), 1u) << logs.joined();
    EXPECT_NE(logs.lines()[0].message.find(
                  "a node that is gone was used: \"layNode/balloon\" in Scene/Room.csb (Node)"),
              std::string::npos)
        << logs.joined();
}

TEST_F(NodeLookup, AnOptionalNodeAndAFoundOneLogNothing) {
    LogCapture logs;
    EXPECT_FALSE(root->findOptional<Node>("layNode/wallpaper"));
    EXPECT_TRUE(root->find<Node>("part/inner"));
    EXPECT_TRUE(logs.empty()) << logs.joined();
    // A node inside an instance reports the file it was written in, not the file that placed the
    // instance.
    EXPECT_EQ(root->getChildByPath("part/inner")->sceneFile(), "Node/part.csb");
    EXPECT_EQ(root->getChildByPath("layNode")->sceneFile(), "Scene/Room.csb");
}

// A node built in code has no scene file, so the message falls back on the name of the node
// searched from.
TEST(NodeLookupWithoutAFile, NamesTheNodeSearchedFrom) {
    auto node = Node::create();
    node->setName("built");
    LogCapture logs;
    (void)node->find<Node>("nothing");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs.lines()[0].message.find(
                  "missing node \"nothing\" in the node \"built\" (no scene file)"),
              std::string::npos)
        << logs.joined();
}

}  // namespace
}  // namespace engine
