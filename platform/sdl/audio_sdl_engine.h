#pragma once
// SdlAudioEngine: real playback through an SDL2 audio device, sounds decoded by FFmpeg.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_engine.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/decoder.h"

namespace engine {

/// Opens the default output device (44.1 kHz stereo float) when constructed and closes it when
/// destroyed. With no usable device it logs one line and goes on silently: every call still
/// works and music state is kept, but nothing is heard and effects are not queued.
/// Every call is expected on the engine's main thread; the mixer is shared with SDL's audio
/// thread under the device lock.
class SdlAudioEngine final : public AudioEngine {
public:
    SdlAudioEngine();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    /// True when a device was opened and sound is really heard.
    [[nodiscard]] bool hasDevice() const { return device_ != 0; }

    /// Starts the track, decoded in pieces as it plays (a file already decoded as an effect
    /// plays from memory); opening it costs the game thread a millisecond or two.
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    /// 0..1; values outside are clamped, non-finite ones ignored, both with a log line.
    void setBackgroundMusicVolume(float volume) override;
    [[nodiscard]] float getBackgroundMusicVolume() const override;
    [[nodiscard]] bool isBackgroundMusicPlaying() const override;

    /// Decodes the file on first use and keeps it; pitch, pan and gain out of range are clamped
    /// with a log line. Returns 0 for a missing or undecodable file.
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    /// Decodes once per file; the samples stay in memory until the engine is destroyed.
    void preloadEffect(const std::string& path) override;

    /// Number of files decoded as effects so far (each kept until the engine is destroyed).
    [[nodiscard]] std::size_t loadedEffectCount() const;
    /// Whether the effect with this id is still sounding (always false without a device).
    [[nodiscard]] bool isEffectPlaying(unsigned id) const;

private:
    using Sound = std::shared_ptr<const DecodedAudio>;

    // The decoded effect for a resource path, decoding it on first use; null if unplayable.
    Sound loadEffect(const std::string& path);
    static void fillDevice(void* self, std::uint8_t* stream, int length);

    std::uint32_t device_ = 0;
    bool audioSubsystem_ = false;
    AudioMixer mixer_;
    // By full path. A file that failed to decode is kept as null so it is not decoded again.
    std::unordered_map<std::string, Sound> effects_;
    // The playing track, held here too so that it is released on this thread, never the
    // audio thread.
    Sound music_;
    std::shared_ptr<AudioStream> musicStream_;
    unsigned lastEffectId_ = 0;
};

}  // namespace engine
