#include "engine/particle/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/files.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "particles";
constexpr int kSoftDotSize = 32;

float clampChannel(float v) { return std::clamp(v, 0.f, 255.f); }

// A picture named in a particle file is looked up as a resource path first, then next to the
// particle file, the way effect editors store it.
std::shared_ptr<const Texture> findTexture(const std::string& picture, const std::string& source) {
    auto& files = Files::instance();
    std::string path = picture;
    // An empty full path means the file was not found. For a source "fx/fire.json" and picture
    // "dot.png" the second try is "fx/dot.png"; a source without a slash has no folder to try.
    if (files.fullPathForFilename(path).empty()) {
        const auto slash = source.find_last_of('/');
        if (slash == std::string::npos) return nullptr;
        path = source.substr(0, slash + 1) + picture;
        if (files.fullPathForFilename(path).empty()) return nullptr;
    }
    return TextureCache::instance().load(path);
}

}  // namespace

std::shared_ptr<const Texture> ParticleSystem::softDot() {
    // Built on the first call and shared from then on; initialisation of a local static runs once.
    static const std::shared_ptr<const Texture> dot = [] {
        Image image;
        image.width = kSoftDotSize;
        image.height = kSoftDotSize;
        image.rgba.resize(static_cast<std::size_t>(kSoftDotSize) * kSoftDotSize * 4);
        // Pixel centres run from 0 to 31, so the middle lies at 15.5. A corner is about 21.9
        // pixels away, which over the radius of 16 gives 1.37; the clamp below turns that into
        // alpha 0.
        const float centre = (kSoftDotSize - 1) / 2.f;
        for (int y = 0; y < kSoftDotSize; ++y) {
            for (int x = 0; x < kSoftDotSize; ++x) {
                const float d = std::hypot(x - centre, y - centre) / (kSoftDotSize / 2.f);
                const float t = std::clamp(1.f - d, 0.f, 1.f);
                const float alpha = t * t * (3.f - 2.f * t);  // smooth fall-off to the edge
                std::uint8_t* px =
                    &image.rgba[(static_cast<std::size_t>(y) * kSoftDotSize + x) * 4];
                px[0] = px[1] = px[2] = 255;
                px[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.f));
            }
        }
        return std::make_shared<const Texture>("(soft dot)", std::move(image));
    }();
    return dot;
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& particleFile) {
    auto config = ParticleConfig::load(particleFile);
    if (!config) return nullptr;
    return makeNode<ParticleSystem>(*config, particleFile);
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config,
                                                                 std::string sourcePath) {
    return makeNode<ParticleSystem>(config, std::move(sourcePath));
}

bool ParticleSystem::init(const ParticleConfig& config, std::string sourcePath) {
    config_ = config;
    sourcePath_ = std::move(sourcePath);
    // Needs config_ to be set already. The rate is kept apart from the config, so setEmissionRate
    // leaves getConfig's emissionRate as it was read.
    emissionRate_ = config_.effectiveEmissionRate();
    // Each system draws from its own generator so that one effect's particle count does not
    // shift every later random draw of the game; the seed comes from the shared engine.
    random_.seed(
        static_cast<std::mt19937::result_type>(randomInt(0, std::numeric_limits<int>::max())));
    if (!config_.texture.empty()) {
        texture_ = findTexture(config_.texture, sourcePath_);
        if (!texture_)
            log(LogPriority::Warn, kTag,
                (sourcePath_.empty() ? std::string("particles") : sourcePath_) + ": texture \"" +
                    config_.texture + "\" not found or not decodable; using a soft dot");
    }
    if (!texture_) texture_ = softDot();
    // update caps the pool at maxParticles, so pushing births does not reallocate.
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
    startUpdate();
    return true;
}

void ParticleSystem::setDuration(float seconds) {
    // The finite test comes first because NaN would pass both comparisons. -1 is stored as it is,
    // and isActive and update read a negative duration as endless.
    if (!std::isfinite(seconds) || (seconds < 0 && seconds != -1)) {
        log(LogPriority::Warn, kTag,
            "emission duration " + std::to_string(seconds) + " is not -1 or positive; kept " +
                std::to_string(config_.duration));
        return;
    }
    config_.duration = seconds;
}

void ParticleSystem::setEmissionRate(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) {
        log(LogPriority::Warn, kTag, "emission rate " + std::to_string(perSecond) + " ignored");
        return;
    }
    emissionRate_ = perSecond;
}

void ParticleSystem::stopSystem() { stopped_ = true; }

// startUpdate is needed because update switches itself off when the system finishes. The generator
// is not reseeded, so a restarted effect draws new values, while a changed rate or duration stays
// in force.
void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitCarry_ = 0;
    stopped_ = false;
    startUpdate();
}

bool ParticleSystem::isActive() const {
    if (stopped_) return false;
    // The tolerance ends emission even when summed frame times land a hair short of the duration.
    return config_.duration < 0 || elapsed_ + kTimeEpsilon < config_.duration;
}

// mt19937 gives 32 bits and a float holds 24. Converting all 32 could round up to 1.0; after the
// shift the largest result is 1 - 2^-24.
float ParticleSystem::unit() {
    // 24 random bits give an exact float in [0, 1) on every platform.
    return static_cast<float>(random_() >> 8) * (1.f / 16777216.f);
}

// Velocity is updated before position, so the new speed already counts in this step: from rest
// under gravity -100, a dt of 0.1 gives velocity -10 and a move of -1. The result therefore
// depends somewhat on the step length.
void ParticleSystem::advance(Particle& p, float dt) const {
    Vec2 radial;
    const float length = std::hypot(p.position.x, p.position.y);
    // At the exact origin there is no outward direction, and dividing by the length would give
    // NaN.
    if (length > 0) radial = p.position * (1.f / length);
    // The outward direction turned a quarter from +x towards +y: (1, 0) becomes (0, 1).
    const Vec2 tangential{-radial.y, radial.x};
    const Vec2 acceleration =
        radial * p.radialAcceleration + tangential * p.tangentialAcceleration + config_.gravity;
    p.velocity += acceleration * dt;
    p.position += p.velocity * dt;
    for (std::size_t c = 0; c < 4; ++c)
        p.color[c] = clampChannel(p.color[c] + p.colorDelta[c] * dt);
    p.size = std::max(0.f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    p.timeToLive -= dt;
}

// Creates one particle that was born `age` seconds before the end of the frame. The order of the
// draws is part of the behaviour: moving, adding or dropping one changes every later value of a
// seeded run.
void ParticleSystem::emit(float age) {
    Particle p;
    const float life = vary(config_.life);
    // Braced initialisers are evaluated left to right, so x takes its draw before y.
    const Vec2 offset{config_.positionVariance.x * (unit() * 2.f - 1.f),
                      config_.positionVariance.y * (unit() * 2.f - 1.f)};
    const float angle = vary(config_.angle) * std::numbers::pi_v<float> / 180.f;
    const float speed = vary(config_.speed);
    const float startSize = std::max(0.f, vary(config_.startSize));
    // The marker -1 spends no draw, so the number of draws depends on the config and not on the
    // values drawn.
    const float endSize =
        config_.endSize.value == -1 ? startSize : std::max(0.f, vary(config_.endSize));
    std::array<float, 4> start{}, end{};
    for (std::size_t c = 0; c < 4; ++c)
        start[c] = clampChannel(config_.startColor[c] +
                                config_.startColorVariance[c] * (unit() * 2.f - 1.f));
    for (std::size_t c = 0; c < 4; ++c)
        end[c] =
            clampChannel(config_.endColor[c] + config_.endColorVariance[c] * (unit() * 2.f - 1.f));
    const float startSpin = vary(config_.startSpin);
    const float endSpin = vary(config_.endSpin);
    p.radialAcceleration = vary(config_.radialAcceleration);
    p.tangentialAcceleration = vary(config_.tangentialAcceleration);
    // Every draw above happens whatever the outcome, so the sequence stays the same.
    if (life <= 0) return;

    p.timeToLive = life;
    p.position = offset;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.size = startSize;
    // Rates are per second over the particle's own life: from size 16 to 0 in 2 seconds is -8 per
    // second.
    p.sizeDelta = (endSize - startSize) / life;
    p.color = start;
    for (std::size_t c = 0; c < 4; ++c) p.colorDelta[c] = (end[c] - start[c]) / life;
    p.rotation = startSpin;
    p.rotationDelta = (endSpin - startSpin) / life;
    // A particle born part-way through the frame has already lived the rest of it.
    if (age > 0) advance(p, age);
    // After a long frame a particle may have lived and died between two updates; it never enters
    // the pool.
    if (p.timeToLive <= kTimeEpsilon) return;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;

    for (Particle& p : particles_) advance(p, dt);
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= kTimeEpsilon; });

    if (!stopped_ && emissionRate_ > 0) {
        double window = dt;
        if (config_.duration >= 0)
            window = std::clamp(config_.duration - elapsed_, 0.0, static_cast<double>(dt));
        if (window > kTimeEpsilon) {
            const double interval = 1.0 / emissionRate_;
            emitCarry_ += window;
            const double births = std::floor((emitCarry_ + kTimeEpsilon) / interval);
            const std::size_t capacity = static_cast<std::size_t>(config_.maxParticles);
            // Births beyond the free places of the pool are lost, as the pool is full. At most a
            // pool's worth are tried in one frame: a life far shorter than a frame with a huge
            // rate (the pool's size over a tiny life) would otherwise try births without end,
            // every one of them dead before the frame is drawn.
            const double tries = std::min(births, static_cast<double>(capacity));
            for (double i = 1; i <= tries && particles_.size() < capacity; ++i) {
                const double sinceBirth = emitCarry_ - i * interval;
                emit(static_cast<float>(std::max(0.0, sinceBirth) + (dt - window)));
            }
            emitCarry_ = std::max(0.0, emitCarry_ - births * interval);
        }
    }
    elapsed_ += dt;
    // Nothing left to simulate: the system stays in the tree, drawing nothing.
    if (isFinished()) stopUpdate();
}

void ParticleSystem::draw(RenderQueue& queue, const DrawState& state) {
    if (particles_.empty()) return;
    vertices_.resize(particles_.size() * 4);
    const Rect uv = wholeUv(*texture_);
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        const float radians = p.rotation * std::numbers::pi_v<float> / 180.f;
        const float c = std::cos(radians), s = std::sin(radians);
        // Clockwise turn about the particle's centre, then to its place.
        const Affine local{c, -s, s, c, p.position.x, p.position.y};
        const float half = p.size / 2.f;
        const Color4B color{
            static_cast<std::uint8_t>(std::lround(p.color[0] * state.color.r / 255.f)),
            static_cast<std::uint8_t>(std::lround(p.color[1] * state.color.g / 255.f)),
            static_cast<std::uint8_t>(std::lround(p.color[2] * state.color.b / 255.f)),
            static_cast<std::uint8_t>(
                std::lround(std::clamp(p.color[3] * state.opacity, 0.f, 255.f)))};
        makeQuad(state.world * local, Rect(-half, -half, p.size, p.size), uv, color,
                 &vertices_[i * 4]);
    }
    queue.addQuads(getGlobalZOrder(), drawnTexture(texture_), config_.blend, vertices_.data(),
                   vertices_.size());
}

}  // namespace engine
