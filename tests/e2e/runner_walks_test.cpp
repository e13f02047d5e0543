// The walks of tests/scripts/: each is played by the headless runner from a fresh writable
// folder, as its header tells a tester to, and must end in the hub with the store it should
// leave: the coins, the items bought and worn, the level the hub centres, the picture counters.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/runner_session.h"
#include "tests/support/temp_folder.h"

namespace e2e {
namespace {

using nlohmann::json;

struct Walk {
    const char* script;
    /// Keys the walk changes (or must leave as they were), with their values at the end; a null
    /// value is a key that must not be there.
    std::vector<std::pair<const char*, json>> store;
    /// The pictures it saves into the writable folder.
    std::vector<const char*> files;
};

// Every walk starts from a fresh store: 30 coins on the hub's first visit, nothing bought.
const Walk kWalks[] = {
    {"frontend_walk.script",
     {{"goldCoins_num", 30},
      {"currentLevel", 1},
      {"isConversionEnglish", true},  // switched to Chinese and back
      {"isPlaySound", true},          // the music off and on again
      {"reloadImage_id", 5},          // set by the walk; deleting in an empty album changes nothing
      {"cardImage_id", 1}},
     {}},
    {"dressup_walk.script",
     // 30, a hat bought (25), the reward's five coins (30).
     {{"goldCoins_num", 30},
      {"currentLevel", 2},
      {"isLockHeadwear_4", true},
      {"currentHeadwear_id", 4},
      {"currentHair_id", 3},
      {"currentCloth_id", 2},
      {"Headwear_id", 4},
      {"Hair_id", 3},
      {"Cloth_id", 2},
      {"reloadImage_id", 2}},  // the photograph
     {"reloadImage_1.png"}},
    {"party_walk.script",
     // 30, a decoration bought (25), the reward's five coins (30).
     {{"goldCoins_num", 30},
      {"currentLevel", 4},
      {"isLockDecorate_2", true},
      {"isLockDecorate_3", nullptr},
      {"wallpaper_id", 1},
      {"balloon_id", 1}},
     {}},
    {"gifts_walk.script",
     // 30, a wrapping bought (25); the walk leaves before the finale, so no reward.
     {{"goldCoins_num", 25},
      {"currentLevel", 1},
      {"isLockPackaging2_a_2", true},
      {"gift_id", 2},
      {"giftBox_id", 1},
      {"currentPart_1", 2}},
     {}},
    {"card_walk.script",
     // 30, a notepaper and an envelope bought (20), the finale's five coins (25).
     {{"goldCoins_num", 25},
      {"currentLevel", 3},
      {"isLockNotepaper_4", true},
      {"isLockEnvelope_2", true},
      {"notepaper_id", 4},
      {"envelopeNode_id", 2},
      {"paster_id", 1},
      {"cardImage_id", 2}},  // the photograph of the card
     {"cardImage_1.png"}},
    {"finale_walk.script",
     // 30, the bag and an envelope bought (20), two finales' five coins each (30).
     {{"goldCoins_num", 30},
      {"currentLevel", 3},
      {"isLockPackaging2_a_2", true},
      {"isLockEnvelope_2", true},
      {"gift_id", 2},
      {"notepaper_id", 1},
      {"envelopeNode_id", 2}},
     {}},
};

/// The script with its shots written into `folder` instead of the working folder.
std::string readWalk(const std::string& script, const testing_support::TempFolder& folder) {
    std::ifstream in(std::string(CAKEPARADE_WALKS_DIR) + "/" + script);
    EXPECT_TRUE(in) << "no walk " << script << " in " << CAKEPARADE_WALKS_DIR;
    std::string text;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("shot ", 0) == 0) line = "shot " + folder.file(line.substr(5));
        text += line + "\n";
    }
    return text;
}

void PrintTo(const Walk& walk, std::ostream* os) { *os << walk.script; }

class RunnerWalk : public testing::TestWithParam<Walk> {};

TEST_P(RunnerWalk, EndsInTheHubWithTheStoreItShouldLeave) {
    SKIP_WITHOUT_BUILT_RESOURCES("Scene/MainInterface.csb");
    const Walk& walk = GetParam();
    const testing_support::TempFolder shots{"walk-shots"};
    // Drawn as a tester's run is, but only the shots and the photographs: the frames are most of
    // a walk's cost, and nothing the game does depends on them.
    RunOptions options;
    options.render = true;
    options.extraArgs = {"--shots-only"};
    const RunResult run =
        runScript(readWalk(walk.script, shots) + "scene\nstore\nfiles\n", options);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.lines.size(), 3u);
    const json& scene = run.lines[run.lines.size() - 3];
    const json& store = run.lines[run.lines.size() - 2]["store"];
    const json& files = run.lines.back()["files"];
    EXPECT_EQ(scene, json({{"scene", "MainInterface"}, {"transition", false}}));
    for (const auto& [key, value] : walk.store) {
        if (value.is_null()) {
            EXPECT_FALSE(store.contains(key)) << key << " should not be set: " << store;
        } else {
            EXPECT_EQ(store.value(key, json()), value) << key << " in " << store;
        }
    }
    for (const char* file : walk.files) {
        EXPECT_NE(std::find(files.begin(), files.end(), file), files.end())
            << file << " is not in the writable folder: " << files;
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, RunnerWalk, testing::ValuesIn(kWalks),
                         [](const testing::TestParamInfo<Walk>& param) {
                             return caseName(param.param.script);
                         });

}  // namespace
}  // namespace e2e
