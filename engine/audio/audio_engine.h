#pragma once
// AudioEngine: one looping music channel and any number of one-shot effects.

#include <string>

namespace engine {

/// Paths are resource paths ("Music/bgm_home.mp3"); backends resolve them through FileUtils.
/// A missing or undecodable file plays nothing and logs one line; it is never an error.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    /// Stops the music; its decoded data stays loaded.
    virtual void stopBackgroundMusic() = 0;
    /// 0 to 1; the default is 1. Changes the playing track at once.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    [[nodiscard]] virtual float getBackgroundMusicVolume() const = 0;
    [[nodiscard]] virtual bool isBackgroundMusicPlaying() const = 0;

    /// Plays an effect once (or looping); returns its id (0 if nothing plays).
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    /// Decodes an effect once and keeps it for the life of the process.
    virtual void preloadEffect(const std::string& path) = 0;
};

}  // namespace engine
