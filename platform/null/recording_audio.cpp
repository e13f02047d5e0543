/*
 * Calls that change something go first to the wrapped engine, if there is one, and are then
 * appended to a list through record, so the music volume noted with a call is the one in force
 * after forwarding. Queries leave no entry. Without a wrapped engine, the recorder's own volume,
 * playing flag and id counter supply the answers, so callers work the same with no sound output.
 */
#include "platform/null/recording_audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/log.h"

namespace engine {

RecordingAudio::RecordingAudio(std::unique_ptr<AudioEngine> inner) : inner_(std::move(inner)) {
    if (inner_) volume_ = inner_->getBackgroundMusicVolume();
}

std::vector<AudioCall> RecordingAudio::takeCalls() { return std::exchange(calls_, {}); }

bool RecordingAudio::isVoicePath(const std::string& path) {
    return path.starts_with("Music/Voice/");
}

// The returned reference lets the caller fill in the fields that belong to its kind of call. It
// points into calls_, so it holds only until the next entry is added or the list is taken.
AudioCall& RecordingAudio::record(std::string op, std::string path) {
    AudioCall& call = calls_.emplace_back();
    call.op = std::move(op);
    call.path = std::move(path);
    call.volume = getBackgroundMusicVolume();
    return call;
}

void RecordingAudio::playBackgroundMusic(const std::string& path, bool loop) {
    if (inner_) inner_->playBackgroundMusic(path, loop);
    musicPlaying_ = true;
    record("music", path).loop = loop;
}

void RecordingAudio::stopBackgroundMusic() {
    if (inner_) inner_->stopBackgroundMusic();
    musicPlaying_ = false;
    record("stopMusic");
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    // The inner engine judges the value and logs a bad one itself; only without one does the
    // recorder have to.
    if (inner_) {
        inner_->setBackgroundMusicVolume(volume);
        volume_ = inner_->getBackgroundMusicVolume();
    } else if (!std::isfinite(volume)) {
        log(LogPriority::Warn, "audio", "music volume is not a number; kept");
    } else {
        if (volume < 0.f || volume > 1.f) {
            log(LogPriority::Warn, "audio",
                "music volume " + std::to_string(volume) + " is outside 0..1; clamped");
        }
        volume_ = std::clamp(volume, 0.f, 1.f);
    }
    AudioCall& call = record("volume");
    // Replaces the volume in force, filled in by record, with the value asked for: without an
    // inner engine, asking for 1.5 sets 1 but records 1.5.
    call.volume = volume;
}

float RecordingAudio::getBackgroundMusicVolume() const {
    return inner_ ? inner_->getBackgroundMusicVolume() : volume_;
}

bool RecordingAudio::isBackgroundMusicPlaying() const {
    return inner_ ? inner_->isBackgroundMusicPlaying() : musicPlaying_;
}

unsigned RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                    float gain) {
    unsigned id = 0;
    if (inner_) {
        id = inner_->playEffect(path, loop, pitch, pan, gain);
    } else {
        // Unsigned overflow wraps to 0, so after the largest id the count goes on at 1 and 0 is
        // never handed out here.
        if (++lastId_ == 0) lastId_ = 1;
        id = lastId_;
    }
    AudioCall& call = record(isVoicePath(path) ? "voice" : "effect", path);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    call.id = id;
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    if (inner_) inner_->stopEffect(id);
    record("stopEffect").id = id;
}

void RecordingAudio::stopAllEffects() {
    if (inner_) inner_->stopAllEffects();
    record("stopEffects");
}

void RecordingAudio::preloadEffect(const std::string& path) {
    if (inner_) inner_->preloadEffect(path);
    record("preload", path);
}

}  // namespace engine
