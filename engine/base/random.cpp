#include "engine/base/random.h"

#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

std::mt19937& sharedEngine() {
    // Seeded from the system once so that plays differ; seedRandom makes a run reproducible.
    static std::mt19937 engine{std::random_device{}()};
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
