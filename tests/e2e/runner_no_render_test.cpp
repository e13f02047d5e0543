// A run that draws nothing decodes no picture, and must still print exactly what a drawn run
// prints: every size comes from the pictures' headers, whether they are decoded or not.

#include <gtest/gtest.h>

#include "tests/e2e/runner_session.h"

namespace e2e {
namespace {

using nlohmann::json;

/// From the title through the intro (skipped) and the hub into the party, asking for what prints
/// there: scenes, the whole tree with every box and picture, sounds, the store and stats.
constexpr const char* kWalk = R"(seed 7
wait 6.5
tapnode startBtn
wait 1
tapnode btnNode/skipBtn
wait 0.3
tree
stats
tap 320 470
wait 0.7
tapnode node_custom/img_1
wait 0.3
scene
wait 0.5
scene
tree
sounds
store
stats
)";

/// Drops the figures that only drawing gives, and the times, which no two runs share.
json withoutDrawing(json line) {
    if (line.contains("stats")) {
        for (const char* field : {"drawCalls", "quads", "overdraw", "drawMicros", "updateMicros"})
            line["stats"].erase(field);
    }
    return line;
}

/// Runs the walk without drawing and drawn, and compares every line.
void expectTheSameDrawnAndUndrawn(const RunOptions& drawnOptions) {
    const RunResult undrawn = runScript(kWalk);
    ASSERT_EQ(undrawn.status, 0) << undrawn.err;
    ASSERT_EQ(valuesOf(undrawn, "scene").back(), "BirthdayParty") << "the walk reached the party";
    const RunResult drawn = runScript(kWalk, drawnOptions);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    ASSERT_EQ(drawn.lines.size(), undrawn.lines.size());
    for (std::size_t i = 0; i < drawn.lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(withoutDrawing(undrawn.lines[i]), withoutDrawing(drawn.lines[i]));
    }
    EXPECT_GT(valuesOf(drawn, "stats").back()["textureBytes"], 0) << "pictures were counted";
}

TEST(RunnerWithoutDrawing, PrintsWhatADrawnRunPrintsOnAWalkThroughALevel) {
    SKIP_WITHOUT_BUILT_RESOURCES("Scene/BirthdayParty.csb");
    RunOptions drawn;
    drawn.render = true;
    expectTheSameDrawnAndUndrawn(drawn);
}

// As a window draws, the frames going on while pictures are still being decoded: the game is
// the same whenever its pictures come in.
TEST(RunnerWithoutDrawing, PrintsWhatARunThatDoesNotWaitForPicturesPrints) {
    SKIP_WITHOUT_BUILT_RESOURCES("Scene/BirthdayParty.csb");
    RunOptions drawn;
    drawn.render = true;
    drawn.extraArgs = {"--live-loading"};
    expectTheSameDrawnAndUndrawn(drawn);
}

}  // namespace
}  // namespace e2e
