#include "engine/base/random.h"

#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

unsigned systemSeed() {
    try {
        return std::random_device{}();
    } catch (const std::exception& e) {
        // Without an entropy source every play repeats the same run, which is still playable.
        log(LogPriority::Warn, "random", std::string("no system random source: ") + e.what());
        return 5489u;
    }
}

std::mt19937& sharedEngine() {
    // Seeded from the system once so that plays differ; seedRandom makes a run reproducible.
    static std::mt19937 engine{systemSeed()};
    return engine;
}

}  // namespace

int randomInt(int min, int max) {
    if (min > max) {
        // The distribution is undefined for reversed bounds; a caller's mix-up should not be.
        log(LogPriority::Warn, "random",
            "randomInt called with min " + std::to_string(min) + " > max " + std::to_string(max) +
                "; bounds swapped");
        std::swap(min, max);
    }
    std::uniform_int_distribution<int> dist(min, max);
    return dist(sharedEngine());
}

void seedRandom(unsigned seed) {
    sharedEngine().seed(seed);
    std::srand(seed);
}

}  // namespace engine
