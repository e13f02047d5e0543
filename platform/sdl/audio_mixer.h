#pragma once
// AudioMixer: sums one music channel and the playing effects into the device's buffer. Holds no
// lock of its own; the owner serialises calls with the audio thread (see SdlAudioEngine).

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/sdl/decoder.h"

namespace engine {

/// Accepted ranges of the effect settings; values outside are clamped (non-finite: the default).
inline constexpr float kMinPitch = 1.f / 16.f;
inline constexpr float kMaxPitch = 16.f;
inline constexpr float kMinGain = 0.f;
inline constexpr float kMaxGain = 1.f;
inline constexpr float kMinPan = -1.f;
inline constexpr float kMaxPan = 1.f;

/// Settings of one effect, clamped into the accepted ranges.
struct EffectSettings {
    float pitch = 1.f;  ///< playback-rate factor: 2 is an octave up and half as long
    float pan = 0.f;    ///< -1 left only, 0 both sides at full level, 1 right only
    float gain = 1.f;   ///< 0 silent .. 1 as recorded

    /// The settings with every value brought into its range; `changed` tells whether any was.
    [[nodiscard]] static EffectSettings clamped(float pitch, float pan, float gain,
                                                bool* changed = nullptr);
};

class AudioMixer {
public:
    /// Beyond this many effects at once, the oldest is dropped for the new one.
    static constexpr std::size_t kMaxEffects = 64;

    AudioMixer();

    /// Starts the music from its beginning, replacing the current track. Empty sound: stops.
    void playMusic(std::shared_ptr<const DecodedAudio> sound, bool loop);
    /// Starts music that is decoded from `stream` as it is mixed, replacing the current track.
    /// The owner keeps its own reference, so that the stream never dies on the audio thread.
    /// Empty stream: stops.
    void playMusicStream(std::shared_ptr<AudioStream> stream, bool loop);
    void stopMusic();
    /// 0..1 (clamped; non-finite is ignored); applies from the next mixed frame.
    void setMusicVolume(float volume);
    [[nodiscard]] float musicVolume() const { return musicVolume_; }
    /// True from playMusic until stopMusic or the end of a track that does not loop.
    [[nodiscard]] bool isMusicPlaying() const {
        return music_.sound != nullptr || musicStream_ != nullptr;
    }

    /// Starts an effect under the caller's id. Empty sound or id 0: nothing plays.
    void playEffect(unsigned id, std::shared_ptr<const DecodedAudio> sound, bool loop,
                    EffectSettings settings);
    void stopEffect(unsigned id);
    void stopAllEffects();
    [[nodiscard]] bool isEffectPlaying(unsigned id) const;
    [[nodiscard]] std::size_t effectCount() const { return effects_.size(); }

    /// Writes `frames` stereo frames (2 × frames floats, interleaved) of the mix into `out`,
    /// overwriting it, and advances every voice; finished effects are removed. Allocates nothing
    /// and frees nothing as long as the owner keeps its own reference to every sound it passes.
    void mix(float* out, std::size_t frames);

private:
    struct Voice {
        std::shared_ptr<const DecodedAudio> sound;
        double position = 0.0;  // in source frames; fractional while pitched
        double step = 1.0;
        float left = 1.f;
        float right = 1.f;
        bool loop = false;
        unsigned id = 0;
    };

    // Adds the voice into out scaled by `level`; false once a one-shot voice has ended.
    static bool mixVoice(Voice& voice, float* out, std::size_t frames, float level);
    // Adds the streamed music into out; false once a track that does not loop has ended.
    bool mixStream(float* out, std::size_t frames);

    Voice music_;
    std::shared_ptr<AudioStream> musicStream_;
    bool musicStreamLoops_ = false;
    std::vector<std::int16_t> streamPiece_;  // one piece of streamed music, reused
    float musicVolume_ = 1.f;
    std::vector<Voice> effects_;
};

}  // namespace engine
