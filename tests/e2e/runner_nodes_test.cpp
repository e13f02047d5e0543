// What `node` and `tree` report about the running scene, how paths find nodes, and the host's
// compression notice, which changes nothing while no scene asks for it.

#include <gtest/gtest.h>

#include "tests/e2e/exit_window_pictures.h"
#include "tests/e2e/runner_session.h"
#include "tests/support/temp_folder.h"

namespace e2e {
namespace {

using testing_support::TempFolder;

using nlohmann::json;

// Points the game at a folder filled with just the exit window's pictures, so the tests using it
// need no built resources. The options carry the folder's path, not the folder, so the caller has
// to keep its TempFolder alive until the run has ended. A failed write is reported as a test
// failure, but the run still goes ahead.
RunOptions exitWindowOnly(const TempFolder& res) {
    EXPECT_TRUE(writeExitWindowPictures(res.path()));
    RunOptions options;
    options.res = res.path();
    return options;
}

// x and y are the corner with the smallest coordinates, not the centre; the tolerance absorbs
// float rounding. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectBox(const json& node, float x, float y, float w, float h) {
    ASSERT_TRUE(node.is_object());
    const json& b = node["bbox"];
    ASSERT_EQ(b.size(), 4u) << node;
    EXPECT_NEAR(b[0].get<double>(), x, 0.01) << node["name"];
    EXPECT_NEAR(b[1].get<double>(), y, 0.01) << node["name"];
    EXPECT_NEAR(b[2].get<double>(), w, 0.01) << node["name"];
    EXPECT_NEAR(b[3].get<double>(), h, 0.01) << node["name"];
}

TEST(RunnerNode, DescribesTheExitWindowsNodes) {
    TempFolder res;
    const RunResult run =
        runScript("back\nframes 1\nnode KeepOut\nnode layerColor_\nnode window\nnode window/Yes\n",
                  exitWindowOnly(res));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto nodes = valuesOf(run, "node");
    ASSERT_EQ(nodes.size(), 4u);

    const json& keepOut = nodes[0];
    EXPECT_EQ(keepOut["name"], "KeepOut");
    EXPECT_EQ(keepOut["visible"], true);
    EXPECT_EQ(keepOut["shown"], true);
    EXPECT_EQ(keepOut["x"], 960.0);
    EXPECT_EQ(keepOut["y"], 540.0);
    EXPECT_EQ(keepOut["scaleX"], 10.0);
    EXPECT_EQ(keepOut["scaleY"], 10.0);
    // Fully transparent, yet visible, shown and touch-enabled: those flags do not follow the
    // opacity.
    EXPECT_EQ(keepOut["opacity"], 0);
    EXPECT_EQ(keepOut["touchEnabled"], true);
    EXPECT_EQ(keepOut["actions"], 0);
    // The window's 600 x 300 picture ten times over, centred.
    expectBox(keepOut, 960 - 3000, 540 - 1500, 6000, 3000);

    const json& shade = nodes[1];
    EXPECT_EQ(shade["opacity"], 100);
    EXPECT_EQ(shade["color"], json({0, 0, 0}));
    expectBox(shade, 0, 0, 1920, 1080);
    EXPECT_FALSE(shade.contains("texture")) << "a colour layer has no picture";

    const json& window = nodes[2];
    EXPECT_EQ(window["texture"], "returnWindow/window.png");
    EXPECT_EQ(window["scaleX"], 1.5);
    EXPECT_EQ(window["rotation"], 0.0);
    EXPECT_EQ(window["color"], json({255, 255, 255}));
    EXPECT_FALSE(window.contains("touchEnabled")) << "a sprite is not a widget";
    // The 600 x 300 picture at scale 1.5 measures 900 x 450; centred on (960, 540), its corner is
    // at 960 - 450 = 510 and 540 - 225 = 315.
    expectBox(window, 510, 315, 900, 450);

    const json& yes = nodes[3];
    EXPECT_EQ(yes["name"], "Yes");
    EXPECT_EQ(yes["texture"], "returnWindow/confirm_1.png");
    const engine::Vec2 centre = yesButtonCentre();
    // The corner lies half the 300 x 150 size away from the centre: 150 less in x and 75 less in
    // y.
    expectBox(yes, centre.x - 150, centre.y - 150 / 2.f, 300, 150);
}

struct PathCase {
    const char* path;
    const char* found;  ///< name of the node found; null: none
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// PathCase; failures then show the path instead of the raw bytes of the struct.
void PrintTo(const PathCase& p, std::ostream* os) { *os << "'" << p.path << "'"; }

class RunnerNodePath : public testing::TestWithParam<PathCase> {};

TEST_P(RunnerNodePath, FindsTheFirstNodeWhoseNamesEndWithThePath) {
    TempFolder res;
    const RunResult run = runScript("back\nframes 1\nnode " + std::string(GetParam().path) + "\n",
                                    exitWindowOnly(res));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto nodes = valuesOf(run, "node");
    // A path that finds nothing still prints a line, with null under "node", and valuesOf keeps
    // that null, so one value is expected in either case.
    ASSERT_EQ(nodes.size(), 1u);
    if (GetParam().found) {
        ASSERT_TRUE(nodes[0].is_object()) << GetParam().path;
        EXPECT_EQ(nodes[0]["name"], GetParam().found);
    } else {
        EXPECT_EQ(nodes[0], nullptr) << GetParam().path;
    }
}

// Empty parts of a path are skipped, so "/window/No" and "window//No" still find No. Each part has
// to match a whole name, case included, which rules out "yes" and "window/Ye". Parts lead from
// parent to child, which rules out "window/Yes/No", where the two buttons are siblings.
INSTANTIATE_TEST_SUITE_P(Paths, RunnerNodePath,
                         testing::Values(PathCase{"Yes", "Yes"}, PathCase{"window/Yes", "Yes"},
                                         PathCase{"window/No", "No"}, PathCase{"/window/No", "No"},
                                         PathCase{"window//No", "No"},
                                         PathCase{"KeepOut", "KeepOut"},
                                         PathCase{"KeepOut/Yes", nullptr},
                                         PathCase{"window/Yes/No", nullptr},
                                         PathCase{"Maybe", nullptr}, PathCase{"yes", nullptr},
                                         PathCase{"window/Ye", nullptr}));

TEST(RunnerNode, HiddenNodesAreNotShown) {
    SKIP_WITHOUT_BUILT_RESOURCES("Loading/LoadingLayer.csb", "Loading/Box.csb");
    // The studio logo is hidden in the splash's file and shown once the box has opened.
    const RunResult run = runScript("frames 1\nnode Box/Pebble\nwait 4\nnode Box/Pebble\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto nodes = valuesOf(run, "node");
    ASSERT_EQ(nodes.size(), 2u);
    ASSERT_TRUE(nodes[0].is_object());
    EXPECT_EQ(nodes[0]["visible"], false);
    EXPECT_EQ(nodes[0]["shown"], false);
    // The second look comes after 1 + 240 = 241 frames, short of the 360 at which the title
    // replaces the splash, so the box is still in the scene.
    EXPECT_EQ(nodes[1]["visible"], true);
    EXPECT_EQ(nodes[1]["shown"], true);
    EXPECT_GE(nodes[1]["actions"], 1) << "the logo wobbles once shown";
}

// The first wait of 7 s is 420 frames, past the 360 at which the title appears, so the start
// button is there to be tapped. Only scene, node and store print, which gives the three lines
// checked below.
TEST(RunnerNode, LabelsReportTheirText) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb", "Layer/PassingAnimation.csb",
                                 "Scene/MainInterface.csb");
    // Title, start, the intro, then the hub with its coin counter.
    const RunResult run =
        runScript("wait 7\ntapnode btnNode/startBtn\nwait 7\nscene\nnode goldCoins/money\nstore\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 3u) << run.err;
    EXPECT_EQ(run.lines[0]["scene"], "MainInterface");
    const json& money = run.lines[1]["node"];
    ASSERT_TRUE(money.is_object()) << "the hub has no coin counter";
    const json& coins = run.lines[2]["store"]["goldCoins_num"];
    ASSERT_TRUE(coins.is_number_integer());
    // The text is compared with the stored number rather than a fixed one, so the test holds
    // whatever amount a new game starts with.
    EXPECT_EQ(money["text"], std::to_string(coins.get<int>()));
}

/// Checks that every node of a tree carries the fields of `node` and nests its children.
void expectNodeFields(const json& node, int& count) {
    // The node counts itself before its children, so after the outermost call the count is the
    // size of the whole tree, provided the caller started it at 0.
    ++count;
    for (const char* key : {"name", "type", "tag", "visible", "shown", "x", "y", "bbox", "scaleX",
                            "scaleY", "rotation", "opacity", "color", "zOrder", "actions"})
        EXPECT_TRUE(node.contains(key)) << key << " missing in " << node.value("name", "?");
    // A node without a children array ends just this call; its siblings are still checked.
    ASSERT_TRUE(node.contains("children") && node["children"].is_array());
    for (const auto& child : node["children"]) expectNodeFields(child, count);
}

TEST(RunnerTree, NestsTheRunningSceneWithTheFieldsOfNode) {
    TempFolder res;
    const RunResult run = runScript("back\nframes 1\ntree\nnode window/No\n", exitWindowOnly(res));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 2u);
    const json& tree = run.lines[0]["tree"];
    // The exit window joins the running scene instead of replacing it, so the root is still the
    // splash.
    EXPECT_EQ(tree["type"], kSplashClass);
    int count = 0;
    expectNodeFields(tree, count);
    // The scene, the three nodes of the window, its title and its two buttons.
    EXPECT_GE(count, 7);
    // The tree shows the same node as `node`, under its parent.
    json window;
    for (const auto& child : tree["children"])
        if (child["name"] == "window") window = child;
    ASSERT_TRUE(window.is_object()) << "no window in the tree";
    json no;
    for (const auto& child : window["children"])
        if (child["name"] == "No") no = child;
    ASSERT_TRUE(no.is_object());
    // The answer to "node" has no children, so they have to go before the two objects can be
    // equal; every other field must then match exactly.
    no.erase("children");
    EXPECT_EQ(no, run.lines[1]["node"]);
}

// No command moves time on between the two trees, so running animations cannot make them differ.
// The second notice is followed by a second of play, to see that the title is still the scene
// afterwards.
TEST(RunnerCompress, LeavesTheRunningSceneAsItIs) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb");
    // No scene of this build squeezes itself for a banner, so the notice changes no node.
    const RunResult run = runScript("wait 7\ntree\ncompress\ntree\ncompress\nwait 1\nscene\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto trees = valuesOf(run, "tree");
    ASSERT_EQ(trees.size(), 2u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole trees.
    EXPECT_TRUE(trees[0] == trees[1]) << "the compression notice changed the scene";
    EXPECT_EQ(valuesOf(run, "scene"), std::vector<json>{kEntranceClass});
}

}  // namespace
}  // namespace e2e
