#pragma once
// ParticleConfig: the settings of a particle effect, as read from a particle description file.

#include <array>
#include <optional>
#include <string>

#include "engine/base/types.h"
#include "engine/render/render_queue.h"

namespace engine {

class JsonView;

/// A value and its spread: draws fall uniformly in [value − variance, value + variance].
struct Varied {
    float value = 0;
    float variance = 0;
};

/// Every setting of a particle effect. Times in seconds, lengths in design units, angles in
/// degrees, colours as 0..255 per channel (fractions allowed).
struct ParticleConfig {
    int maxParticles = 100;
    std::optional<float> emissionRate;  // births per second; absent: maxParticles / life
    float duration = -1;                // seconds of emission; -1 forever
    Varied life{1, 0};
    Varied speed{100, 0};
    Varied angle{90, 0};  // 0 is +x, 90 is +y
    Vec2 gravity;
    Varied radialAcceleration;
    Varied tangentialAcceleration;
    Vec2 positionVariance;
    Varied startSize{16, 0};
    Varied endSize{-1, 0};  // -1: keep the start size
    std::array<float, 4> startColor{255, 255, 255, 255};
    std::array<float, 4> startColorVariance{0, 0, 0, 0};
    std::array<float, 4> endColor{255, 255, 255, 255};
    std::array<float, 4> endColorVariance{0, 0, 0, 0};
    Varied startSpin;
    Varied endSpin;
    std::string texture;  // picture path; empty: the built-in soft dot
    BlendMode blend = BlendMode::Additive;

    /// Births per second: the file's rate, or as many as keep the pool full on average.
    [[nodiscard]] float effectiveEmissionRate() const;

    /// Reads a whole particle description; throws FormatError naming the place.
    static ParticleConfig read(const JsonView& document);
    /// Loads a particle file through the search paths; nothing and one log line naming the
    /// file and the problem if it is missing or malformed.
    static std::optional<ParticleConfig> load(const std::string& path);
};

}  // namespace engine
