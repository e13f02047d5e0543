// `stats`: the figures of the last drawn frame, checked against what `tree` shows of the same
// frame, against a run without drawing, and across a shot and the exit window opening. The tests
// share one drawn and one undrawn run of the same script.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/runner_session.h"
#include "tests/support/temp_folder.h"

namespace e2e {
namespace {

using nlohmann::json;

constexpr const char* kFields[] = {"frame",        "drawCalls",       "quads",    "nodes",
                                   "actions",      "particleSystems", "textures", "textureBytes",
                                   "updateMicros", "drawMicros"};
/// The figures that come from drawing; 0 without it.
constexpr const char* kDrawingFields[] = {"drawCalls", "quads", "overdraw", "drawMicros"};
/// The figures of the game itself, the same whether it is drawn or not.
constexpr const char* kGameFields[] = {"frame",           "nodes",    "actions",
                                       "particleSystems", "textures", "textureBytes"};

/// The figures of one `stats` answer, checked for their fields and kinds.
json checkedStats(const json& stats) {
    EXPECT_TRUE(stats.is_object()) << stats;
    if (!stats.is_object()) return json::object();
    EXPECT_EQ(stats.size(), std::size(kFields) + 1) << stats;
    for (const char* field : kFields) {
        EXPECT_TRUE(stats.contains(field) && stats[field].is_number_unsigned())
            << field << " is not a count: " << stats;
    }
    EXPECT_TRUE(stats.contains("overdraw") && stats["overdraw"].is_number() &&
                stats["overdraw"] >= 0)
        << "overdraw is a share of the screen: " << stats;
    return stats;
}

struct TreeCounts {
    std::size_t nodes = 0, actions = 0, particleSystems = 0;
};

// Adds a node and everything below it to the running totals; a missing "actions" counts as 0 and
// missing "children" as none. A node with two leaves adds 3 to nodes.
void count(const json& node, TreeCounts& c) {
    ++c.nodes;
    c.actions += node.value("actions", 0u);
    if (node.value("type", "") == "ParticleSystem") ++c.particleSystems;
    for (const auto& child : node.value("children", json::array())) count(child, c);
}

/// The stops of the script the tests share, in the order of its `stats` lines.
enum Stop { kTitle, kTitleAfterShot, kExitWindow, kIntro, kStops };
constexpr const char* kStopNames[] = {"on the title", "after a shot", "with the exit window open",
                                      "in the intro"};

/// One drawn and one undrawn run of the same script, made once for all the tests: drawing
/// frames is what these runs cost.
struct SharedRuns {
    testing_support::TempFolder out{"stats"};
    RunResult drawn, undrawn;
    json scene, tree;
    std::vector<json> drawnStats, undrawnStats;
};

const SharedRuns& runs() {
    static const auto shared = [] {
        auto r = std::make_unique<SharedRuns>();
        const std::string script = "wait 7\nscene\ntree\nstats\nshot " + r->out.file("title.png") +
                                   "\nstats\nback\nframes 1\nstats\nback\nwait 0.5\n"
                                   "tapnode btnNode/startBtn\nwait 1\nstats\n";
        for (bool render : {true, false}) {
            RunOptions options;
            options.render = render;
            options.extraArgs = {"--seed", "7"};
            (render ? r->drawn : r->undrawn) = runScript(script, options);
        }
        for (const json& answer : valuesOf(r->drawn, "stats"))
            r->drawnStats.push_back(checkedStats(answer));
        for (const json& answer : valuesOf(r->undrawn, "stats"))
            r->undrawnStats.push_back(checkedStats(answer));
        if (!r->drawn.lines.empty()) r->scene = r->drawn.lines.front();
        const auto trees = valuesOf(r->drawn, "tree");
        if (!trees.empty()) r->tree = trees.front();
        return r;
    }();
    return *shared;
}

/// Fails the test unless both runs ended well and answered at every stop.
#define ASSERT_SHARED_RUNS()                                               \
    ASSERT_EQ(runs().drawn.status, 0) << runs().drawn.err;                 \
    ASSERT_EQ(runs().undrawn.status, 0) << runs().undrawn.err;             \
    ASSERT_EQ(runs().drawnStats.size(), static_cast<std::size_t>(kStops)); \
    ASSERT_EQ(runs().undrawnStats.size(), static_cast<std::size_t>(kStops))

TEST(RunnerStats, ADrawnFrameAgreesWithTheTreeOfTheSameFrame) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb");
    ASSERT_SHARED_RUNS();
    ASSERT_EQ(runs().scene, json({{"scene", kEntranceClass}, {"transition", false}}));
    TreeCounts tree;
    count(runs().tree, tree);
    const json& stats = runs().drawnStats[kTitle];
    EXPECT_EQ(stats["frame"], 420);
    EXPECT_GT(stats["drawCalls"], 0);
    EXPECT_GE(stats["quads"], stats["drawCalls"]) << "every call draws at least one quad";
    EXPECT_GT(stats["drawMicros"], 0);
    // The title's picture covers the screen; its buttons and labels lie over part of it.
    EXPECT_GT(stats["overdraw"], 1.0);
    EXPECT_LT(stats["overdraw"], 4.0);
    EXPECT_EQ(stats["actions"], tree.actions);
    // Live objects include those held outside the scene, never fewer than it shows.
    EXPECT_GE(stats["nodes"], tree.nodes);
    EXPECT_GE(stats["particleSystems"], tree.particleSystems);
    EXPECT_GT(stats["textures"], 0);
    const auto bytes = stats["textureBytes"].get<std::uint64_t>();
    EXPECT_EQ(bytes % 4, 0u) << "four bytes a pixel";
    EXPECT_GE(bytes, stats["textures"].get<std::uint64_t>() * 4);
}

TEST(RunnerStats, WithoutDrawingOnlyTheDrawingFiguresAreZero) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb", "returnWindow/window.png");
    ASSERT_SHARED_RUNS();
    for (int stop = kTitle; stop < kStops; ++stop) {
        SCOPED_TRACE(kStopNames[stop]);
        const json& with = runs().drawnStats[stop];
        const json& without = runs().undrawnStats[stop];
        for (const char* field : kDrawingFields) {
            EXPECT_EQ(without[field], 0) << field;
            EXPECT_GT(with[field], 0) << field;
        }
        for (const char* field : kGameFields) EXPECT_EQ(without[field], with[field]) << field;
    }
}

TEST(RunnerStats, FollowTheLastFrameNotAShotTakenSince) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb", "returnWindow/window.png");
    ASSERT_SHARED_RUNS();
    const auto& stats = runs().drawnStats;
    EXPECT_EQ(stats[kTitleAfterShot], stats[kTitle])
        << "the shot's drawing was taken for the frame's";
    const json& window = stats[kExitWindow];
    EXPECT_EQ(window["frame"], 421);
    EXPECT_GT(window["drawCalls"], stats[kTitle]["drawCalls"]) << "the window's pictures are drawn";
    EXPECT_GT(window["nodes"], stats[kTitle]["nodes"]);
}

}  // namespace
}  // namespace e2e
