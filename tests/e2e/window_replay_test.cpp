// A session played in the desktop window under a virtual X server, saved with F10, and played
// again by the headless runner from the script: the runner ends with the store the window had
// and draws the picture the window saved.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/render/texture.h"
#include "tests/e2e/runner_session.h"
#include "tests/e2e/x_display.h"
#include "tests/support/temp_folder.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
using testing_support::TempFolder;

// How long any one step may take before the test gives up; not a measure of speed.
constexpr auto kStepGuard = std::chrono::seconds(60);

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Mean difference per colour channel of two pictures of one size; 255 if the sizes differ.
double meanDifference(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height) return 255;
    double total = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c) total += std::abs(a.rgba[i + c] - b.rgba[i + c]);
    return total / (3.0 * a.width * a.height);
}

TEST(WindowReplay, ASessionSavedWithF10PlaysAgainInTheRunner) {
    std::string why;
    auto display = VirtualDisplay::start(1920, 1080, why);
    if (!display) GTEST_SKIP() << "Xvfb cannot start, so there is no screen: " << why;
    TempFolder writable{"replay-window"};
    const char* old = std::getenv("ASAN_OPTIONS");
    auto program = ChildProcess::start(
        {programPath(), "--res", builtResources(), "--writable", writable.path(), "--seed", "5"},
        {{"DISPLAY", display->name()},
         {"SDL_VIDEODRIVER", "x11"},
         {"SDL_AUDIODRIVER", "dummy"},
         {"ASAN_OPTIONS",
          (old && *old ? std::string(old) + ":" : std::string()) + "detect_leaks=0"}});
    ASSERT_TRUE(program) << "cannot start " << programPath();

    const auto waitFor = [&](const char* what, auto done) {
        const auto deadline = Clock::now() + kStepGuard;
        while (Clock::now() < deadline) {
            if (done()) return true;
            program->drain();
            if (!program->running()) {
                ADD_FAILURE() << "the program ended while waiting for " << what << ":\n"
                              << program->errors();
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "gave up waiting for " << what << ":\n" << program->errors();
        return false;
    };
    std::string window;
    ASSERT_TRUE(waitFor("the window", [&] {
        const auto ids = display->windowsTitled("^CakeParade$");
        if (!ids.empty()) window = ids.front();
        return !ids.empty();
    }));
    // The title writes its settings once the splash is over.
    ASSERT_TRUE(waitFor("the title after the splash",
                        [&] { return std::filesystem::exists(writable.file("progress.json")); }));

    // A child's few moves: the language and music switches, the back key twice, the start
    // button, a tap on the intro; with pauses of the real clock between them.
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(700)); };
    for (const auto& [x, y] : {std::pair{300, 300}, {1500, 800}, {960, 900}}) {
        ASSERT_TRUE(display->click(window, x, y, why)) << why;
        pause();
    }
    ASSERT_TRUE(display->pressKey(window, "Escape", why)) << why;
    pause();
    ASSERT_TRUE(display->pressKey(window, "Escape", why)) << why;
    pause();
    ASSERT_TRUE(display->click(window, 960, 700, why)) << why;
    pause();
    ASSERT_TRUE(display->pressKey(window, "F10", why)) << why;
    ASSERT_TRUE(waitFor("the saved recording",
                        [&] { return std::filesystem::exists(writable.file("replay.png")); }));
    const std::string windowStore = fileText(writable.file("progress.json"));
    const std::string script = fileText(writable.file("replay.script"));
    EXPECT_NE(script.find("\ndown 1 "), std::string::npos) << script;
    EXPECT_NE(script.find("\nback\n"), std::string::npos) << script;
    program->signal(SIGTERM);
    (void)program->finish(std::chrono::duration_cast<Millis>(kStepGuard));

    TempFolder replayFolder{"replay-runner"};
    RunOptions options;
    options.render = true;
    options.extraArgs = {"--seed", "5"};
    const std::string shot = replayFolder.file("replayed.png");
    const RunResult run = runScript(script + "store\nshot " + shot + "\n", options);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto stores = valuesOf(run, "store");
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores.front(), nlohmann::json::parse(windowStore)) << script;

    const auto saved = engine::Image::loadPng(writable.file("replay.png"));
    const auto replayed = engine::Image::loadPng(shot);
    ASSERT_TRUE(saved && replayed);
    EXPECT_LT(meanDifference(*saved, *replayed), 2.0) << "the runner draws what the window did";
}

}  // namespace
}  // namespace e2e
