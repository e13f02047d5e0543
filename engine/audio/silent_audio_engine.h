#pragma once
// SilentAudioEngine: the audio engine in use until a backend is set; it plays nothing.

#include "engine/audio/audio_engine.h"

namespace engine {

/// Accepts every call and plays nothing. It keeps the music volume, so that settings read back
/// what was written, and never reports music as playing.
class SilentAudioEngine final : public AudioEngine {
public:
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override {}
    /// Values outside 0..1 are clamped (and logged).
    void setBackgroundMusicVolume(float volume) override;
    [[nodiscard]] float getBackgroundMusicVolume() const override { return volume_; }
    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return false; }

    /// Plays nothing and returns 0.
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned /*id*/) override {}
    void stopAllEffects() override {}
    void preloadEffect(const std::string& /*path*/) override {}

private:
    float volume_ = 1.f;
};

}  // namespace engine
