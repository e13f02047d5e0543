/*
 * Checks how SceneFile turns JSON scene files into node trees and timelines. A test writes one or
 * more files into its resource folder, loads one by its resource path and looks at the nodes, the
 * returned pointer and the captured log. Two kinds of failure are kept apart: a picture that is
 * missing or damaged costs a node only its picture, while a mistake in the file's structure or
 * values makes the whole load return null. Helpers below build long texts and groups of files that
 * instance one another, to reach the limits on depth and node count.
 */
#include "engine/scene/scene_file.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/node/clipping_node.h"
#include "engine/node/color_layer.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "engine/scene/timeline.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/image_view.h"
#include "tests/engine/scene/scene_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using scenetest::ResourceFolder;
using scenetest::sceneWithRoot;
using testing_support::LogCapture;

// The pictures differ in size between uses, so a content size shows which one a node took.
// digits.png is 100 x 16, room for ten glyphs of 10 x 16.
class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        res.picture("Image/bg.png", 40, 30);
        res.picture("Image/btn_n.png", 20, 10);
        res.picture("Image/btn_p.png", 20, 10);
        res.picture("Image/btn_d.png", 20, 10);
        res.picture("Image/digits.png", 100, 16);
    }
    ResourceFolder res;
};

TEST_F(SceneFileTest, BuildsEveryKindWithEveryField) {
    // Fields of the root get values other than their defaults, so a field that is not read shows
    // up below. Scale is given once as a pair and once as a single number.
    res.write("Scene/All.csb", sceneWithRoot(R"({
      "kind": "Node", "name": "root", "tag": 7, "position": [10, 20], "anchor": [0.25, 0.75],
      "size": [300, 200], "scale": [2, 3], "rotation": 45, "visible": false, "zOrder": 4,
      "globalZOrder": 12.5, "color": [10, 20, 30], "opacity": 128, "relativeToAnchor": false,
      "children": [
        {"kind": "Layer", "name": "layer", "size": [500, 400]},
        {"kind": "Sprite", "name": "sprite", "picture": "Image/bg.png", "flippedY": true,
         "blend": "additive", "scale": 0.5},
        {"kind": "ColorLayer", "name": "cover", "color": [1, 2, 3], "opacity": 100,
         "size": [1920, 1080]},
        {"kind": "ClippingNode", "name": "clip", "inverted": true, "alphaThreshold": 0.05,
         "stencil": {"kind": "Sprite", "name": "mask", "picture": "Image/bg.png"},
         "children": [{"name": "inside"}]},
        {"kind": "Button", "name": "btn", "normal": "Image/btn_n.png",
         "pressed": "Image/btn_p.png", "disabled": "Image/btn_d.png", "touchEnabled": false,
         "enabled": false},
        {"kind": "ImageView", "name": "image", "picture": "Image/bg.png", "touchEnabled": true},
        {"kind": "AtlasLabel", "name": "money", "charMap": "Image/digits.png", "itemWidth": 10,
         "itemHeight": 16, "startChar": "0", "text": "305"},
        {"kind": "ScrollView", "name": "scroll", "scrollBar": false, "touchEnabled": false},
        {"kind": "Panel", "name": "panel", "touchEnabled": true, "zOrder": -2}
      ]})"));
    LogCapture logs;
    auto root = SceneFile::load("Scene/All.csb");
    ASSERT_NE(root, nullptr) << logs.joined();
    // An empty log means that no member was refused or failed to load.
    EXPECT_TRUE(logs.empty()) << logs.joined();

    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getTag(), 7);
    EXPECT_EQ(root->getPosition(), Vec2(10, 20));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(root->getContentSize(), Size(300, 200));
    EXPECT_FLOAT_EQ(root->getScaleX(), 2);
    EXPECT_FLOAT_EQ(root->getScaleY(), 3);
    EXPECT_FLOAT_EQ(root->getRotation(), 45);
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->getLocalZOrder(), 4);
    EXPECT_FLOAT_EQ(root->getGlobalZOrder(), 12.5f);
    EXPECT_EQ(root->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(root->getOpacity(), 128);
    EXPECT_FALSE(root->isPositionRelativeToAnchor());
    // Nine entries in the root's list. The stencil and the node "inside" belong to the clipping
    // node and are not counted here.
    ASSERT_EQ(root->getChildrenCount(), 9u);
    // Drawn in z-order: the panel at -2 comes first.
    EXPECT_EQ(root->getChildren().front()->getName(), "panel");

    EXPECT_EQ(root->find<Layer>("layer")->getContentSize(), Size(500, 400));

    auto sprite = root->find<Sprite>("sprite");
    ASSERT_TRUE(sprite);
    ASSERT_NE(sprite->getTexture(), nullptr);
    // The scene gives this sprite no size, so it takes that of its 40 x 30 picture. The scale of
    // 0.5 does not enter the content size.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    EXPECT_TRUE(sprite->isFlippedY());
    // A single number in "scale" applies to both axes.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 0.5f);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));

    auto cover = root->find<ColorLayer>("cover");
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->getColor(), (Color3B{1, 2, 3}));
    // The colour layer has its opacity apart from its colour, so the two members are checked one
    // by one.
    EXPECT_EQ(cover->getOpacity(), 100);
    EXPECT_EQ(cover->getContentSize(), Size(1920, 1080));

    auto clip = root->find<ClippingNode>("clip");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);
    ASSERT_NE(clip->getStencil(), nullptr);
    // The stencil is reached through getStencil(), while "inside" is an ordinary child.
    EXPECT_EQ(clip->getStencil()->getName(), "mask");
    EXPECT_EQ(clip->getStencil()->getTypeName(), "Sprite");
    EXPECT_NE(clip->getChildByName("inside"), nullptr);

    auto button = root->find<ui::Button>("btn");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_FALSE(button->isEnabled());
    ASSERT_NE(button->getTexture(), nullptr);
    // With "enabled" false the button shows its disabled picture, not the normal one. This also
    // proves that the disabled picture was loaded.
    EXPECT_EQ(button->getTexture()->getPath(), "Image/btn_d.png");
    EXPECT_EQ(button->getContentSize(), Size(20, 10));

    auto image = root->find<ui::ImageView>("image");
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->isTouchEnabled());
    ASSERT_NE(image->getTexture(), nullptr);
    EXPECT_EQ(image->getContentSize(), Size(40, 30));

    auto label = root->find<ui::AtlasLabel>("money");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "305");
    // Three characters of 10 x 16 make 30 x 16, so the size follows the text and not the 100 pixel
    // wide character map.
    EXPECT_EQ(label->getContentSize(), Size(30, 16));

    auto scroll = root->find<ui::ScrollView>("scroll");
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->isScrollBarEnabled());
    EXPECT_FALSE(scroll->isTouchEnabled());

    auto panel = root->find<ui::Panel>("panel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_EQ(panel->getLocalZOrder(), -2);
}

TEST_F(SceneFileTest, AbsentMembersKeepEachKindsDefaults) {
    // One kind of node written with nothing but its "kind", and the values that differ between
    // kinds.
    struct Case {
        const char* kind;
        const char* typeName;
        Vec2 anchor;
        bool touchEnabled;  // for widgets
    };
    // Only Button and ScrollView start out touchable. ImageView and Panel do not, so a scene that
    // needs touches on them has to say so. Sprites, buttons and image views are anchored at their
    // centre, the other kinds at the corner.
    const Case cases[] = {
        {"Node", "Node", {0, 0}, false},
        {"Sprite", "Sprite", {0.5f, 0.5f}, false},
        {"Button", "Button", {0.5f, 0.5f}, true},
        {"ImageView", "ImageView", {0.5f, 0.5f}, false},
        {"ScrollView", "ScrollView", {0, 0}, true},
        {"Panel", "Panel", {0, 0}, false},
        {"ClippingNode", "ClippingNode", {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The same path is rewritten for every kind, which works because a load reads the file
        // anew.
        res.write("Scene/Default.csb",
                  sceneWithRoot(std::string(R"({"kind": ")") + c.kind + R"("})"));
        auto node = SceneFile::load("Scene/Default.csb");
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getTypeName(), c.typeName);
        EXPECT_EQ(node->getAnchorPoint(), c.anchor);
        // A node without a tag has -1, so 0 remains usable as a real tag.
        EXPECT_EQ(node->getTag(), -1);
        EXPECT_EQ(node->getPosition(), Vec2(0, 0));
        EXPECT_FLOAT_EQ(node->getScaleX(), 1);
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ(node->getOpacity(), 255);
        EXPECT_TRUE(node->isPositionRelativeToAnchor());
        // The cast gives null for a kind that is not a widget, and the case's touchEnabled value
        // is then not looked at.
        if (auto* widget = dynamic_cast<ui::Widget*>(node.get())) {
            EXPECT_EQ(widget->isTouchEnabled(), c.touchEnabled);
        }
    }
}

TEST_F(SceneFileTest, MissingPictureInAValidFileIsLoggedAndTheNodeIsMadeWithoutIt) {
    // `node` is the JSON of the child under test, and `place` the path to the failing member that
    // the log must give.
    struct Case {
        const char* label;
        const char* node;
        const char* place;
    };
    const Case cases[] = {
        {"sprite picture", R"({"kind": "Sprite", "picture": "Image/none.png", "size": [5, 6]})",
         "root.children[0].picture"},
        {"sprite frame", R"({"kind": "Sprite", "frame": "none.png", "size": [5, 6]})",
         "root.children[0].frame"},
        {"button", R"({"kind": "Button", "normal": "Image/none.png", "size": [5, 6]})",
         "root.children[0].normal"},
        {"image view", R"({"kind": "ImageView", "picture": "Image/none.png", "size": [5, 6]})",
         "root.children[0].picture"},
        {"atlas label",
         R"({"kind": "AtlasLabel", "charMap": "Image/none.png", "itemWidth": 5,
             "itemHeight": 6, "text": "1"})",
         "root.children[0].charMap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A second child follows the failing one to show that loading goes on after it.
        res.write("Scene/Missing.csb", sceneWithRoot(std::string(R"({"children": [)") + c.node +
                                                     R"(, {"name": "after"}]})"));
        LogCapture logs;
        auto root = SceneFile::load("Scene/Missing.csb");
        ASSERT_NE(root, nullptr);
        // One line for one missing picture: the lookup and the scene loader must not both report
        // it.
        ASSERT_EQ(logs.size(), 1u) << logs.joined();
        EXPECT_TRUE(logs.contains("Scene/Missing.csb")) << logs.joined();
        EXPECT_TRUE(logs.contains(c.place)) << logs.joined();
        // Checked before the children are read by index below.
        ASSERT_EQ(root->getChildrenCount(), 2u);
        // The node keeps its laid-out size, and loading went on to the next node.
        EXPECT_EQ(root->getChildren()[0]->getContentSize(), Size(5, 6));
        EXPECT_NE(root->getChildByName("after"), nullptr);
    }
}

TEST_F(SceneFileTest, AnUndecodablePictureIsLoggedWithItsPlaceAndTheNodeIsMadeWithoutIt) {
    // The file exists, so the lookup succeeds and the failure comes only in decoding.
    res.write("Image/broken.png", "\x89PNG but not really");
    const char* const nodes[] = {
        R"({"kind": "Sprite", "picture": "Image/broken.png"})",
        R"({"kind": "ImageView", "picture": "Image/broken.png"})",
        R"({"kind": "Button", "normal": "Image/broken.png"})",
    };
    for (const char* node : nodes) {
        SCOPED_TRACE(node);
        res.write("Scene/Broken.csb",
                  sceneWithRoot(std::string(R"({"children": [)") + node + "]}"));
        LogCapture logs;
        auto root = SceneFile::load("Scene/Broken.csb");
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->getChildrenCount(), 1u);
        // The number of lines is left open here, because decoding may log a line of its own beside
        // the scene file's. The two texts are looked for in all the lines together.
        const std::string all = logs.joined();
        // Ends in a dot so that it fits whichever member named the picture, "picture" or "normal".
        EXPECT_NE(all.find("Scene/Broken.csb: root.children[0]."), std::string::npos) << all;
        EXPECT_NE(all.find("cannot be decoded"), std::string::npos) << all;
    }
}

TEST_F(SceneFileTest, InstanceTakesTheInstancingNodesFieldsAndKeepsTheRest) {
    // The root of this file has a name, tag, rotation and opacity of its own. The instances below
    // override some of them or none.
    res.write("Node/figure.csb", sceneWithRoot(R"({
        "name": "figureRoot", "tag": 3, "rotation": 5, "opacity": 90,
        "children": [{"kind": "Sprite", "name": "eye", "picture": "Image/bg.png"},
                     {"name": "hair"}]})"));
    // The first instance sets name, position and scale and adds a child. The second sets nothing
    // but the file, so it shows the instanced root as it was written.
    res.write("Scene/Party.csb", sceneWithRoot(R"({"children": [
        {"kind": "Instance", "name": "figure", "file": "Node/figure.csb",
         "position": [960, 300], "scale": 0.8, "children": [{"name": "extra"}]},
        {"kind": "Instance", "file": "Node/figure.csb"}]})"));
    LogCapture logs;
    auto root = SceneFile::load("Scene/Party.csb");
    ASSERT_NE(root, nullptr) << logs.joined();
    EXPECT_TRUE(logs.empty()) << logs.joined();
    ASSERT_EQ(root->getChildrenCount(), 2u);

    Node* figure = root->getChildByName("figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getPosition(), Vec2(960, 300));
    EXPECT_FLOAT_EQ(figure->getScaleY(), 0.8f);
    // The instance gives no tag, rotation or opacity, so the values 3, 5 and 90 from figure.csb
    // must survive and not be reset to the defaults of a plain node.
    EXPECT_EQ(figure->getTag(), 3);
    EXPECT_FLOAT_EQ(figure->getRotation(), 5);
    EXPECT_EQ(figure->getOpacity(), 90);
    // Two children from figure.csb and one from the instancing node. The added child comes after
    // the file's own.
    ASSERT_EQ(figure->getChildrenCount(), 3u);
    EXPECT_EQ(figure->getChildren().back()->getName(), "extra");
    EXPECT_NE(root->getChildByPath("figure/eye"), nullptr);

    // Without a name of its own the instance keeps the instanced root's; each instance is its
    // own copy.
    Node* second = root->getChildByName("figureRoot");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, figure);
    // Still two children: "extra" was added to the first copy and must not reach the second.
    EXPECT_EQ(second->getChildrenCount(), 2u);
}

TEST_F(SceneFileTest, InstancesNestAcrossFiles) {
    res.write("Node/inner.csb",
              sceneWithRoot(R"({"name": "inner", "children": [{"name": "leaf"}]})"));
    // The instance is named "in" although the root of inner.csb is called "inner". The instancing
    // name wins, which is why the paths below go through "in".
    res.write("Node/middle.csb", sceneWithRoot(R"({"children": [
        {"kind": "Instance", "name": "in", "file": "Node/inner.csb"}]})"));
    // The same file is instanced twice side by side. That is no cycle; only a file that is reached
    // again from within itself is one.
    res.write("Scene/Outer.csb", sceneWithRoot(R"({"children": [
        {"kind": "Instance", "name": "mid", "file": "Node/middle.csb"},
        {"kind": "Instance", "name": "mid2", "file": "Node/middle.csb"}]})"));
    auto root = SceneFile::load("Scene/Outer.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->getChildByPath("mid/in/leaf"), nullptr);
    EXPECT_NE(root->getChildByPath("mid2/in/leaf"), nullptr);
}

TEST_F(SceneFileTest, EachLoadReadsTheFileAnew) {
    res.write("Scene/Changing.csb", sceneWithRoot(R"({"name": "first"})"));
    auto a = SceneFile::load("Scene/Changing.csb");
    // Written over while `a` is still held. The first tree must keep its name and the second load
    // must not come from a stored copy.
    res.write("Scene/Changing.csb", sceneWithRoot(R"({"name": "second"})"));
    auto b = SceneFile::load("Scene/Changing.csb");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getName(), "first");
    EXPECT_EQ(b->getName(), "second");
}

// Builds a text of `levels` nested children.
std::string nestedNodes(int levels) {
    std::string text;
    // One level gives {"children": [{}]}, so `levels` counts the wrappers and the innermost node
    // adds one more to the depth.
    for (int i = 0; i < levels; ++i) text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

// A chain of instances: Chain/0.csb instances Chain/1.csb ... up to Chain/<n>.csb.
std::map<std::string, std::string> instanceChain(int n) {
    std::map<std::string, std::string> files;
    // For n = 1 this writes Chain/0.csb, which instances Chain/1.csb, and the line after the loop
    // writes Chain/1.csb as a plain node, n + 1 files in all.
    for (int i = 0; i < n; ++i)
        files["Chain/" + std::to_string(i) + ".csb"] = sceneWithRoot(
            R"({"kind": "Instance", "file": "Chain/)" + std::to_string(i + 1) + R"(.csb"})");
    // The last file has to exist, or a loader without a depth limit would still fail on a missing
    // file and the test would prove nothing.
    files["Chain/" + std::to_string(n) + ".csb"] = sceneWithRoot("{}");
    return files;
}

// Each level instances the next one ten times: 10^6 nodes if nothing stopped it.
std::map<std::string, std::string> instanceFanOut() {
    std::map<std::string, std::string> files;
    // Six levels of ten give 10 * 10 * 10 * 10 * 10 * 10 = 1000000 instances of Fan/6.csb from
    // only seven small files. Neither the size of a file nor the instance depth gives this away,
    // so the nodes have to be counted while they are built.
    for (int level = 0; level < 6; ++level) {
        std::string children;
        // The comma goes before every entry but the first, as JSON allows none after the last.
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? "," : "") + R"({"kind": "Instance", "file": "Fan/)" +
                        std::to_string(level + 1) + R"(.csb"})";
        files["Fan/" + std::to_string(level) + ".csb"] =
            sceneWithRoot(R"({"children": [)" + children + "]}");
    }
    files["Fan/6.csb"] = sceneWithRoot("{}");
    return files;
}

// A scene that must be refused as a whole, with the part of the message that tells why.
struct MalformedCase {
    const char* label;
    std::string text;                               // content of Scene/Bad.csb
    const char* problem;                            // must appear in the log line
    // The default lets a case that needs only one file leave this out.
    std::map<std::string, std::string> extra = {};  // further files
};

// Built by a function because several texts are generated from the limits that SceneFile declares.
// Each case should hold one mistake only, since the test expects a single line with that problem
// in it.
std::vector<MalformedCase> malformedCases() {
    // A complete, valid scene, cut in half for the first case so that only the cut makes it
    // invalid.
    const std::string full = sceneWithRoot("{}");
    // The garbage case passes its length of 12 because the text holds zero bytes; without it the
    // string would end after 8. 1e300 is a valid double but too large for a float, so it is out of
    // range, while 1e999 does not even parse. The tag 1099511627776 is 2^40, whose low 32 bits are
    // zero, so plain narrowing to int would turn it into 0 unnoticed. Two keys at frame 5 are
    // refused because frames must strictly increase. The depth cases go one past the declared
    // limit.
    std::vector<MalformedCase> cases = {
        {"truncated JSON", full.substr(0, full.size() / 2), "not valid JSON"},
        {"empty file", "", "not valid JSON"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12), "not valid JSON"},
        {"top is an array", "[1, 2]", "expected a JSON object"},
        {"other format", R"({"format": "cakeparade-frames", "version": 1, "root": {}})", "format"},
        {"unknown version", R"({"format": "cakeparade-scene", "version": 2, "root": {}})",
         "version"},
        {"no root", R"({"format": "cakeparade-scene", "version": 1})", "missing \"root\""},
        {"root is a string", sceneWithRoot(R"("Node")"), "root: expected an object"},
        {"unknown kind", sceneWithRoot(R"({"kind": "Spirte"})"), "root.kind: unknown kind"},
        {"kind is a number", sceneWithRoot(R"({"kind": 3})"), "root.kind: expected a string"},
        {"position of one number", sceneWithRoot(R"({"position": 5})"),
         "root.position: expected [x, y]"},
        {"position of three numbers", sceneWithRoot(R"({"position": [1, 2, 3]})"),
         "root.position: expected [x, y]"},
        {"position of strings", sceneWithRoot(R"({"position": ["1", "2"]})"),
         "root.position[0]: expected a number"},
        {"scale of a child", sceneWithRoot(R"({"children": [{}, {}, {}, {"scale": "big"}]})"),
         "root.children[3].scale: expected [x, y]"},
        {"negative size", sceneWithRoot(R"({"size": [-1, 10]})"), "root.size[0]"},
        {"huge number", sceneWithRoot(R"({"position": [1e300, 0]})"), "out of range"},
        {"number beyond double", sceneWithRoot(R"({"rotation": 1e999})"), "not valid JSON"},
        {"NaN-like value", sceneWithRoot(R"({"rotation": NaN})"), "not valid JSON"},
        {"infinity-like value", sceneWithRoot(R"({"rotation": Infinity})"), "not valid JSON"},
        {"tag beyond int", sceneWithRoot(R"({"tag": 1099511627776})"), "root.tag"},
        {"tag beyond int64", sceneWithRoot(R"({"tag": 18446744073709551615})"), "root.tag"},
        {"fractional tag", sceneWithRoot(R"({"tag": 1.5})"), "root.tag: expected an integer"},
        {"opacity above 255", sceneWithRoot(R"({"opacity": 300})"), "root.opacity"},
        {"colour of two", sceneWithRoot(R"({"color": [1, 2]})"), "root.color: expected [r, g, b]"},
        {"visible as text", sceneWithRoot(R"({"visible": "yes"})"), "root.visible"},
        {"children not an array", sceneWithRoot(R"({"children": {}})"),
         "root.children: expected an array"},
        {"child not an object", sceneWithRoot(R"({"children": [1]})"),
         "root.children[0]: expected an object"},
        {"nodes nested too deep", sceneWithRoot(nestedNodes(SceneFile::kMaxNodeDepth + 1)),
         "nested deeper than"},
        {"brackets nested too deep", std::string(100000, '['), "not valid JSON: nested deeper"},
        {"stencil not a node", sceneWithRoot(R"({"kind": "ClippingNode", "stencil": 1})"),
         "root.stencil: expected an object"},
        {"alpha threshold above 1",
         sceneWithRoot(R"({"kind": "ClippingNode", "alphaThreshold": 2})"), "root.alphaThreshold"},
        {"atlas label without item width",
         sceneWithRoot(R"({"kind": "AtlasLabel", "charMap": "Image/digits.png", "itemHeight": 4})"),
         "missing \"itemWidth\""},
        {"atlas label start of two characters",
         sceneWithRoot(R"({"kind": "AtlasLabel", "charMap": "Image/digits.png", "itemWidth": 4,
                           "itemHeight": 4, "startChar": "01"})"),
         "root.startChar: expected one character"},
        {"unknown blend", sceneWithRoot(R"({"kind": "Sprite", "blend": "screen"})"),
         "root.blend: unknown blend"},
        {"instance without file", sceneWithRoot(R"({"kind": "Instance"})"), "missing \"file\""},
        {"instance of a missing file",
         sceneWithRoot(R"({"kind": "Instance", "file": "Node/none.csb"})"),
         "root.file: Node/none.csb: file not found"},
        {"instance of itself", sceneWithRoot(R"({"kind": "Instance", "file": "Scene/Bad.csb"})"),
         "instance cycle"},
        {"instance cycle through another file",
         sceneWithRoot(R"({"children": [{"kind": "Instance", "file": "Node/a.csb"}]})"),
         "instance cycle",
         {{"Node/a.csb", sceneWithRoot(R"({"kind": "Instance", "file": "Scene/Bad.csb"})")}}},
        {"malformed instanced file",
         sceneWithRoot(R"({"kind": "Instance", "file": "Node/broken.csb"})"),
         "root.file: Node/broken.csb: root.scale: expected [x, y]",
         {{"Node/broken.csb", sceneWithRoot(R"({"scale": [1]})")}}},
        {"instances nested too deep",
         sceneWithRoot(R"({"kind": "Instance", "file": "Chain/0.csb"})"),
         "instances nested deeper than", instanceChain(SceneFile::kMaxInstanceDepth + 1)},
        {"instances multiplying past the node limit",
         sceneWithRoot(R"({"kind": "Instance", "file": "Fan/0.csb"})"), "more than",
         instanceFanOut()},
        {"timeline without duration", sceneWithRoot("{}", R"({"fps": 60})"),
         "missing \"duration\""},
        {"timeline key frames out of order",
         sceneWithRoot("{}", R"({"duration": 10, "tracks": [{"property": "rotation", "keys": [
             {"frame": 5, "value": 1}, {"frame": 5, "value": 2}]}]})"),
         "timeline.tracks[0].keys[1].frame: key frames must increase"},
        {"timeline key beyond the last frame",
         sceneWithRoot("{}", R"({"duration": 10, "tracks": [{"property": "rotation",
             "keys": [{"frame": 11, "value": 1}]}]})"),
         "timeline.tracks[0].keys[0].frame"},
        {"timeline unknown property",
         sceneWithRoot("{}", R"({"duration": 10, "tracks": [{"property": "skew",
             "keys": [{"frame": 1, "value": 1}]}]})"),
         "timeline.tracks[0].property: unknown property"},
        {"timeline unknown ease",
         sceneWithRoot("{}", R"({"duration": 10, "tracks": [{"property": "opacity",
             "keys": [{"frame": 1, "value": 1, "ease": "bounce"}]}]})"),
         "timeline.tracks[0].keys[0].ease"},
        {"timeline track of a missing node",
         sceneWithRoot("{}", R"({"duration": 10, "tracks": [{"node": "Pebble",
             "property": "visible", "keys": [{"frame": 1, "value": true}]}]})"),
         "timeline.tracks[0].node: no node \"Pebble\""},
        {"timeline picture on a plain node",
         sceneWithRoot(R"({"children": [{"name": "n"}]})",
                       R"({"duration": 10, "tracks": [{"node": "n", "property": "picture",
             "keys": [{"frame": 1, "value": "Image/bg.png"}]}]})"),
         "timeline.tracks[0].property"},
        {"timeline negative event frame",
         sceneWithRoot("{}", R"({"duration": 10, "events": [{"frame": -1, "name": "123"}]})"),
         "timeline.events[0].frame"},
        {"timeline fps of zero", sceneWithRoot("{}", R"({"fps": 0, "duration": 10})"),
         "timeline.fps"},
    };
    return cases;
}

// Runs every case under the same file name and expects no tree at all, not even the part that was
// read before the mistake.
TEST_F(SceneFileTest, MalformedFilesGiveNothingAndOneLogLineNamingFileAndProblem) {
    for (const MalformedCase& c : malformedCases()) {
        SCOPED_TRACE(c.label);
        res.write("Scene/Bad.csb", c.text);
        // Further files stay in the folder for the cases that follow, as `res` lives for the whole
        // test. Their names must therefore not collide, and no case may create Node/none.csb,
        // which another needs to be absent.
        for (const auto& [name, text] : c.extra) res.write(name, text);
        // Starts after the files are written, so only what the load itself says is counted.
        LogCapture logs;
        EXPECT_EQ(SceneFile::load("Scene/Bad.csb"), nullptr);
        ASSERT_EQ(logs.size(), 1u) << logs.joined();
        // The line begins with the file that was asked for, even when the mistake is in an
        // instanced one. The path of the inner file then follows, as in "root.file:
        // Node/broken.csb: root.scale".
        EXPECT_TRUE(logs.contains("Scene/Bad.csb: ")) << logs.joined();
        EXPECT_TRUE(logs.contains(c.problem)) << logs.joined();
    }
}

TEST_F(SceneFileTest, AMissingFileGivesNothingAndOneLogLine) {
    LogCapture logs;
    EXPECT_EQ(SceneFile::load("Scene/None.csb"), nullptr);
    EXPECT_EQ(SceneFile::loadTimeline("Scene/None.csb"), nullptr);
    // One line from load() and one from loadTimeline(). Both must give the same message.
    ASSERT_EQ(logs.size(), 2u) << logs.joined();
    for (const std::string& line : logs.texts())
        EXPECT_NE(line.find("Scene/None.csb: file not found"), std::string::npos) << line;
}

TEST_F(SceneFileTest, TimelineOfAFileWithoutOneIsNothingWithOneLogLine) {
    // A valid scene that only lacks a timeline. load() accepts such a file, so the fault lies in
    // asking for a timeline and the message says just that.
    res.write("Scene/Still.csb", sceneWithRoot("{}"));
    LogCapture logs;
    EXPECT_EQ(SceneFile::loadTimeline("Scene/Still.csb"), nullptr);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(logs.contains("Scene/Still.csb: no timeline")) << logs.joined();
}

TEST_F(SceneFileTest, EveryLoadOfATimelineIsANewObject) {
    // Only the duration is given, so the rate of 60 checked at the end is the default.
    res.write("Node/figure.csb", sceneWithRoot("{}", R"({"duration": 20})"));
    auto a = SceneFile::loadTimeline("Node/figure.csb");
    auto b = SceneFile::loadTimeline("Node/figure.csb");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Both are still held here, so different pointers mean two separate objects, and two users of
    // one file do not share a timeline.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getDuration(), 20);
    EXPECT_EQ(a->getFramesPerSecond(), 60);
}

}  // namespace
}  // namespace engine
