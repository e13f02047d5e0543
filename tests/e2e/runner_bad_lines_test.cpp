// Lines the runner must refuse: the run stops with status 2, standard error names the line, and
// what was printed before it still arrives.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/runner_session.h"
#include "tests/support/temp_folder.h"

namespace e2e {
namespace {

using testing_support::TempFolder;

// One refused line with the text expected for it. `why` is searched for as a substring, so it may
// be just the telling part of the message.
struct BadLine {
    const char* line;
    const char* why;  ///< a piece of the message on standard error
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine;
// failures then show the script line instead of raw bytes.
void PrintTo(const BadLine& b, std::ostream* os) { *os << "'" << b.line << "'"; }

class RunnerBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(RunnerBadLine, StopsTheRunWithStatusTwoAndNamesTheLine) {
    // The bad line is line 4: a comment and a blank line count as lines.
    const std::string script =
        "scene\n# prepare\n\n" + std::string(GetParam().line) + "\nscene\nstore\n";
    const RunResult run = runScript(script);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("line 4: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().why), std::string::npos) << run.err;
    // The answer before the bad line was flushed; nothing after it ran.
    ASSERT_EQ(run.lines.size(), 1u) << run.err;
    // Safe to index because the size was asserted just above. No time has been played yet, so the
    // scene is still the splash.
    EXPECT_EQ(run.lines[0]["scene"], kSplashClass);
}

// Names must match exactly: a capital letter or one extra letter makes "scene" or "wait" unknown.
// "jump 3" also shows that the name is reported, not its argument.
INSTANTIATE_TEST_SUITE_P(UnknownCommands, RunnerBadLine,
                         testing::Values(BadLine{"jump 3", "unknown command 'jump'"},
                                         BadLine{"Scene", "unknown command 'Scene'"},
                                         BadLine{"waitt 1", "unknown command 'waitt'"}));

// Each line has too few arguments, from none at all ("up") to one short ("pinch" with four of its
// five), and the message must state what the command takes.
INSTANTIATE_TEST_SUITE_P(
    MissingArguments, RunnerBadLine,
    testing::Values(BadLine{"wait", "wait takes 1"}, BadLine{"frames", "frames takes 1"},
                    BadLine{"down 1 100", "down takes 3"}, BadLine{"move 1", "move takes 3"},
                    BadLine{"up", "up takes 3"}, BadLine{"cancel 1 2", "cancel takes 3"},
                    BadLine{"tap 100", "tap takes 2"}, BadLine{"drag 1 2 3 4", "drag takes 5"},
                    BadLine{"pinch 960 540 100 200", "pinch takes 5"},
                    BadLine{"seed", "seed takes 1"}, BadLine{"set goldCoins_num", "set takes 2"},
                    BadLine{"del", "del takes 1"}, BadLine{"node", "node takes a node path"},
                    BadLine{"tapnode", "tapnode takes a node path"},
                    BadLine{"shot", "shot takes a file name"}));

// The argument counts are right here, so the refusal comes from the value itself. The whole word
// must parse ("1s" fails), and "nan" and "inf" are refused although common parsers accept them.
// Seconds and coordinates of "tap" and "drag" report "not a number"; counts, touch ids, seeds and
// stored values report "not an integer", so 1.5 fails for "frames".
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, RunnerBadLine,
    testing::Values(BadLine{"wait soon", "'soon' is not a number"},
                    BadLine{"wait 1s", "'1s' is not a number"},
                    BadLine{"wait nan", "'nan' is not a number"},
                    BadLine{"wait inf", "'inf' is not a number"},
                    BadLine{"tap 100 y", "'y' is not a number"},
                    BadLine{"drag 0 0 10 10 x", "'x' is not a number"},
                    BadLine{"frames 1.5", "'1.5' is not an integer"},
                    BadLine{"frames ten", "'ten' is not an integer"},
                    BadLine{"down one 1 1", "'one' is not an integer"},
                    BadLine{"set goldCoins_num 2.5", "'2.5' is not an integer"},
                    BadLine{"set isPlaySound yes", "'yes' is not an integer"},
                    BadLine{"set isPlaySound TRUE", "'TRUE' is not an integer"},
                    BadLine{"seed abc", "'abc' is not an integer"}));

// The values sit just outside the limits: 2147483648 is 2^31, one above the largest signed 32-bit
// value, and 4294967296 is 2^32, one above the largest seed. The 20-digit number does not fit 64
// bits either and gets the "not an integer" message instead. 1e20 and 1e300 are finite numbers, so
// they pass as numbers and are refused only as durations.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, RunnerBadLine,
    testing::Values(BadLine{"set goldCoins_num 2147483648", "'2147483648' is outside 32 bits"},
                    BadLine{"set goldCoins_num -2147483649", "'-2147483649' is outside 32 bits"},
                    BadLine{"set goldCoins_num 99999999999999999999", "is not an integer"},
                    BadLine{"seed -1", "'-1' is out of range"},
                    BadLine{"seed 4294967296", "'4294967296' is out of range"},
                    BadLine{"down 2147483648 10 10", "'2147483648' is out of range"},
                    BadLine{"wait 1e20", "'1e20' seconds is out of range"},
                    BadLine{"drag 0 0 1 1 1e300", "'1e300' seconds is out of range"}));

// Each line has one argument too many, so surplus words are reported and not silently dropped,
// even for commands that take none.
INSTANTIATE_TEST_SUITE_P(
    ExtraArguments, RunnerBadLine,
    testing::Values(BadLine{"scene now", "scene takes 0"}, BadLine{"store all", "store takes 0"},
                    BadLine{"tree KeepOut", "tree takes 0"}, BadLine{"sounds 1", "sounds takes 0"},
                    BadLine{"files *", "files takes 0"}, BadLine{"stats now", "stats takes 0"},
                    BadLine{"back 2", "back takes 0"},
                    BadLine{"background 1", "background takes 0"},
                    BadLine{"compress x", "compress takes 0"}, BadLine{"quit now", "quit takes 0"},
                    BadLine{"wait 1 2", "wait takes 1"},
                    BadLine{"del isPlaySound goldCoins_num", "del takes 1"}));

// The counterpart of the OutOfRange cases: the same limits from the inside, so a check that is off
// by one fails in one of the two tests. It also fixes that a negative wait and zero frames are no
// errors. Only "store" answers, hence the single line.
TEST(RunnerBadLine, LimitsOfTheValuesAreAccepted) {
    const RunResult run = runScript(
        "set a 2147483647\nset b -2147483648\nseed 0\nseed 4294967295\ndown 2147483647 1 1\n"
        "down -2147483648 2 2\nwait -1\nframes 0\nstore\n");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["store"]["a"], 2147483647);
    // The LL suffix makes the literal 64 bits wide before the minus applies, as 2147483648 does
    // not fit a 32-bit int.
    EXPECT_EQ(run.lines[0]["store"]["b"], -2147483648LL);
}

TEST(RunnerBadLine, NamesTheLineOfAScriptFile) {
    TempFolder dir;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(dir.file("bad.script")) << "scene\nframes 1\nframes x\nscene\n";
    const auto done = capture({programPath(), "--headless", "--no-render", "--writable", dir.path(),
                               "--script", dir.file("bad.script")},
                              {}, kHangGuard);
    // An empty result means the program did not start or ran past the guard, so a hang fails here.
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 2);
    EXPECT_NE(done->err.find("line 3: 'x' is not an integer"), std::string::npos) << done->err;
    // The first "scene" gives the one line of output; "frames 1" prints nothing and the last
    // "scene" is never reached.
    EXPECT_EQ(std::count(done->out.begin(), done->out.end(), '\n'), 1) << done->out;
}

// Extra command-line words and a piece of the message they must cause.
struct BadStart {
    std::vector<std::string> args;
    const char* why;
};

void PrintTo(const BadStart& b, std::ostream* os) {
    for (const auto& a : b.args) *os << a << ' ';
}

class RunnerBadStart : public testing::TestWithParam<BadStart> {};

// The case's words come after the common options, so a lone "--seed" or "--res" is the last word
// and has no value to take. The output must be empty, as the refusal comes before any command
// runs.
TEST_P(RunnerBadStart, RefusesToStartWithStatusTwo) {
    TempFolder dir;
    std::vector<std::string> args = {programPath(), "--headless", "--no-render", "--writable",
                                     dir.path()};
    for (const auto& a : GetParam().args) args.push_back(a == "DIR" ? dir.path().string() : a);
    const auto done = capture(args, {}, kHangGuard);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, 2) << done->err;
    EXPECT_NE(done->err.find(GetParam().why), std::string::npos) << done->err;
    EXPECT_EQ(done->out, "");
}

// The seed follows the same range as in a script: -3 and 2^32 are refused like "abc". "--frames"
// is unknown here although "frames" is a script command.
INSTANTIATE_TEST_SUITE_P(Options, RunnerBadStart,
                         testing::Values(BadStart{{"--seed", "abc"}, "--seed takes a whole number"},
                                         BadStart{{"--seed", "-3"}, "--seed takes a whole number"},
                                         BadStart{{"--seed", "4294967296"},
                                                  "--seed takes a whole number"},
                                         BadStart{{"--seed"}, "--seed needs a value"},
                                         BadStart{{"--res"}, "--res needs a value"},
                                         BadStart{{"--frames", "3"}, "unknown option --frames"},
                                         BadStart{{"--script", "DIR/none.script"}, "cannot read"}));

}  // namespace
}  // namespace e2e
