#pragma once
// RecordingAudio: an audio engine that writes down every call, in order, and passes it on.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace engine {

/// One call made to the audio engine.
struct AudioCall {
    /// "effect", "voice" (an effect under "Music/Voice/"), "music", "stopEffects", "stopEffect",
    /// "stopMusic", "volume" or "preload".
    std::string op;
    std::string path;  ///< resource path as asked ("effect", "voice", "music", "preload")
    bool loop = false;
    float pitch = 1.f;
    float pan = 0.f;
    float gain = 1.f;
    float volume = 1.f;  ///< "volume": the value asked for; otherwise the music volume then
    unsigned id = 0;     ///< "effect"/"voice": the id returned; "stopEffect": the id stopped

    bool operator==(const AudioCall&) const = default;
};

/// Records every call and forwards it to an inner engine, if there is one (the real backend).
/// Queries are answered by the inner engine; without one, by the recorder's own music state:
/// the volume as last set (clamped to 0..1) and music playing from playBackgroundMusic until
/// stopBackgroundMusic. Without an inner engine, effects get fresh non-zero ids.
class RecordingAudio final : public AudioEngine {
public:
    /// Takes ownership of the inner engine; null records only.
    explicit RecordingAudio(std::unique_ptr<AudioEngine> inner = nullptr);

    /// The calls since the last take, oldest first; the record starts empty again.
    [[nodiscard]] std::vector<AudioCall> takeCalls();
    /// The calls since the last take, without clearing them.
    [[nodiscard]] const std::vector<AudioCall>& calls() const { return calls_; }
    /// The engine calls are forwarded to; null when there is none.
    [[nodiscard]] AudioEngine* inner() const { return inner_.get(); }

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    [[nodiscard]] float getBackgroundMusicVolume() const override;
    [[nodiscard]] bool isBackgroundMusicPlaying() const override;

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;

    /// True for the paths recorded as "voice": spoken lines under "Music/Voice/".
    [[nodiscard]] static bool isVoicePath(const std::string& path);

private:
    AudioCall& record(std::string op, std::string path = {});

    std::unique_ptr<AudioEngine> inner_;
    std::vector<AudioCall> calls_;
    float volume_ = 1.f;
    bool musicPlaying_ = false;
    unsigned lastId_ = 0;
};

}  // namespace engine
