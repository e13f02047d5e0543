#pragma once
// WebAudioEngine: the game's audio on the browser's Web Audio, through web_audio.js.

#include <string>

#include "engine/audio/audio_engine.h"

namespace engine {

/// Plays the game's sound files through Web Audio. Files are decoded by the browser the first
/// time they are asked for (or preloaded) and kept; a sound asked for while its file is still
/// decoding starts as soon as it is ready. Paths are resolved through the search paths here.
class WebAudioEngine final : public AudioEngine {
public:
    WebAudioEngine();

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    [[nodiscard]] float getBackgroundMusicVolume() const override { return musicVolume_; }
    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return musicPlaying_; }

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;

private:
    /// The file system path of a resource; empty (and one log line) when it is missing.
    [[nodiscard]] static std::string resolve(const std::string& path);

    float musicVolume_ = 1.f;
    bool musicPlaying_ = false;
};

}  // namespace engine
