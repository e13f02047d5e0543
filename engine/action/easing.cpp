#include "engine/action/easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The end points are pinned so that an eased action lands on its exact end value.
double clampUnit(double t) {
    if (!(t > 0.0)) return 0.0;  // also catches NaN
    return t < 1.0 ? t : 1.0;
}

}  // namespace

double easeLinear(double t) { return clampUnit(t); }

double easeSineInOut(double t) {
    t = clampUnit(t);
    if (t <= 0.0 || t >= 1.0) return t;
    return 0.5 * (1.0 - std::cos(std::numbers::pi * t));
}

double easeBounceOut(double t) {
    t = clampUnit(t);
    if (t <= 0.0 || t >= 1.0) return t;
    // Four parabolic arcs of falling height; the first reaches 1 at t = 1 / 2.75.
    constexpr double k = 7.5625;
    constexpr double w = 2.75;
    if (t < 1.0 / w) return k * t * t;
    if (t < 2.0 / w) {
        t -= 1.5 / w;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / w) {
        t -= 2.25 / w;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}

}  // namespace engine
