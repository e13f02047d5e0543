#pragma once
// Running the headless game: a whole script at once, or a session driven line by line through
// the program's standard input, as a tester's program would.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/support/temp_folder.h"

namespace e2e {

/// The classes the runner reports for the first two scenes.
inline constexpr const char* kSplashClass = "Android_Google_LoadingLayer";
inline constexpr const char* kEntranceClass = "EntranceInterface";
/// Frames from launch until the splash hands over to the entrance (6 s at 60 frames a second).
inline constexpr int kSplashFrames = 360;

/// Long enough for any command of these tests on a small, busy machine (a minute of drawn frames
/// takes over a minute on two cores); reaching it means the program hangs.
inline constexpr Millis kHangGuard{600000};

/// The cakeparade program of this build.
std::string programPath();
/// The resources of this build (build/res).
std::string builtResources();
/// The paths of `paths` that the built resources lack, joined by ", "; empty when all are there.
std::string missingBuiltResources(std::initializer_list<const char*> paths);

/// How the headless game is started.
struct RunOptions {
    std::string res = builtResources();
    /// The writable folder; a fresh one per run when empty.
    std::string writable;
    bool render = false;
    std::vector<std::string> extraArgs;
};

/// The program's arguments for a headless run reading its script from standard input.
std::vector<std::string> headlessArgs(const RunOptions& options, const std::string& writable);

/// What a whole run printed.
struct RunResult {
    int status = -1;
    /// Each line of standard output, parsed; a line that is not a JSON object fails the test.
    std::vector<nlohmann::json> lines;
    std::string err;
};

/// Feeds `script` to a headless run, ends its input and waits for it to exit.
RunResult runScript(const std::string& script, const RunOptions& options = {});

/// The value under `key` of every printed line that has it, in order.
std::vector<nlohmann::json> valuesOf(const RunResult& run, const std::string& key);

/// A headless run kept open: each command is written on its own and, for the printing ones, the
/// answer is read before the next command is sent.
class Session {
public:
    explicit Session(const RunOptions& options = {});
    /// Sends a command that prints and returns its one JSON object (null, and a test failure, if
    /// no line came or it was not a JSON object).
    nlohmann::json ask(const std::string& command);
    /// Sends a command that prints nothing.
    void send(const std::string& command);
    /// Ends the input and returns the exit status; fails the test if anything else was printed.
    int finish();
    /// Standard error so far.
    [[nodiscard]] std::string errors();
    /// The process id of the running game; -1 if it could not start.
    [[nodiscard]] pid_t pid() const { return child_ ? child_->pid() : -1; }

private:
    testing_support::TempFolder writable_{"e2e"};
    std::optional<ChildProcess> child_;
};

/// A test name made of a case's description (letters and digits kept, the rest '_').
std::string caseName(const char* description);

/// The size and kind of a PNG file, read from its signature and header chunk.
struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0;
    int colorType = 0;  ///< 6: RGBA
};
std::optional<PngHeader> readPngHeader(const std::string& file);

}  // namespace e2e

/// Skips the test, naming what is missing, when the built resources lack one of the files; the
/// resource check of the asset builder reports such a gap on its own.
#define SKIP_WITHOUT_BUILT_RESOURCES(...)                                                          \
    if (const std::string missing = ::e2e::missingBuiltResources({__VA_ARGS__}); !missing.empty()) \
    GTEST_SKIP() << "the built resources lack " << missing
