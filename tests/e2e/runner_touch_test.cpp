// Touches and the back key through the runner: each touch command reaches the game's buttons
// as a finger would, and the exit window opens, blocks and closes over the running scene.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/e2e/exit_window_pictures.h"
#include "tests/e2e/runner_session.h"
#include "tests/support/temp_folder.h"

namespace e2e {
namespace {

using testing_support::TempFolder;

using nlohmann::json;

// The scene a press of the start button leads to. `scene` answers this name while the transition
// is still running, so a test can ask straight after the gesture whether the press acted.
constexpr const char* kIntroClass = "PassingAnimation";

// std::to_string writes plain decimals with six places, 960 as "960.000000", never an exponent, so
// a coordinate stays one simple number in the command line.
std::string num(float v) { return std::to_string(v); }

/// The centre of a node's world bounding box as printed by `node`.
std::optional<engine::Vec2> centreOf(const json& node) {
    // `node` answers null for a node that is not there. Returning nullopt lets the caller's
    // ASSERT_TRUE stop the test before a position is read from nothing.
    if (!node.is_object() || !node.contains("bbox")) return std::nullopt;
    const json& b = node["bbox"];
    // The box is x, y, width, height: [100, 50, 40, 20] has its centre at (120, 60).
    return engine::Vec2{b[0].get<float>() + b[2].get<float>() / 2,
                        b[1].get<float>() + b[3].get<float>() / 2};
}

// A point on the title picture, far from every button of the title screen.
constexpr engine::Vec2 kAway{960, 1000};

struct Gesture {
    const char* name;
    // A function rather than a fixed text, because the button's centre is known only once the game
    // is running. Each line it returns must end in a newline, the last one too, or the test's
    // sending loop drops it.
    std::string (*lines)(engine::Vec2 button);
    bool presses;  ///< the start button acts
};

// The start button should act only when the same touch both comes down and lifts on it. In the
// rows marked false one of the two is missing, happens elsewhere, or the touch is cancelled.
// `down`, `move`, `up` and `cancel` are followed by `frames` because touches are dispatched by a
// frame; `tap`, `tapnode` and `drag` need no such line.
const Gesture kGestures[] = {
    {"tapnode", [](engine::Vec2) { return std::string("tapnode btnNode/startBtn\n"); }, true},
    {"tap", [](engine::Vec2 c) { return "tap " + num(c.x) + " " + num(c.y) + "\n"; }, true},
    {"down and up",
     [](engine::Vec2 c) {
         const std::string at = num(c.x) + " " + num(c.y);
         return "down 1 " + at + "\nframes 1\nup 1 " + at + "\nframes 1\n";
     },
     true},
    {"down and up of another finger",
     [](engine::Vec2 c) {
         // The same gesture with another touch id: the button must not depend on the finger being
         // number 1.
         const std::string at = num(c.x) + " " + num(c.y);
         return "down 9 " + at + "\nframes 1\nup 9 " + at + "\nframes 1\n";
     },
     true},
    {"drag within the button",
     [](engine::Vec2 c) {
         // A drift of 4 by 3, five units in all, stays on the button and must still count as a
         // press.
         return "drag " + num(c.x) + " " + num(c.y) + " " + num(c.x + 4) + " " + num(c.y + 3) +
                " 0.1\n";
     },
     true},
    {"move off the button, then lift",
     [](engine::Vec2 c) {
         return "down 1 " + num(c.x) + " " + num(c.y) + "\nframes 1\nmove 1 " + num(kAway.x) + " " +
                num(kAway.y) + "\nframes 1\nup 1 " + num(kAway.x) + " " + num(kAway.y) +
                "\nframes 1\n";
     },
     false},
    {"cancelled touch",
     [](engine::Vec2 c) {
         // The cancel comes at the point of the press, so only the cancelling, not a move off the
         // button, can keep it from acting.
         const std::string at = num(c.x) + " " + num(c.y);
         return "down 1 " + at + "\nframes 1\ncancel 1 " + at + "\nframes 1\n";
     },
     false},
    {"drag off the button",
     [](engine::Vec2 c) {
         return "drag " + num(c.x) + " " + num(c.y) + " " + num(kAway.x) + " " + num(kAway.y) +
                " 0.2\n";
     },
     false},
    {"lift without a press",
     [](engine::Vec2 c) { return "up 1 " + num(c.x) + " " + num(c.y) + "\nframes 1\n"; }, false},
    {"press elsewhere, lift on the button",
     [](engine::Vec2 c) {
         // The finger lifts on the button but came down elsewhere: a button must not take up a
         // touch that slides onto it.
         return "down 1 " + num(kAway.x) + " " + num(kAway.y) + "\nframes 1\nmove 1 " + num(c.x) +
                " " + num(c.y) + "\nframes 1\nup 1 " + num(c.x) + " " + num(c.y) + "\nframes 1\n";
     },
     false},
    {"down only",
     [](engine::Vec2 c) { return "down 1 " + num(c.x) + " " + num(c.y) + "\nframes 2\n"; }, false},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Gesture.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Gesture& g, std::ostream* os) { *os << g.name; }

class RunnerTouch : public testing::TestWithParam<Gesture> {};

TEST_P(RunnerTouch, StartButtonActsOnlyOnALiftOverIt) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb");
    Session s;
    s.send("wait 7");  // the title screen, its buttons settled
    const auto button = centreOf(s.ask("node btnNode/startBtn")["node"]);
    ASSERT_TRUE(button) << "the title has no start button";
    std::string lines = GetParam().lines(*button);
    // Sends the text line by line: "down 1 …\nframes 1\n" becomes two commands. `nl` is set in the
    // condition before the body or the step reads it, and text after the last newline is not sent.
    for (std::size_t at = 0, nl; (nl = lines.find('\n', at)) != std::string::npos; at = nl + 1)
        s.send(lines.substr(at, nl - at));
    const json scene = s.ask("scene");
    if (GetParam().presses) {
        EXPECT_EQ(scene["scene"], kIntroClass) << GetParam().name;
        EXPECT_EQ(scene["transition"], true) << "the intro comes in through the tiled fade";
    } else {
        // Both answers matter: the title is still the scene and no change to another has begun.
        EXPECT_EQ(scene["scene"], kEntranceClass) << GetParam().name;
        EXPECT_EQ(scene["transition"], false);
    }
    EXPECT_EQ(s.finish(), 0) << s.errors();
}

INSTANTIATE_TEST_SUITE_P(Gestures, RunnerTouch, testing::ValuesIn(kGestures),
                         [](const testing::TestParamInfo<Gesture>& p) {
                             // The names hold spaces and commas, which GoogleTest does not accept
                             // in a test name.
                             return caseName(p.param.name);
                         });

/// A session on resources made of the exit window's pictures only.
struct ExitWindowRun {
    TempFolder res;
    RunOptions options;
    ExitWindowRun() {
        // EXPECT and not ASSERT, since a constructor cannot hold the `return` with a value that
        // ASSERT expands to. A failure is recorded and the test runs on.
        EXPECT_TRUE(writeExitWindowPictures(res.path()));
        options.res = res.path();
    }
};

/// Names of the running scene's own children, in order.
std::vector<std::string> topLevelNames(const json& tree) {
    std::vector<std::string> names;
    // A node without children gives an empty list, but `tree` itself must be an object: value()
    // throws on any other kind.
    for (const auto& child : tree.value("children", json::array()))
        names.push_back(child.value("name", ""));
    return names;
}

TEST(RunnerBackKey, OpensTheWindowOnTheRunningSceneAndClosesItAgain) {
    ExitWindowRun fixture;
    Session s(fixture.options);
    s.send("frames 10");
    const auto before = topLevelNames(s.ask("tree")["tree"]);
    s.send("back");
    s.send("frames 1");
    auto opened = before;
    // Comparing the whole list checks three things at once: the window's nodes come after the
    // scene's own, in this order, and nothing else is added.
    opened.insert(opened.end(), {"KeepOut", "layerColor_", "window"});
    EXPECT_EQ(topLevelNames(s.ask("tree")["tree"]), opened);
    EXPECT_EQ(s.ask("scene")["scene"], kSplashClass) << "the window is not a scene of its own";
    s.send("back");
    s.send("frames 1");
    EXPECT_EQ(topLevelNames(s.ask("tree")["tree"]), before);
    EXPECT_EQ(s.ask("node KeepOut")["node"], nullptr);
    EXPECT_EQ(s.finish(), 0) << s.errors();
}

TEST(RunnerBackKey, NoClosesTheWindowAndYesEndsTheRun) {
    ExitWindowRun fixture;
    // No `frames` follows the tap on No, so the first `node` must already find the window gone.
    // The second `back` opens it again for Yes.
    const RunResult run = runScript(
        "back\nframes 1\ntapnode window/No\nnode KeepOut\nback\nframes 1\nnode KeepOut\n"
        "tapnode window/Yes\nscene\nfiles\n",
        fixture.options);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto nodes = valuesOf(run, "node");
    ASSERT_EQ(nodes.size(), 2u) << run.err;
    EXPECT_EQ(nodes[0], nullptr) << "No left the window open";
    EXPECT_TRUE(nodes[1].is_object()) << "back did not open the window again";
    // Yes ends the game: the lines after it are not run.
    EXPECT_EQ(run.lines.size(), 2u) << run.err;
}

TEST(RunnerBackKey, YesShowsItsPressedPictureOnlyWhileTheFingerIsOnIt) {
    ExitWindowRun fixture;
    Session s(fixture.options);
    s.send("back");
    s.send("frames 1");
    const auto yes = centreOf(s.ask("node window/Yes")["node"]);
    ASSERT_TRUE(yes);
    // Asks the running game anew at each call, since the picture changes between the steps.
    auto picture = [&s] { return s.ask("node window/Yes")["node"]["texture"]; };
    EXPECT_EQ(picture(), "returnWindow/confirm_1.png");
    s.send("down 3 " + num(yes->x) + " " + num(yes->y));
    s.send("frames 1");
    EXPECT_EQ(picture(), "returnWindow/confirm_2.png");
    s.send("move 3 " + num(kAway.x) + " " + num(kAway.y));
    s.send("frames 1");
    EXPECT_EQ(picture(), "returnWindow/confirm_1.png");
    // The touch began on Yes, so sliding back onto it shows the pressed picture again, without a
    // new press.
    s.send("move 3 " + num(yes->x + 5) + " " + num(yes->y));
    s.send("frames 1");
    EXPECT_EQ(picture(), "returnWindow/confirm_2.png");
    // The finger must leave before it lifts: a lift on Yes would end the run and leave nothing to
    // ask. The move and the lift share one frame.
    s.send("move 3 " + num(kAway.x) + " " + num(kAway.y));
    s.send("up 3 " + num(kAway.x) + " " + num(kAway.y));
    s.send("frames 1");
    // Lifted off the button: the game goes on with the window open.
    EXPECT_EQ(picture(), "returnWindow/confirm_1.png");
    EXPECT_EQ(s.ask("scene")["scene"], kSplashClass);
    EXPECT_EQ(s.finish(), 0) << s.errors();
}

TEST(RunnerBackKey, TheWindowGoesWithItsScene) {
    ExitWindowRun fixture;
    Session s(fixture.options);
    // Ten frames before the splash ends: one opens the window with the splash still running, and
    // the next 20 carry the run past its end.
    s.send("frames " + std::to_string(kSplashFrames - 10));
    s.send("back");
    s.send("frames 1");
    EXPECT_TRUE(s.ask("node KeepOut")["node"].is_object());
    s.send("frames 20");  // the splash is replaced
    EXPECT_NE(s.ask("scene")["scene"], kSplashClass);
    EXPECT_EQ(s.ask("node KeepOut")["node"], nullptr);
    s.send("back");  // opens a new window on the new scene
    s.send("frames 1");
    EXPECT_TRUE(s.ask("node KeepOut")["node"].is_object());
    EXPECT_EQ(s.finish(), 0) << s.errors();
}

// The host posts its back key to the engine's thread, so a frame dispatches its touches first and
// opens the window after them, whichever came first; the window then cancels every touch that is
// down. Whatever the order, a press of the frame the window opens in never acts below it.
struct BackAndPress {
    const char* name;
    const char* lines;  ///< "AT" stands for the start button's centre
};

// Each row leaves finger 1 down and the window open; the test itself lifts the finger afterwards.
const BackAndPress kBackAndPress[] = {
    {"back, then a press in the same frame", "back\ndown 1 AT\nframes 1\n"},
    {"a press, then back in the same frame", "down 1 AT\nback\nframes 1\n"},
    {"a press, then back in the next frame", "down 1 AT\nframes 1\nback\nframes 1\n"},
    {"back and a frame, then a press", "back\nframes 1\ndown 1 AT\nframes 1\n"},
};

void PrintTo(const BackAndPress& b, std::ostream* os) { *os << b.name; }

class RunnerBackKeyAndTouch : public testing::TestWithParam<BackAndPress> {};

TEST_P(RunnerBackKeyAndTouch, APressDownWhenTheWindowOpensNeverActsBelowIt) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb", "returnWindow/window.png");
    Session s;
    s.send("wait 7");
    // Kept whole, as it gives both the point to press and the picture of the button at rest to
    // compare with later.
    const json idle = s.ask("node btnNode/startBtn")["node"];
    const auto start = centreOf(idle);
    ASSERT_TRUE(start);
    const std::string at = num(start->x) + " " + num(start->y);
    std::string lines = GetParam().lines;
    // Starts from the front after each replacement. It ends because the coordinates put in hold no
    // "AT" themselves.
    for (std::size_t pos; (pos = lines.find("AT")) != std::string::npos;) lines.replace(pos, 2, at);
    for (std::size_t from = 0, nl; (nl = lines.find('\n', from)) != std::string::npos;
         from = nl + 1)
        s.send(lines.substr(from, nl - from));
    EXPECT_TRUE(s.ask("node KeepOut")["node"].is_object()) << "the window is not open";
    EXPECT_EQ(s.ask("node btnNode/startBtn")["node"]["texture"], idle["texture"])
        << "the start button is still pressed under the window";
    // Lifts where the press was made, the one place where a touch that had survived the window's
    // opening would make the start button act.
    s.send("up 1 " + at);
    s.send("frames 1");
    EXPECT_EQ(s.ask("scene")["scene"], kEntranceClass) << "the press acted below the window";
    EXPECT_EQ(s.finish(), 0) << s.errors();
}

INSTANTIATE_TEST_SUITE_P(Orders, RunnerBackKeyAndTouch, testing::ValuesIn(kBackAndPress),
                         [](const testing::TestParamInfo<BackAndPress>& p) {
                             return caseName(p.param.name);
                         });

TEST(RunnerBackKey, ActsAtTheNextFrameNotAtOnce) {
    ExitWindowRun fixture;
    const RunResult run =
        runScript("back\nnode KeepOut\nframes 1\nnode KeepOut\n", fixture.options);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto nodes = valuesOf(run, "node");
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0], nullptr) << "the window opened before a frame ran";
    EXPECT_TRUE(nodes[1].is_object()) << "the window did not open at the next frame";
}

TEST(RunnerBackKey, TouchesBelowTheOpenWindowDoNothing) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb", "returnWindow/window.png");
    Session s;
    s.send("wait 7");
    const auto start = centreOf(s.ask("node btnNode/startBtn")["node"]);
    ASSERT_TRUE(start);
    s.send("back");
    s.send("frames 1");
    // Three ways to reach below the window: by the button's name, by its position, and by a drag
    // across the screen.
    s.send("tapnode btnNode/startBtn");
    s.send("tap " + num(start->x) + " " + num(start->y));
    s.send("drag 300 300 1500 800 0.2");
    s.send("frames 5");
    EXPECT_EQ(s.ask("scene"), json({{"scene", kEntranceClass}, {"transition", false}}));
    EXPECT_TRUE(s.ask("node KeepOut")["node"].is_object()) << "a touch closed the window";
    s.send("back");
    s.send("frames 1");
    // The same command that did nothing under the window now starts the intro, which shows that it
    // was the window that held it back.
    s.send("tapnode btnNode/startBtn");
    EXPECT_EQ(s.ask("scene")["scene"], kIntroClass) << "the title did not come back to life";
    EXPECT_EQ(s.finish(), 0) << s.errors();
}

}  // namespace
}  // namespace e2e
