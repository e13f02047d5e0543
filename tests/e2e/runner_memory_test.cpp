// The headless runner's memory while it draws: a minute of rendered play must not keep growing
// the resident set, whatever the GL driver keeps per frame.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "tests/e2e/runner_session.h"
#include "tests/support/scoped_env.h"

namespace e2e {
namespace {

/// The resident set of a running process in KiB, from /proc/<pid>/status; nothing if unknown.
std::optional<long long> residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        long long kib = 0;
        if (fields >> kib) return kib;
    }
    return std::nullopt;
}

/// Plays `seconds` of game time in steps of ten seconds, each answered before the next is sent,
/// so that no single answer has to wait for the whole stretch on a loaded machine.
void play(Session& s, int seconds) {
    for (int done = 0; done < seconds; done += 10) {
        s.send("wait 10");
        ASSERT_TRUE(s.ask("scene").is_object());
    }
}

TEST(RunnerMemory, ResidentSetStaysFlatOverAMinuteOfDrawnFrames) {
    // Under the address sanitizer freed memory is held back in a quarantine of a few hundred
    // megabytes that fills over the minute; without it the resident set shows live memory only.
    const char* old = std::getenv("ASAN_OPTIONS");
    const std::string sanitizer =
        (old && *old ? std::string(old) + ":" : std::string()) + "quarantine_size_mb=0";
    const testing_support::ScopedEnv noQuarantine("ASAN_OPTIONS", sanitizer.c_str());
    RunOptions options;
    options.render = true;
    Session s(options);
    ASSERT_NO_FATAL_FAILURE(play(s, 10));
    ASSERT_GT(s.ask("stats")["stats"].value("drawCalls", 0), 0) << "the frames are not drawn";
    const auto early = residentKiB(s.pid());
    ASSERT_TRUE(early) << "no resident set for the runner";
    ASSERT_NO_FATAL_FAILURE(play(s, 50));
    const auto late = residentKiB(s.pid());
    ASSERT_TRUE(late);
    std::cout << "resident set after 10 s of play: " << *early << " KiB, after 60 s: " << *late
              << " KiB\n";
    EXPECT_LE(*late * 10, *early * 11) << "grew from " << *early << " KiB to " << *late << " KiB";
    EXPECT_EQ(s.finish(), 0) << s.errors();
}

}  // namespace
}  // namespace e2e
