// soak: plays the game with random input for a number of events, checking after every frame
// and every event what a child's play must never break, and stops at the first breach with
// the runner script that led to it.
//   soak --events N [--seed S] [--res DIR] [--walks DIR] [--script FILE] [--quiet]
// The walks followed now and then are the runner scripts in DIR (default tests/scripts/).
// The game starts as on a device (splash first) from an empty writable folder. When a script
// ends the game through the exit window, the game is started again on the same folder, as a
// family opens the app again. FILE (default soak-<seed>.script in the current folder) is
// written on a breach: the lines since the last start, after the store it started from, which
// `cakeparade --headless --seed S --writable DIR --script FILE` plays again.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "desktop/runner.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "platform/egl/headless_context.h"
#include "platform/null/recording_audio.h"
#include "tests/soak/soak_player.h"
#include "tests/soak/soak_watch.h"
#include "tests/support/fresh_launch.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr engine::Size kScreen{1920, 1080};

struct Options {
    long long events = 0;
    unsigned seed = 1;
    std::string res = CAKEPARADE_RES_DIR;
    std::string walks = CAKEPARADE_WALKS_DIR;
    std::string script;
    bool quiet = false;
};

bool parseNumber(const std::string& text, long long& out, long long hi) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0 && out <= hi;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        long long n = 0;
        if (a == "--events" && parseNumber(v, n, LLONG_MAX)) {
            o.events = n;
        } else if (a == "--seed" && parseNumber(v, n, UINT_MAX)) {
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--res") {
            o.res = v;
        } else if (a == "--walks") {
            o.walks = v;
        } else if (a == "--script") {
            o.script = v;
        } else {
            return false;
        }
    }
    if (o.script.empty()) o.script = "soak-" + std::to_string(o.seed) + ".script";
    return o.events > 0;
}

// The store's keys as runner lines, so that a written script starts where the game did.
std::vector<std::string> storeAsLines() {
    std::vector<std::string> lines;
    for (const auto& [key, value] : engine::KeyValueStore::getInstance().entries()) {
        const auto* b = std::get_if<bool>(&value);
        lines.push_back(
            "set " + key + " " +
            (b ? (*b ? "true" : "false") : std::to_string(std::get<std::int32_t>(value))));
    }
    return lines;
}

// Starts the game as the host does, with a renderer kept for photographs only: frames are not
// drawn, but the pictures the levels save are real.
void launch(unsigned seed) {
    testing_support::resetForFreshLaunch();
    auto* director = engine::Director::getInstance();
    director->setAudioEngine(std::make_unique<engine::RecordingAudio>());
    engine::seedRandom(seed);
    startGameApp();
    currentGameApp()->onConfigureContext();
    if (auto context = engine::HeadlessContext::create(kScreen))
        director->setRenderer(std::move(context));
    director->setDrawsFrames(false);
    director->setOpenGLView(std::make_shared<engine::View>("CakeParade", kScreen, 1.f));
    currentGameApp()->onLaunchFinished();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: soak --events N [--seed S] [--res DIR] [--walks DIR] [--script FILE] "
                     "[--quiet]\n";
        return 2;
    }
    int errorLines = 0;
    engine::setLogSink(
        [&errorLines, &o](engine::LogPriority p, std::string_view tag, std::string_view message) {
            if (p < engine::LogPriority::Error) return;
            ++errorLines;
            if (!o.quiet) std::cerr << "log: " << tag << ": " << message << "\n";
        });

    testing_support::TempFolder writable{"soak"};
    engine::Files::instance().setResourceFolder(o.res);
    engine::Files::instance().setWritablePath(writable.slashed());
    soak::Watch watch(writable.slashed());
    std::vector<std::string> walks;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(o.walks, ec))
        if (entry.path().extension() == ".script") walks.push_back(entry.path().string());
    std::sort(walks.begin(), walks.end());
    soak::Player player(o.seed, walks);
    auto* director = engine::Director::getInstance();

    launch(o.seed);
    player.onLaunch();
    std::vector<std::string> since{"# from an empty writable folder; play with --seed " +
                                   std::to_string(o.seed)};
    RunnerHost host;
    host.frame = [&] {
        director->mainLoop();
        watch.afterFrame();
    };

    const auto started = std::chrono::steady_clock::now();
    int launches = 1;
    long long event = 0;
    for (; event < o.events && watch.breaches().empty(); ++event) {
        if (director->hasEnded()) {
            watch.beforeRelaunch();
            launch(o.seed + static_cast<unsigned>(launches++));
            player.onLaunch();
            since = storeAsLines();
            since.insert(since.begin(), "# started again on this store; play with --seed " +
                                            std::to_string(o.seed + launches - 1));
        }
        std::string text;
        for (const std::string& line : player.nextEvent()) {
            since.push_back(line);
            text += line + "\n";
        }
        std::istringstream in(text);
        std::ostringstream out, notes;
        if (runScript(in, out, notes, host) != 0) {
            std::cerr << "soak: the runner refused event " << event << ": " << notes.str();
            return 2;
        }
        if (!director->hasEnded()) watch.afterEvent();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::uint64_t lastLaunchFrames = director->getFrameCount();
    director->reset();

    const auto& t = watch.tally();
    std::cout << "soak seed " << o.seed << ": " << event << " events, " << lastLaunchFrames
              << " frames in the last launch, " << launches << " launches, " << seconds << " s; "
              << t.purchases << " purchases, " << t.credits << " coins credited in " << t.rewards
              << " rewards, " << t.hubEntries << " hub entries, " << t.pictures << " pictures, "
              << errorLines << " error lines; scenes:";
    for (const auto& [cls, n] : t.scenes) std::cout << " " << cls << " " << n;
    std::cout << "\n";
    if (watch.breaches().empty()) return 0;
    for (const std::string& b : watch.breaches())
        std::cerr << "soak: BREACH at event " << event << ", " << b << "\n";
    std::ofstream script(o.script);
    for (const std::string& line : since) script << line << "\n";
    std::cerr << "soak: the lines since the game last started are in " << o.script << "\n";
    return 1;
}
