/*
 * Checks the easing curves as plain functions from time to progress, with no action or node
 * involved. A shared table runs the rules common to the curves: exact ends, clamping and NaN
 * handling. The remaining tests pin single values and the shape of the sine and bounce curves.
 */
#include "engine/action/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct Curve {
    const char* name;
    double (*f)(double);
};

constexpr Curve kCurves[] = {
    {"linear", easeLinear},
    {"sineInOut", easeSineInOut},
    {"bounceOut", easeBounceOut},
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (const auto& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.f(0.0), 0.0);
        EXPECT_EQ(c.f(1.0), 1.0);
    }
}

// std::clamp alone would let NaN through, since comparisons with NaN are false, so the curves need
// to treat it separately.
TEST(Easing, TimeOutsideTheUnitRangeIsClampedAndNaNCountsAsZero) {
    for (const auto& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.f(-0.5), 0.0);
        EXPECT_EQ(c.f(1.5), 1.0);
        EXPECT_EQ(c.f(std::numeric_limits<double>::infinity()), 1.0);
        EXPECT_EQ(c.f(std::numeric_limits<double>::quiet_NaN()), 0.0);
    }
}

TEST(Easing, CurvesGiveTheirKnownValues) {
    struct Case {
        double (*f)(double);
        double t;
        double expected;
    };
    // The bounce values come from arcs of the form 7.5625·(t - centre)² + base. For t = 0.5 the
    // centre is 1.5/2.75 and the base 0.75, which adds 0.015625.
    const Case cases[] = {
        {easeLinear, 0.3, 0.3},
        {easeSineInOut, 0.5, 0.5},
        {easeSineInOut, 0.25, 0.5 * (1.0 - std::sqrt(0.5))},
        {easeSineInOut, 0.75, 0.5 * (1.0 + std::sqrt(0.5))},
        {easeBounceOut, 0.2, 0.3025},      // first fall: 7.5625·t²
        {easeBounceOut, 1.0 / 2.75, 1.0},  // first touch of the ground
        {easeBounceOut, 0.5, 0.765625},    // top of the first bounce is 0.75
        {easeBounceOut, 1.5 / 2.75, 0.75},
        {easeBounceOut, 0.8, 0.94},  // second bounce
        {easeBounceOut, 2.25 / 2.75, 0.9375},
        {easeBounceOut, 0.95, 0.98453125},  // last, smallest bounce
        {easeBounceOut, 2.625 / 2.75, 0.984375},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(c.f(c.t), c.expected, 1e-9);
    }
}

TEST(Easing, BounceOutIsContinuousWhereItsArcsMeet) {
    // Neighbouring arcs meet at height 1. The steepest slope here is 5.5, so a shift of 1e-9 stays
    // far below the tolerance of 1e-6.
    for (const double joint : {1.0 / 2.75, 2.0 / 2.75, 2.5 / 2.75}) {
        SCOPED_TRACE(joint);
        EXPECT_NEAR(easeBounceOut(joint - 1e-9), 1.0, 1e-6);
        EXPECT_NEAR(easeBounceOut(joint + 1e-9), 1.0, 1e-6);
    }
}

TEST(Easing, SineInOutIsSymmetricAndRisesSteadily) {
    // Zero is the curve's value at t = 0, so the first sample must already lie above it.
    double previous = 0.0;
    for (int i = 1; i <= 100; ++i) {
        const double t = i / 100.0;
        SCOPED_TRACE(t);
        EXPECT_NEAR(easeSineInOut(t) + easeSineInOut(1.0 - t), 1.0, 1e-12);
        EXPECT_GT(easeSineInOut(t), previous);
        previous = easeSineInOut(t);
    }
}

TEST(Easing, BounceOutNeverLeavesTheUnitRange) {
    for (int i = 0; i <= 1000; ++i) {
        const double v = easeBounceOut(i / 1000.0);
        // No tolerance on either bound: even a rounding error above 1 would carry an eased move
        // past its end.
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
    }
}

}  // namespace
}  // namespace engine
