// effects_preview: draws the celebration effects (ribbons, fireworks, sparkles, stars, flames)
// from the built resources into still pictures, so that their look can be judged and tuned
// without playing the game up to the moment they appear.
//
//   effects_preview [--res DIR] [--stage NAME] [--seed N] [--at SECONDS]... [--out FILE]
//
// One picture per --at time (default 1.3 s after the effects start); with several times the
// file name gets the time in milliseconds before its extension.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/storage/files.h"
#include "platform/egl/headless_context.h"
#include "tools/effects_preview/stages.h"

namespace {

// Turns the command line into one run of a staged scene and takes the pictures along the way.
// `parse` yields checked options with the times in ascending order. `main` then sets up the
// director on a headless context, builds the stage and steps it forward once, stopping at each
// time to save what is drawn. The exit status is 2 for a bad command line or stage name, and 1
// when there is no GL context or a picture could not be saved.
constexpr engine::Size kScreen{1920, 1080};

struct Options {
    std::string res = "res";  // build/res beside build/bin
    std::string stage = "celebration";
    std::string out = "effects.png";
    unsigned seed = 1;
    // Empty until `parse` fills it; afterwards it holds at least one time, sorted.
    std::vector<double> times;
};

void printHelp() {
    std::cout << "effects_preview [--res DIR] [--stage NAME] [--seed N] [--at SECONDS]... "
                 "[--out FILE]\nstages:";
    for (const auto& name : preview::stageNames()) std::cout << ' ' << name;
    std::cout << '\n';
}

// The whole text must be a number: "1.5x" fails because strtod stops at the x, and "" because it
// reads nothing. The isfinite test is needed for "nan", which passes both range comparisons.
std::optional<double> number(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 600)
        return std::nullopt;
    return v;
}

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            printHelp();
            std::exit(0);
        }
        // Checked before the option's name is, so an unknown option at the very end is reported as
        // lacking a value.
        if (i + 1 >= argc) {
            std::cerr << "effects_preview: " << a << " needs a value (try --help)\n";
            return std::nullopt;
        }
        const std::string v = argv[++i];
        if (a == "--res") {
            // Relative search paths resolve against the program's folder, not the caller's.
            o.res = std::filesystem::absolute(v).string();
        } else if (a == "--stage") {
            o.stage = v;
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--seed" || a == "--at") {
            const auto n = number(v);
            // A seed must be whole as well: 2.5 is refused here, though --at takes it.
            if (!n || (a == "--seed" && *n != std::floor(*n))) {
                std::cerr << "effects_preview: " << a << " takes a number from 0 to 600, not '" << v
                          << "'\n";
                return std::nullopt;
            }
            if (a == "--seed") o.seed = static_cast<unsigned>(*n);
            if (a == "--at") o.times.push_back(*n);
        } else {
            std::cerr << "effects_preview: unknown option " << a << " (try --help)\n";
            return std::nullopt;
        }
    }
    if (o.times.empty()) o.times.push_back(1.3);
    // `main` can only step the scene forward, so an earlier time after a later one would get the
    // later frame.
    std::sort(o.times.begin(), o.times.end());
    return o;
}

// With several times, "effects.png" at 1.3 s becomes "effects_1300.png"; a name without a dot gets
// ".png". A single time leaves the name as given.
std::string shotName(const Options& o, double t) {
    if (o.times.size() == 1) return o.out;
    const auto dot = o.out.find_last_of('.');
    const std::string stem = dot == std::string::npos ? o.out : o.out.substr(0, dot);
    const std::string ext = dot == std::string::npos ? ".png" : o.out.substr(dot);
    return stem + "_" + std::to_string(std::lround(t * 1000)) + ext;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) return 2;
    auto* director = engine::Director::getInstance();
    auto context = engine::HeadlessContext::create(kScreen);
    if (!context) {
        std::cerr << "effects_preview: no GL context, nothing drawn\n";
        return 1;
    }
    director->setRenderer(std::move(context));
    auto view = std::make_shared<engine::View>("effects", kScreen, 1.f);
    // The design size equals the screen, so one stage unit is one pixel.
    view->setDesignResolutionSize(kScreen, engine::ResolutionPolicy::ExactFit);
    director->setOpenGLView(view);
    engine::Files::instance().setSearchPaths({options->res});
    // Seeded before the stage is built, so that random draws made while building it follow the
    // seed too.
    engine::seedRandom(options->seed);

    auto scene = preview::buildStage(options->stage);
    if (!scene) {
        std::cerr << "effects_preview: unknown stage '" << options->stage << "' (try --help)\n";
        return 2;
    }
    director->runWithScene(scene);
    int status = 0;
    for (double t : options->times) {
        // Times count at 60 frames a second: 1.3 s is frame 78. A repeated time runs no further
        // frames.
        const auto frame = static_cast<std::uint64_t>(std::lround(t * 60));
        while (director->getFrameCount() < frame) director->mainLoop();
        const std::string file = shotName(*options, t);
        auto image = director->renderScene(kScreen);
        if (image && image->savePng(file)) {
            std::cout << file << '\n';
        } else {
            std::cerr << "effects_preview: could not write " << file << '\n';
            // A failed picture does not stop the remaining ones.
            status = 1;
        }
    }
    scene.reset();
    director->reset();
    return status;
}
