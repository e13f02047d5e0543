// Time in the runner: frames and waits, the splash's hand-over to the title, the frozen
// background, the sounds of the first scenes and reproducible runs from a seed.

#include <gtest/gtest.h>

#include "tests/e2e/runner_session.h"

namespace e2e {
namespace {

using nlohmann::json;

struct SceneAt {
    const char* advance;  ///< the commands that move time on
    const char* scene;    ///< the class shown then
};

void PrintTo(const SceneAt& s, std::ostream* os) { *os << "'" << s.advance << "'"; }

class RunnerSplashTime : public testing::TestWithParam<SceneAt> {};

TEST_P(RunnerSplashTime, SplashIsReplacedByTheTitleAtSixSeconds) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb");
    const RunResult run = runScript(std::string(GetParam().advance) + "\nscene\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["scene"], GetParam().scene) << GetParam().advance;
    EXPECT_EQ(run.lines[0]["transition"], false);
}

INSTANTIATE_TEST_SUITE_P(
    FramesAndWaits, RunnerSplashTime,
    testing::Values(SceneAt{"frames 0", kSplashClass}, SceneAt{"frames 1", kSplashClass},
                    SceneAt{"frames 359", kSplashClass}, SceneAt{"frames 360", kEntranceClass},
                    SceneAt{"frames 361", kEntranceClass},
                    SceneAt{"frames 200\nframes 159", kSplashClass},
                    SceneAt{"frames 200\nframes 160", kEntranceClass},
                    SceneAt{"wait 5.99", kSplashClass},  // 359.4 frames round to 359
                    SceneAt{"wait 6", kEntranceClass}, SceneAt{"wait 3\nwait 3", kEntranceClass},
                    SceneAt{"wait 5.9\nframes 5", kSplashClass},
                    SceneAt{"wait 0\nwait -2\nframes 359", kSplashClass},
                    SceneAt{"wait 60", kEntranceClass}));

TEST(RunnerLifecycle, AFrozenSplashDoesNotAdvance) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb");
    Session s;
    s.send("wait 1");
    s.ask("sounds");  // forget the launch's sounds
    s.send("background");
    s.send("frames 900");
    EXPECT_EQ(s.ask("scene")["scene"], kSplashClass) << "the splash moved on in the background";
    EXPECT_EQ(s.ask("sounds")["sounds"], json::array()) << "a timer fired in the background";
    // Back in front, the 5 s that were left are still left.
    s.send("foreground");
    s.send("frames 299");
    EXPECT_EQ(s.ask("scene")["scene"], kSplashClass);
    s.send("frames 1");
    EXPECT_EQ(s.ask("scene")["scene"], kEntranceClass);
    EXPECT_EQ(s.finish(), 0) << s.errors();
}

TEST(RunnerLifecycle, ForegroundWithoutBackgroundChangesNothing) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb");
    const RunResult run = runScript("foreground\nframes 359\nscene\nforeground\nframes 1\nscene\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto scenes = valuesOf(run, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], kSplashClass);
    EXPECT_EQ(scenes[1], kEntranceClass);
}

json effect(const char* path) {
    return {{"op", "effect"}, {"path", path}, {"loop", false},
            {"pitch", 1.0},   {"pan", 0.0},   {"gain", 1.0}};
}

TEST(RunnerSounds, SplashSoundsComeFirstAfterLaunch) {
    SKIP_WITHOUT_BUILT_RESOURCES("Loading/LoadingLayer.csb", "Loading/Box.csb");
    Session s;
    const json launch = s.ask("sounds")["sounds"];
    const json expected = json::array({
        {{"op", "preload"}, {"path", "Loading/sound/jinglewick.mp3"}},
        {{"op", "preload"}, {"path", "Loading/sound/pebble wick.mp3"}},
        effect("Loading/sound/gb.mp3"),
    });
    EXPECT_EQ(launch, expected);
    // Each call is reported once: the next report starts empty.
    EXPECT_EQ(s.ask("sounds")["sounds"], json::array());
    EXPECT_EQ(s.finish(), 0) << s.errors();
}

TEST(RunnerSounds, JinglesThenTheTitleMusicFollow) {
    SKIP_WITHOUT_BUILT_RESOURCES("Loading/LoadingLayer.csb", "Loading/Box.csb",
                                 "Layer/EntranceInterface.csb");
    const RunResult run = runScript("sounds\nframes 359\nsounds\nframes 1\nsounds\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto reports = valuesOf(run, "sounds");
    ASSERT_EQ(reports.size(), 3u);
    // The two jingles play once each during the splash, the first one first.
    EXPECT_EQ(reports[1], json::array({effect("Loading/sound/pebble wick.mp3"),
                                       effect("Loading/sound/jinglewick.mp3")}));
    // The title starts its looping music; nothing of the splash repeats.
    bool music = false;
    for (const auto& call : reports[2]) {
        EXPECT_NE(call.value("path", ""), "Loading/sound/gb.mp3");
        if (call["op"] == "music") {
            EXPECT_EQ(call["path"], "Music/bgm_home.mp3");
            EXPECT_EQ(call["loop"], true);
            music = true;
        }
    }
    EXPECT_TRUE(music) << reports[2];
}

/// Paper pieces flying out of the splash's box, in a tree.
std::size_t piecesInFlight(const json& node) {
    if (node.value("name", "") == "OuterBoxNode") return node["children"].size();
    for (const auto& child : node.value("children", json::array()))
        if (const std::size_t n = piecesInFlight(child)) return n;
    return 0;
}

/// Trees every half second through the splash's bursts of randomly thrown paper pieces.
std::vector<json> treesThroughTheBursts(const std::vector<std::string>& args,
                                        const std::string& seedLine) {
    RunOptions options;
    options.extraArgs = args;
    std::string script = seedLine;
    for (int i = 0; i < 6; ++i) script += "wait 0.5\ntree\n";
    const RunResult run = runScript(script, options);
    EXPECT_EQ(run.status, 0) << run.err;
    return valuesOf(run, "tree");
}

struct Seeding {
    const char* how;
    std::vector<std::string> first, second;  ///< options of the two runs
    std::string firstLine, secondLine;       ///< lines of the two runs before time moves on
    bool same;
};

void PrintTo(const Seeding& s, std::ostream* os) { *os << s.how; }

class RunnerSeed : public testing::TestWithParam<Seeding> {};

TEST_P(RunnerSeed, SameSeedGivesTheSameTree) {
    SKIP_WITHOUT_BUILT_RESOURCES("Loading/LoadingLayer.csb", "Loading/Box.csb");
    const Seeding& p = GetParam();
    const auto a = treesThroughTheBursts(p.first, p.firstLine);
    const auto b = treesThroughTheBursts(p.second, p.secondLine);
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 6u);
    std::size_t pieces = 0;
    for (const auto& tree : a) pieces += piecesInFlight(tree);
    ASSERT_GT(pieces, 0u) << "no paper pieces flew in the first 3 s, so nothing was random";
    // Whole trees are compared; printing them would bury the message.
    if (p.same) {
        EXPECT_TRUE(a == b) << p.how << ": the trees differ";
    } else {
        EXPECT_FALSE(a == b) << p.how << ": the seed changes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, RunnerSeed,
    testing::Values(Seeding{"seed command twice", {}, {}, "seed 7\n", "seed 7\n", true},
                    Seeding{"seed option twice", {"--seed", "7"}, {"--seed", "7"}, "", "", true},
                    Seeding{"different seed commands", {}, {}, "seed 7\n", "seed 8\n", false},
                    Seeding{
                        "different seed options", {"--seed", "1"}, {"--seed", "2"}, "", "", false},
                    Seeding{"a seed after time has moved on",
                            {},
                            {},
                            "frames 1\nseed 7\n",
                            "frames 1\nseed 9\n",
                            false}));

}  // namespace
}  // namespace e2e
