/*
 * Turns the command line into options and prepares the process for the game's start. startProgram
 * comes first and answers bad input or a help request itself, with an empty result; otherwise its
 * caller hands the options on to launch, which applies them to process-wide objects before the
 * application starts.
 */
#include "desktop/program_start.h"

#include <charconv>
#include <climits>
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/game_app.h"
#include "desktop/runner.h"
#include "engine/base/random.h"
#include "engine/storage/files.h"

using namespace engine;

namespace {

// The whole text must be the number: "12x" stops before its end, while "-1", "+5" and the empty
// text do not parse at all. Reading into a wider type lets 4294967296 be refused instead of
// wrapping to 0.
std::optional<unsigned> parseSeed(const std::string& text) {
    unsigned long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v > UINT_MAX) return std::nullopt;
    return static_cast<unsigned>(v);
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value, so the loop does not read it again as an option. Whatever
        // follows is taken as it is: "--res --headless" names a folder called "--headless".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-render") {
            o.render = false;
        } else if (a == "--shots-only") {
            o.drawFrames = false;
        } else if (a == "--live-loading") {
            o.liveLoading = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "-") {
            o.script = a;  // standard input
        } else if (a == "--res" || a == "--writable" || a == "--script" || a == "--seed") {
            const auto v = value();
            if (!v) {
                std::cerr << a << " needs a value\n";
                return std::nullopt;
            }
            if (a == "--res") o.res = *v;
            if (a == "--writable") o.writable = *v;
            if (a == "--script") o.script = *v;
            if (a == "--seed") {
                o.seed = parseSeed(*v);
                if (!o.seed) {
                    std::cerr << "--seed takes a whole number from 0 to " << UINT_MAX << ", not '"
                              << *v << "'\n";
                    return std::nullopt;
                }
            }
        } else {
            std::cerr << "unknown option " << a << " (try --help)\n";
            return std::nullopt;
        }
    }
    return o;
}

std::optional<Options> startProgram(int argc, char** argv, int& status) {
    returnBigBuffersToTheSystem();
    auto options = parseOptions(argc, argv);
    // Stays 2 even when options are returned, so the status means something only beside an empty
    // result.
    status = 2;
    if (!options) return std::nullopt;
    if (options->help) {
        std::cout << runnerHelp();
        status = 0;
        return std::nullopt;
    }
    return options;
}

void launch(const Options& o) {
    if (!o.res.empty()) Files::instance().setResourceFolder(o.res);
    if (!o.writable.empty()) Files::instance().setWritablePath(o.writable);
    // Tests presence, not value, so a seed of 0 is applied too.
    if (o.seed) seedRandom(*o.seed);
    startGameApp();
    currentGameApp()->onConfigureContext();
}

void returnBigBuffersToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}
