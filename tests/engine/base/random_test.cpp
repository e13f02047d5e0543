/*
 * Checks seeding and the bounds of the engine's random integers. The generator is shared state
 * that each draw moves on, so every test seeds it first and the order of the draws matters.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <vector>

#include "tests/support/log_capture.h"

namespace engine {
namespace {

using testing_support::LogCapture;

std::vector<int> draw(int count, int min, int max) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(randomInt(min, max));
    return out;
}

TEST(Random, SameSeedGivesTheSameRunForBothGenerators) {
    seedRandom(42);
    std::vector<int> first = draw(50, 0, 1000);
    int firstRand = std::rand();
    seedRandom(42);
    EXPECT_EQ(draw(50, 0, 1000), first);
    EXPECT_EQ(std::rand(), firstRand);
    // The same value comes straight after the seed and after 50 draws, so randomInt() takes
    // nothing from std::rand().
    std::srand(42);
    EXPECT_EQ(std::rand(), firstRand) << "seedRandom seeds the platform's rand like srand";

    seedRandom(43);
    EXPECT_NE(draw(50, 0, 1000), first);
}

TEST(Random, ValuesCoverTheInclusiveRangeAndNothingElse) {
    seedRandom(7);
    struct Case {
        int min, max;
    };
    // With 2000 draws over at most 6 values, a missing value is practically impossible. -2..2 must
    // give 2 - (-2) + 1 = 5 different ones.
    for (Case c : {Case{1, 6}, Case{-2, 2}, Case{5, 5}, Case{0, 1}}) {
        std::map<int, int> seen;
        for (int v : draw(2000, c.min, c.max)) ++seen[v];
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min + 1))
            << c.min << ".." << c.max;
        EXPECT_EQ(seen.begin()->first, c.min);
        EXPECT_EQ(seen.rbegin()->first, c.max);
    }
}

TEST(Random, FullIntRangeWorks) {
    seedRandom(1);
    // This range has 2^32 values, a count that fits neither int nor a 32-bit unsigned.
    std::vector<int> values = draw(100, INT_MIN, INT_MAX);
    bool negative = false, positive = false;
    for (int v : values) {
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, ReversedBoundsAreSwappedWithALogLine) {
    LogCapture logs;
    seedRandom(3);
    for (int v : draw(200, 10, 3)) {
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 10);
    }
    // Each of the 200 calls logs its own line.
    EXPECT_EQ(logs.size(), 200u);
}

}  // namespace
}  // namespace engine
