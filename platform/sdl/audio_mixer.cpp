/*
 * Sums one music source and the playing effects into stereo floats whenever mix() is called. The
 * play and stop calls just add or remove voices; mix() zeroes the buffer, adds music and then
 * effects, drops what has ended and clips last. Music sits in music_ or in musicStream_, never in
 * both, since starting either kind goes through stopMusic first.
 */
#include "platform/sdl/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Only ever sets `changed`, so one flag can gather the result of several calls. Non-finite values
// are caught first because std::clamp would let a NaN through.
float clampOr(float value, float lo, float hi, float fallback, bool& changed) {
    if (!std::isfinite(value)) {
        changed = true;
        return fallback;
    }
    const float c = std::clamp(value, lo, hi);
    if (c != value) changed = true;
    return c;
}

}  // namespace

EffectSettings EffectSettings::clamped(float pitch, float pan, float gain, bool* changed) {
    bool any = false;
    EffectSettings s;
    s.pitch = clampOr(pitch, kMinPitch, kMaxPitch, 1.f, any);
    s.pan = clampOr(pan, kMinPan, kMaxPan, 0.f, any);
    s.gain = clampOr(gain, kMinGain, kMaxGain, 1.f, any);
    if (changed) *changed = any;
    return s;
}

namespace {
// Streamed music is mixed in pieces of at most this many frames.
constexpr std::size_t kStreamPieceFrames = 2048;
}  // namespace

// The capacities are taken once so that mixing never allocates under the audio lock.
AudioMixer::AudioMixer() : streamPiece_(kStreamPieceFrames * DecodedAudio::kChannels) {
    effects_.reserve(kMaxEffects);
}

void AudioMixer::playMusic(std::shared_ptr<const DecodedAudio> sound, bool loop) {
    if (!sound || sound->frameCount() == 0) {
        stopMusic();
        return;
    }
    stopMusic();
    music_.sound = std::move(sound);
    music_.loop = loop;
}

void AudioMixer::playMusicStream(std::shared_ptr<AudioStream> stream, bool loop) {
    stopMusic();
    musicStream_ = std::move(stream);
    musicStreamLoops_ = loop;
}

void AudioMixer::stopMusic() {
    music_ = Voice{};
    musicStream_.reset();
}

void AudioMixer::setMusicVolume(float volume) {
    if (!std::isfinite(volume)) return;
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
}

void AudioMixer::playEffect(unsigned id, std::shared_ptr<const DecodedAudio> sound, bool loop,
                            EffectSettings settings) {
    if (id == 0 || !sound || sound->frameCount() == 0) return;
    // Clamping keeps the step at 1/16 or more, so a one-shot effect is sure to reach its end.
    const EffectSettings s = EffectSettings::clamped(settings.pitch, settings.pan, settings.gain);
    // New voices go to the back and mix() keeps their order, so the front one is the oldest,
    // looping or not.
    if (effects_.size() >= kMaxEffects) effects_.erase(effects_.begin());
    Voice v;
    v.sound = std::move(sound);
    v.step = s.pitch;
    // A balance rather than a constant-power law: a centred effect keeps its full level.
    v.left = s.gain * std::min(1.f, 1.f - s.pan);
    // Gain 0.8 with pan 0.5 gives left 0.8 * 0.5 = 0.4 and right 0.8 * min(1, 1.5) = 0.8.
    v.right = s.gain * std::min(1.f, 1.f + s.pan);
    v.loop = loop;
    v.id = id;
    effects_.push_back(std::move(v));
}

void AudioMixer::stopEffect(unsigned id) {
    std::erase_if(effects_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::stopAllEffects() { effects_.clear(); }

bool AudioMixer::isEffectPlaying(unsigned id) const {
    return std::any_of(effects_.begin(), effects_.end(),
                       [id](const Voice& v) { return v.id == id; });
}

// Reads the source by linear interpolation: position 2.25 between samples 0.4 and 0.8 gives 0.5.
// The sound must have at least one frame, and the position is below the frame count at the top of
// each step.
bool AudioMixer::mixVoice(Voice& voice, float* out, std::size_t frames, float level) {
    const DecodedAudio& src = *voice.sound;
    const std::size_t count = src.frameCount();
    const auto end = static_cast<double>(count);
    const float left = voice.left * level;
    const float right = voice.right * level;
    for (std::size_t f = 0; f < frames; ++f) {
        const auto i = static_cast<std::size_t>(voice.position);
        const auto frac = static_cast<float>(voice.position - static_cast<double>(i));
        // The sample after the last one is the first again when looping, else the last held.
        std::size_t j = i + 1;
        if (j >= count) j = voice.loop ? 0 : i;
        const float li = src.at(i, 0);
        const float ri = src.at(i, 1);
        const float l = li + (src.at(j, 0) - li) * frac;
        const float r = ri + (src.at(j, 1) - ri) * frac;
        out[2 * f] += l * left;
        out[2 * f + 1] += r * right;
        voice.position += voice.step;
        if (voice.position >= end) {
            if (!voice.loop) return false;
            // One step can pass the end several times: with 4 frames and pitch 16, position 3
            // becomes 19 and wraps to 3, while subtracting 4 once would leave 15.
            voice.position = std::fmod(voice.position, end);
        }
    }
    return true;
}

bool AudioMixer::mixStream(float* out, std::size_t frames) {
    const float level = musicVolume_ * DecodedAudio::kSampleStep;
    for (std::size_t done = 0; done < frames;) {
        const std::size_t want = std::min(kStreamPieceFrames, frames - done);
        const std::size_t got = musicStream_->read(streamPiece_.data(), want, musicStreamLoops_);
        float* to = out + done * DecodedAudio::kChannels;
        for (std::size_t k = 0; k < got * DecodedAudio::kChannels; ++k)
            to[k] += static_cast<float>(streamPiece_[k]) * level;
        // A short read counts as the end, tested after its samples were added so that the tail is
        // heard.
        if (got < want) return false;
        done += got;
    }
    return true;
}

void AudioMixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * DecodedAudio::kChannels, 0.f);
    if (music_.sound && !mixVoice(music_, out, frames, musicVolume_)) music_ = Voice{};
    if (musicStream_ && !mixStream(out, frames)) musicStream_.reset();
    // Closes gaps in place: if the second of three voices ends, the third moves to slot 1 and the
    // size becomes 2.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < effects_.size(); ++k) {
        if (!mixVoice(effects_[k], out, frames, 1.f)) continue;
        if (kept != k) effects_[kept] = std::move(effects_[k]);
        ++kept;
    }
    effects_.resize(kept);
    // Clipping waits for the full sum, so 0.8 + 0.7 - 0.6 comes out as 0.9; clipping after each
    // voice would give 0.4.
    for (std::size_t k = 0; k < frames * DecodedAudio::kChannels; ++k) {
        out[k] = std::clamp(out[k], -1.f, 1.f);
    }
}

}  // namespace engine
