#pragma once
// ParticleSystem: a node that emits, moves and draws many small pictures from a particle file.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/live_count.h"
#include "engine/node/node.h"
#include "engine/particle/particle_config.h"

namespace engine {

class Texture;

/// One live particle, in the system's own coordinates.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;
    std::array<float, 4> color{};       // 0..255 per channel
    std::array<float, 4> colorDelta{};  // per second
    float size = 0;
    float sizeDelta = 0;      // per second
    float rotation = 0;       // degrees, clockwise like nodes
    float rotationDelta = 0;  // per second
    float timeToLive = 0;     // seconds left
};

/// An effect from a particle file. It emits while its emission lasts, counted from its first
/// frame in the running scene; each particle then lives out its own life. Once emission has
/// ended and every particle is dead it stays in the tree and draws nothing. Random draws come
/// from its own generator, seeded from the engine's shared one when it is created, so a run
/// seeded with engine::seedRandom repeats exactly. All particles are drawn as one batch.
class ParticleSystem : public Node {
public:
    /// Loads the particle file (through the search paths); nullptr and one log line if the
    /// file is missing or malformed. A missing texture falls back to a soft dot.
    static std::shared_ptr<ParticleSystem> create(const std::string& particleFile);
    /// A system from settings already in memory (tools and tests).
    static std::shared_ptr<ParticleSystem> createWithConfig(const ParticleConfig& config,
                                                            std::string sourcePath = {});
    using Node::init;
    bool init(const ParticleConfig& config, std::string sourcePath);

    [[nodiscard]] std::string_view getTypeName() const override { return "ParticleSystem"; }

    /// Seconds of emission from the system's start; -1 emits forever.
    void setDuration(float seconds);
    [[nodiscard]] float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond);
    [[nodiscard]] float getEmissionRate() const { return emissionRate_; }
    void setBlendMode(BlendMode blend) { config_.blend = blend; }
    [[nodiscard]] BlendMode getBlendMode() const { return config_.blend; }
    [[nodiscard]] const ParticleConfig& getConfig() const { return config_; }
    [[nodiscard]] const std::shared_ptr<const Texture>& getTexture() const { return texture_; }
    /// The file the system was made from ("" for settings from memory).
    [[nodiscard]] const std::string& getSourcePath() const { return sourcePath_; }

    /// Ends emission now; live particles live out their life.
    void stopSystem();
    /// Clears every particle and starts emitting again from time 0.
    void resetSystem();
    /// True while the system still emits.
    [[nodiscard]] bool isActive() const;
    /// True once emission has ended and no particle is alive.
    [[nodiscard]] bool isFinished() const { return !isActive() && particles_.empty(); }
    [[nodiscard]] std::size_t getParticleCount() const { return particles_.size(); }
    /// Particle systems alive in the process now.
    [[nodiscard]] static std::size_t liveCount() { return LiveCount<ParticleSystem>::now(); }
    [[nodiscard]] const std::vector<Particle>& getParticles() const { return particles_; }
    /// Seconds the system has been simulated.
    [[nodiscard]] double getElapsed() const { return elapsed_; }

    void update(float dt) override;

    /// The picture used when a particle file names none, or a missing one: a small white dot
    /// with soft edges, made once in memory.
    static std::shared_ptr<const Texture> softDot();

protected:
    void draw(RenderQueue& queue, const DrawState& state) override;

private:
    /// A uniform draw in [0, 1).
    float unit();
    float vary(const Varied& v) { return v.value + v.variance * (unit() * 2.f - 1.f); }
    void emit(float age);
    void advance(Particle& p, float dt) const;

    ParticleConfig config_;
    std::string sourcePath_;
    std::shared_ptr<const Texture> texture_;
    std::mt19937 random_;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;  // kept between frames to avoid reallocating
    float emissionRate_ = 0;
    double elapsed_ = 0;
    double emitCarry_ = 0;  // emission time not yet turned into a birth
    bool stopped_ = false;
    [[no_unique_address]] LiveCount<ParticleSystem> live_;
};

}  // namespace engine
