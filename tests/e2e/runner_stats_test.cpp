// `stats`: the figures of the last drawn frame, checked against what `tree` shows of the same
// frame, against a run without drawing, and across a shot and the exit window opening.

#include <gtest/gtest.h>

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

json statsOf(Session& s) {
    const json stats = s.ask("stats")["stats"];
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

void count(const json& node, TreeCounts& c) {
    ++c.nodes;
    c.actions += node.value("actions", 0u);
    if (node.value("type", "") == "ParticleSystem") ++c.particleSystems;
    for (const auto& child : node.value("children", json::array())) count(child, c);
}

RunOptions seeded(bool render) {
    RunOptions options;
    options.render = render;
    options.extraArgs = {"--seed", "7"};
    return options;
}

TEST(RunnerStats, ADrawnFrameAgreesWithTheTreeOfTheSameFrame) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb");
    Session s(seeded(true));
    s.send("wait 7");
    ASSERT_EQ(s.ask("scene"), json({{"scene", kEntranceClass}, {"transition", false}}));
    TreeCounts tree;
    count(s.ask("tree")["tree"], tree);
    const json stats = statsOf(s);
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
    EXPECT_EQ(s.finish(), 0) << s.errors();
}

TEST(RunnerStats, WithoutDrawingOnlyTheDrawingFiguresAreZero) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb");
    const std::string script = "wait 7\nstats\ntapnode btnNode/startBtn\nwait 1\nstats\n";
    const RunResult drawn = runScript(script, seeded(true));
    const RunResult undrawn = runScript(script, seeded(false));
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    ASSERT_EQ(undrawn.status, 0) << undrawn.err;
    const auto withDrawing = valuesOf(drawn, "stats"), without = valuesOf(undrawn, "stats");
    ASSERT_EQ(withDrawing.size(), 2u);
    ASSERT_EQ(without.size(), 2u);
    for (std::size_t i = 0; i < without.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "on the title" : "in the intro");
        for (const char* field : kDrawingFields) {
            EXPECT_EQ(without[i][field], 0) << field;
            EXPECT_GT(withDrawing[i][field], 0) << field;
        }
        for (const char* field : kGameFields)
            EXPECT_EQ(without[i][field], withDrawing[i][field]) << field;
    }
}

TEST(RunnerStats, FollowTheLastFrameNotAShotTakenSince) {
    SKIP_WITHOUT_BUILT_RESOURCES("Layer/EntranceInterface.csb", "returnWindow/window.png");
    testing_support::TempFolder out;
    Session s(seeded(true));
    s.send("wait 7");
    const json title = statsOf(s);
    s.send("shot " + out.file("title.png"));
    EXPECT_EQ(statsOf(s), title) << "the shot's drawing was taken for the frame's";
    s.send("back");
    s.send("frames 1");
    const json window = statsOf(s);
    EXPECT_EQ(window["frame"], 421);
    EXPECT_GT(window["drawCalls"], title["drawCalls"]) << "the window's pictures are drawn";
    EXPECT_GT(window["nodes"], title["nodes"]);
    EXPECT_EQ(s.finish(), 0) << s.errors();
}

}  // namespace
}  // namespace e2e
