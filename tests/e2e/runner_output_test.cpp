// The runner's output contract: one JSON object per printing command, flushed at once, nothing
// else on standard output; the command table on --help.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/e2e/exit_window_pictures.h"
#include "tests/e2e/runner_session.h"
#include "tests/support/temp_folder.h"

namespace e2e {
namespace {

using testing_support::TempFolder;

// Every command of the runner, each followed by the key its one line carries (empty: it prints
// nothing). Comments and blank lines are mixed in; they print nothing either.
struct Step {
    const char* line;
    const char* key;
};
constexpr Step kEveryCommand[] = {
    {"# a script using every command", ""},
    {"", ""},
    {"scene", "scene"},
    {"seed 3", ""},
    {"set isPlaySound false   # a trailing comment", ""},
    {"set goldCoins_num 12", ""},
    {"store", "store"},
    {"del goldCoins_num", ""},
    {"frames 2", ""},
    {"wait 0.1", ""},
    {"sounds", "sounds"},
    {"back", ""},
    {"node KeepOut", "node"},
    {"node no/such/node", "node"},
    {"tree", "tree"},
    {"back", ""},
    {"down 4 100 100", ""},
    {"move 4 120 110", ""},
    {"up 4 120 110", ""},
    {"down 5 300 300", ""},
    {"cancel 5 300 300", ""},
    {"frames 1", ""},
    {"tap 960 540", ""},
    {"tapnode KeepOut", ""},
    {"drag 100 100 400 300 0.2", ""},
    {"pinch 960 540 100 300 0.2", ""},
    {"background", ""},
    {"frames 3", ""},
    {"foreground", ""},
    {"compress", ""},
    {"files", "files"},
    {"stats", "stats"},
    {"shot unused.png", ""},
    {"scene", "scene"},
    {"quit", ""},
    {"scene", ""},  // after quit: never run
};

TEST(RunnerOutput, EveryPrintingCommandPrintsOneJsonObjectAndNothingElse) {
    TempFolder res;
    ASSERT_TRUE(writeExitWindowPictures(res.path()));
    std::string script;
    std::vector<std::string> expected;
    for (const Step& s : kEveryCommand) {
        script += std::string(s.line) + "\n";
        if (*s.key) expected.emplace_back(s.key);
    }
    RunOptions options;
    options.res = res.path();
    const RunResult run = runScript(script, options);
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), expected.size()) << run.err;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(run.lines[i].is_object());
        EXPECT_TRUE(run.lines[i].contains(expected[i])) << "line " << i << ": " << run.lines[i];
        // Only "scene" adds a second member, its transition flag.
        EXPECT_EQ(run.lines[i].size(), expected[i] == "scene" ? 2u : 1u) << run.lines[i];
    }
    // Log lines go to standard error, never between the answers.
    EXPECT_NE(run.err.find("main"), std::string::npos) << "the start-up line is missing";
}

TEST(RunnerOutput, AnswersEachCommandBeforeTheNextIsSent) {
    // A tester's program waits for each answer before it writes the next command; an answer kept
    // in a buffer would stall it here until the hang guard.
    Session session;
    for (int i = 0; i < 3; ++i) {
        const auto scene = session.ask("scene");
        EXPECT_EQ(scene["scene"], kSplashClass);
        EXPECT_EQ(scene["transition"], false);
        session.send("frames 1");
        EXPECT_TRUE(session.ask("store")["store"].is_object());
        EXPECT_TRUE(session.ask("files")["files"].is_array());
    }
    EXPECT_EQ(session.finish(), 0) << session.errors();
}

TEST(RunnerOutput, EndOfInputEndsTheRunLikeQuit) {
    const RunResult run = runScript("scene\nframes 1");  // no newline after the last line
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.lines.size(), 1u);
}

TEST(RunnerOutput, ScriptFileIsReadLikeStandardInput) {
    // Written on another system: lines end in CR LF.
    TempFolder dir;
    std::ofstream(dir.file("script.txt")) << "scene\r\n# comment\r\nframes 1\r\nscene\r\n";
    const auto done = capture({programPath(), "--headless", "--no-render", "--writable", dir.path(),
                               "--script", dir.file("script.txt")},
                              {}, kHangGuard);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 0) << done->err;
    const std::string splash =
        "{\"scene\":\"" + std::string(kSplashClass) + "\",\"transition\":false}\n";
    EXPECT_EQ(done->out, splash + splash);
}

TEST(RunnerOutput, HelpPrintsTheCommandTable) {
    const auto done = capture({programPath(), "--headless", "--help"}, {}, kHangGuard);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 0);
    // The table's rows are indented; their first column runs up to the first gap of two spaces
    // and lists one or more commands with their arguments ("down|move|up|cancel ID X Y").
    std::vector<std::string> listed;
    std::istringstream lines(done->out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  ", 0) != 0) continue;
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        std::string column = line.substr(start, line.find("  ", start) - start);
        for (char& c : column)
            if (c == '|' || c == ',') c = ' ';
        std::istringstream words(column);
        for (std::string w; words >> w;) listed.push_back(w);
    }
    for (const char* command :
         {"wait",    "frames", "down",  "move",  "up",         "cancel",     "tap",
          "tapnode", "drag",   "pinch", "back",  "background", "foreground", "compress",
          "seed",    "set",    "del",   "scene", "store",      "node",       "tree",
          "sounds",  "files",  "stats", "shot",  "quit"}) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), command), listed.end())
            << command << " is not in the table:\n"
            << done->out;
    }
    EXPECT_NE(done->out.find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace e2e
