// Preparing a case through the store as a tester would: set, del, store, files, and what a later
// run of the game finds in the same writable folder.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/runner_session.h"
#include "tests/support/temp_folder.h"

namespace e2e {
namespace {

using testing_support::TempFolder;

using nlohmann::json;

struct Write {
    const char* line;
    const char* key;
    json value;  ///< null: the key is absent afterwards
};

// Applied in order; the last write of a key wins.
const Write kWrites[] = {
    {"set isPlaySound true", "isPlaySound", true},
    {"set isConversionEnglish false", "isConversionEnglish", false},
    {"set goldCoins_num 30", "goldCoins_num", 30},
    {"set reloadImage_id 0", "reloadImage_id", 0},
    {"set cardImage_id -7", "cardImage_id", -7},
    {"set isLockPlate_3 true", "isLockPlate_3", nullptr},  // deleted below
    {"del isLockPlate_3", "isLockPlate_3", nullptr},
    {"set currentLevel 2", "currentLevel", 4},  // written again below
    {"set currentLevel 4", "currentLevel", 4},
    {"set isFirstPlay 1", "isFirstPlay", false},  // an integer, then a boolean
    {"set isFirstPlay false", "isFirstPlay", false},
    {"del neverWritten", "neverWritten", nullptr},
};

/// Checks every key of kWrites in a store as printed.
void expectWritten(const json& store) {
    ASSERT_TRUE(store.is_object()) << store;
    for (const Write& w : kWrites) {
        if (w.value.is_null()) {
            EXPECT_FALSE(store.contains(w.key)) << w.key << " after " << w.line;
            continue;
        }
        ASSERT_TRUE(store.contains(w.key)) << w.key << " after " << w.line;
        // Booleans stay JSON booleans, integers JSON integers: true is not 1.
        EXPECT_EQ(store[w.key].is_boolean(), w.value.is_boolean()) << w.key << ": " << store[w.key];
        EXPECT_EQ(store[w.key].is_number_integer(), w.value.is_number_integer()) << w.key;
        EXPECT_EQ(store[w.key], w.value) << w.key;
    }
}

TEST(RunnerStore, SetAndDelWriteBooleansAndIntegers) {
    std::string script;
    for (const Write& w : kWrites) script += std::string(w.line) + "\n";
    const RunResult run = runScript(script + "store\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto stores = valuesOf(run, "store");
    ASSERT_EQ(stores.size(), 1u);
    expectWritten(stores[0]);
}

TEST(RunnerStore, AnotherRunFindsWhatWasWritten) {
    // Every write is durable when the command returns, so a later start of the game sees it.
    TempFolder writable;
    RunOptions options;
    options.writable = writable.path();
    std::string script;
    for (const Write& w : kWrites) script += std::string(w.line) + "\n";
    ASSERT_EQ(runScript(script, options).status, 0);

    const RunResult again = runScript("store\n", options);
    ASSERT_EQ(again.status, 0) << again.err;
    const auto stores = valuesOf(again, "store");
    ASSERT_EQ(stores.size(), 1u);
    expectWritten(stores[0]);
}

TEST(RunnerStore, ADamagedStoreIsSetAsideAndTheGameStartsEmpty) {
    TempFolder writable;
    std::ofstream(writable.file("progress.json")) << "{\"goldCoins_num\": 3";  // cut short
    RunOptions options;
    options.writable = writable.path();
    const RunResult run = runScript("store\nset goldCoins_num 5\nstore\nfiles\n", options);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto stores = valuesOf(run, "store");
    ASSERT_EQ(stores.size(), 2u);
    EXPECT_EQ(stores[0], json::object());
    EXPECT_EQ(stores[1], json({{"goldCoins_num", 5}}));
    // The damaged file is kept beside the new one, and the log says so.
    const auto files = valuesOf(run, "files");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].size(), 2u) << files[0];
    EXPECT_NE(run.err.find("damaged"), std::string::npos) << run.err;
}

TEST(RunnerFiles, ListsTheWritableFolderSorted) {
    TempFolder writable;
    for (const char* name : {"reloadImage_2.png", "cardImage_1.png", "reloadImage_10.png"})
        std::ofstream(writable.file(name)) << "x";
    RunOptions options;
    options.writable = writable.path();
    const RunResult run = runScript("files\nset goldCoins_num 1\nfiles\n", options);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto files = valuesOf(run, "files");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], json({"cardImage_1.png", "reloadImage_10.png", "reloadImage_2.png"}));
    // The first write makes the store's file; nothing else, no temporary file, is left behind.
    EXPECT_EQ(files[1], json({"cardImage_1.png", "progress.json", "reloadImage_10.png",
                              "reloadImage_2.png"}));
}

}  // namespace
}  // namespace e2e
