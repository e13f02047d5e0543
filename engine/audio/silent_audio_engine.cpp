/*
 * Accepts music and effect requests without playing anything, but still checks and stores the
 * music volume.
 */
#include "engine/audio/silent_audio_engine.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"

namespace engine {

void SilentAudioEngine::playBackgroundMusic(const std::string& /*path*/, bool /*loop*/) {}

void SilentAudioEngine::setBackgroundMusicVolume(float volume) {
    // Tested first because NaN fails both range comparisons below and would be stored.
    if (std::isnan(volume)) {
        log(LogPriority::Warn, "audio", "music volume is not a number; kept at the old value");
        return;
    }
    if (volume < 0.f || volume > 1.f) {
        log(LogPriority::Warn, "audio",
            "music volume " + std::to_string(volume) + " is outside 0..1; clamped");
        // For example 1.5 becomes 1 and -0.2 becomes 0.
        volume = volume < 0.f ? 0.f : 1.f;
    }
    volume_ = volume;
}

unsigned SilentAudioEngine::playEffect(const std::string& /*path*/, bool /*loop*/, float /*pitch*/,
                                       float /*pan*/, float /*gain*/) {
    // 0 is the id that means nothing plays.
    return 0;
}

}  // namespace engine
