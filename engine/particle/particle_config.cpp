/*
 * Turns a JSON particle description into a ParticleConfig. load opens the document and hands it to
 * read, which starts from the struct's defaults and overwrites the settings the document names,
 * checking them on the way. A bad value makes read throw; load catches that, logs it and returns
 * nothing, so its caller gets a complete config or none.
 */
#include "engine/particle/particle_config.h"

#include "engine/base/log.h"
#include "engine/scene/json_view.h"

namespace engine {
namespace {

constexpr double kLarge = 100'000;

// Value and variance are read independently, and an absent one keeps what `v` brought in. With the
// default startSize of 16, a file giving just a startSizeVariance of 4 yields sizes from 12 to 20.
Varied readVaried(const JsonView& doc, const char* name, const char* varianceName, Varied v,
                  double min, double max, double maxVariance) {
    if (auto value = doc.optional(name)) v.value = value->asFloat(min, max);
    if (auto var = doc.optional(varianceName)) v.variance = var->asFloat(0, maxVariance);
    return v;
}

}  // namespace

// Without an explicit rate, births balance deaths at a full pool: 100 particles living 2 seconds
// each need 50 births per second. An explicit rate of 0 is kept as 0, since the optional is tested
// for presence.
float ParticleConfig::effectiveEmissionRate() const {
    if (emissionRate) return *emissionRate;
    return life.value > 0 ? static_cast<float>(maxParticles) / life.value : 0.f;
}

ParticleConfig ParticleConfig::read(const JsonView& doc) {
    requireFormat(doc.raw(), "cakeparade-particles");
    ParticleConfig c;
    if (auto v = doc.optional("maxParticles")) c.maxParticles = v->asInt(1, 10'000);
    if (auto v = doc.optional("emissionRate")) c.emissionRate = v->asFloat(0, kLarge);
    if (auto v = doc.optional("duration")) {
        c.duration = v->asFloat(-1, kLarge);
        // The range above also admits fractions such as -0.5; of the negatives, just the exact
        // marker -1 has a meaning.
        if (c.duration < 0 && c.duration != -1) v->fail("expected -1 (forever) or 0 and more");
    }
    c.life = readVaried(doc, "life", "lifeVariance", c.life, 0, 1000, 1000);
    // The range starts at 0 inclusive, so zero is refused here. The default is 1, so a failure
    // means the document has a "life" member to point at.
    if (c.life.value <= 0) doc.member("life").fail("life must be more than 0");
    c.speed = readVaried(doc, "speed", "speedVariance", c.speed, -kLarge, kLarge, kLarge);
    c.angle = readVaried(doc, "angle", "angleVariance", c.angle, -kLarge, kLarge, kLarge);
    if (auto v = doc.optional("gravity")) c.gravity = v->asVec2(-kLarge, kLarge);
    c.radialAcceleration = readVaried(doc, "radialAcceleration", "radialAccelerationVariance",
                                      c.radialAcceleration, -kLarge, kLarge, kLarge);
    c.tangentialAcceleration =
        readVaried(doc, "tangentialAcceleration", "tangentialAccelerationVariance",
                   c.tangentialAcceleration, -kLarge, kLarge, kLarge);
    if (auto v = doc.optional("positionVariance")) c.positionVariance = v->asVec2(0, kLarge);
    c.startSize = readVaried(doc, "startSize", "startSizeVariance", c.startSize, 0, 10'000, 10'000);
    c.endSize = readVaried(doc, "endSize", "endSizeVariance", c.endSize, -1, 10'000, 10'000);
    // Same marker check as for duration: emit compares endSize with exactly -1.
    if (c.endSize.value < 0 && c.endSize.value != -1)
        doc.member("endSize").fail("expected -1 (keep the start size) or 0 and more");
    if (auto v = doc.optional("startColor")) c.startColor = v->asColor4();
    if (auto v = doc.optional("startColorVariance")) c.startColorVariance = v->asColor4();
    if (auto v = doc.optional("endColor")) c.endColor = v->asColor4();
    if (auto v = doc.optional("endColorVariance")) c.endColorVariance = v->asColor4();
    c.startSpin =
        readVaried(doc, "startSpin", "startSpinVariance", c.startSpin, -kLarge, kLarge, kLarge);
    c.endSpin = readVaried(doc, "endSpin", "endSpinVariance", c.endSpin, -kLarge, kLarge, kLarge);
    if (auto v = doc.optional("texture")) c.texture = v->asString();
    if (auto v = doc.optional("blend")) {
        const std::string blend = v->asString();
        if (blend == "additive")
            c.blend = BlendMode::Additive;
        else if (blend == "normal")
            c.blend = BlendMode::Normal;
        else
            v->fail("unknown blend \"" + blend + "\" (additive or normal)");
    }
    return c;
}

std::optional<ParticleConfig> ParticleConfig::load(const std::string& path) {
    try {
        const nlohmann::json doc = readDocument(path);
        return read(JsonView(doc, ""));
    } catch (const FormatError& e) {
        logFileProblem("particles", path, e.what());
        return std::nullopt;
    } catch (const std::exception& e) {
        logFileProblem("particles", path, std::string("cannot be read (") + e.what() + ")");
        return std::nullopt;
    }
}

}  // namespace engine
