/*
 * Turns sound requests by path into voices of the mixer, which SDL's audio thread drains through
 * fillDevice. Files are found and decoded or opened before the device lock is taken, so the audio
 * thread waits only for short changes to the mixer. effects_, music_ and musicStream_ hold their
 * own references to what the mixer plays, so a voice that ends on the audio thread does not free
 * its sound there. Without a device, loading and effect ids still work, but effects are not handed
 * to the mixer.
 */
#include "platform/sdl/audio_sdl_engine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";

// Keeps SDL's audio thread out of the mixer while the main thread changes it. Without a device
// there is no audio thread and nothing to lock.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_ != 0) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_ != 0) SDL_UnlockAudioDevice(device_);
    }
    // A copy would unlock the device a second time.
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// Infinities are written as "nan" too.
std::string describe(float value) { return std::isfinite(value) ? std::to_string(value) : "nan"; }

}  // namespace

SdlAudioEngine::SdlAudioEngine() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(LogPriority::Warn, kTag,
            std::string("no sound device, playing silently: ") + SDL_GetError());
        return;
    }
    audioSubsystem_ = true;

    SDL_AudioSpec wanted{};
    wanted.freq = DecodedAudio::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = DecodedAudio::kChannels;
    // In frames: 1024 at 44.1 kHz is about 23 ms of sound per callback.
    wanted.samples = 1024;
    wanted.callback = &SdlAudioEngine::fillDevice;
    wanted.userdata = this;
    // No format changes allowed: SDL converts to whatever the hardware takes, so the mixer
    // always fills 44.1 kHz stereo float.
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        log(LogPriority::Warn, kTag,
            std::string("no sound device, playing silently: ") + SDL_GetError());
        // Comes after the log line because shutting the subsystem down may replace SDL's error
        // text. Clearing the flag below keeps the destructor from quitting it a second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioSubsystem_ = false;
        return;
    }
    // SDL opens devices paused; fillDevice is first called after this.
    SDL_PauseAudioDevice(device_, 0);
    log(LogPriority::Info, kTag,
        std::string("sound through the ") + SDL_GetCurrentAudioDriver() + " driver");
}

SdlAudioEngine::~SdlAudioEngine() {
    // Closing waits for the audio thread, so the mixer is not touched after this.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on the audio thread while SDL holds the device lock, which is what makes DeviceLock keep it
// out. `length` is in bytes: 8192 bytes of stereo float are 8192 / (4 * 2) = 1024 frames.
void SdlAudioEngine::fillDevice(void* self, std::uint8_t* stream, int length) {
    auto* engine = static_cast<SdlAudioEngine*>(self);
    const auto frames =
        static_cast<std::size_t>(length) / (sizeof(float) * DecodedAudio::kChannels);
    engine->mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

// A track already decoded as an effect plays from memory; others are streamed. If the file is
// missing or cannot be opened, both pointers stay null and playMusic stops the current track.
void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string full = Files::instance().fullPathForFilename(path);
    Sound sound;
    std::shared_ptr<AudioStream> stream;
    if (full.empty()) {
        log(LogPriority::Warn, kTag, "music not found: \"" + path + "\"");
    } else if (auto it = effects_.find(full); it != effects_.end() && it->second) {
        sound = it->second;
    } else {
        stream = AudioStream::open(full);  // logs why when it cannot
    }
    {
        DeviceLock lock(device_);
        if (stream) {
            mixer_.playMusicStream(stream, loop);
        } else {
            mixer_.playMusic(sound, loop);
        }
    }
    // The previous track is released here, outside the lock, never on the audio thread.
    music_ = std::move(sound);
    musicStream_ = std::move(stream);
}

// music_ and musicStream_ keep their references until the next track starts, so nothing is freed
// under the lock.
void SdlAudioEngine::stopBackgroundMusic() {
    DeviceLock lock(device_);
    mixer_.stopMusic();
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    if (!std::isfinite(volume)) {
        log(LogPriority::Warn, kTag,
            "music volume is not a number; kept at " + describe(mixer_.musicVolume()));
        return;
    }
    // Only logs; the mixer does the clamping, so 1.5 is passed on and becomes 1.
    if (volume < 0.f || volume > 1.f) {
        log(LogPriority::Warn, kTag,
            "music volume " + describe(volume) + " is outside 0..1; clamped");
    }
    DeviceLock lock(device_);
    mixer_.setMusicVolume(volume);
}

// Takes no lock because mixing only reads the volume and never changes it.
float SdlAudioEngine::getBackgroundMusicVolume() const { return mixer_.musicVolume(); }

// Locked because the audio thread clears the music itself when a track ends.
bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    DeviceLock lock(device_);
    return mixer_.isMusicPlaying();
}

SdlAudioEngine::Sound SdlAudioEngine::loadEffect(const std::string& path) {
    const std::string full = Files::instance().fullPathForFilename(path);
    if (full.empty()) {
        log(LogPriority::Warn, kTag, "sound not found: \"" + path + "\"");
        return nullptr;
    }
    // The entry starts as null and stays null if decoding fails, so a bad file is decoded once and
    // later requests just log again. The key is the full path, so different names for one file
    // share a sound.
    auto [it, inserted] = effects_.try_emplace(full);
    if (!inserted) {
        if (!it->second) log(LogPriority::Warn, kTag, "sound " + full + " could not be decoded");
        return it->second;
    }
    if (auto decoded = decodeAudioFile(full)) {
        it->second = std::make_shared<const DecodedAudio>(std::move(*decoded));
    }
    return it->second;
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                    float gain) {
    bool clamped = false;
    const EffectSettings settings = EffectSettings::clamped(pitch, pan, gain, &clamped);
    if (clamped) {
        log(LogPriority::Warn, kTag,
            "effect \"" + path + "\": pitch " + describe(pitch) + ", pan " + describe(pan) +
                ", gain " + describe(gain) + " brought into range");
    }
    Sound sound = loadEffect(path);
    if (!sound) return 0;
    // 0 means that nothing was started, so when the counter wraps from the largest unsigned value
    // to 0 it moves on to 1.
    if (++lastEffectId_ == 0) lastEffectId_ = 1;
    // With no device nothing calls mix(), so voices added here would never finish. The caller
    // still gets an id.
    if (device_ != 0) {
        DeviceLock lock(device_);
        mixer_.playEffect(lastEffectId_, std::move(sound), loop, settings);
    }
    return lastEffectId_;
}

void SdlAudioEngine::stopEffect(unsigned id) {
    DeviceLock lock(device_);
    mixer_.stopEffect(id);
}

void SdlAudioEngine::stopAllEffects() {
    DeviceLock lock(device_);
    mixer_.stopAllEffects();
}

// The result stays in effects_, so a later playEffect finds it without decoding.
void SdlAudioEngine::preloadEffect(const std::string& path) { (void)loadEffect(path); }

// Failed loads keep a null entry and are left out of the count.
std::size_t SdlAudioEngine::loadedEffectCount() const {
    return static_cast<std::size_t>(
        std::count_if(effects_.begin(), effects_.end(),
                      [](const auto& entry) { return entry.second != nullptr; }));
}

// Locked because mix() moves and removes effects on the audio thread.
bool SdlAudioEngine::isEffectPlaying(unsigned id) const {
    DeviceLock lock(device_);
    return mixer_.isEffectPlaying(id);
}

}  // namespace engine
