/*
 * Forwards the engine's audio calls to JavaScript functions, handing over file system paths
 * instead of resource paths. Playing and preloading first go through resolve and end there when
 * the file is missing, while stop and volume calls pass straight on. The volume and the playing
 * flag are kept on this side, so the getters answer without asking the browser.
 */
#include "platform/web/web_audio.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/storage/files.h"

extern "C" {
// C linkage keeps these names unmangled, so they can be matched to the JavaScript side; a bool
// crosses as 0 or 1.
void cp_audio_preload(const char* path);
unsigned cp_audio_play_effect(const char* path, int loop, float gain);
void cp_audio_stop_effect(unsigned id);
void cp_audio_stop_all_effects();
void cp_audio_play_music(const char* path, int loop);
void cp_audio_stop_music();
void cp_audio_set_music_volume(float volume);
void cp_audio_expose();
}

namespace engine {

WebAudioEngine::WebAudioEngine() { cp_audio_expose(); }

std::string WebAudioEngine::resolve(const std::string& path) {
    Files& files = Files::instance();
    if (!files.isFileExist(path)) {
        log(LogPriority::Warn, "audio", "no sound file " + path);
        return {};
    }
    return files.fullPathForFilename(path);
}

void WebAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string file = resolve(path);
    if (file.empty()) return;
    cp_audio_play_music(file.c_str(), loop ? 1 : 0);
    // Reached only for a file that exists: a missing one leaves the current music and its flag as
    // they were.
    musicPlaying_ = true;
}

void WebAudioEngine::stopBackgroundMusic() {
    cp_audio_stop_music();
    musicPlaying_ = false;
}

void WebAudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamped before it is stored, so the getter reports the value that was sent: 1.4 is kept and
    // sent as 1.
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
    cp_audio_set_music_volume(musicVolume_);
}

unsigned WebAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/,
                                    float /*pan*/, float gain) {
    const std::string file = resolve(path);
    // A missing file yields id 0 without reaching the browser.
    if (file.empty()) return 0;
    return cp_audio_play_effect(file.c_str(), loop ? 1 : 0, std::clamp(gain, 0.f, 1.f));
}

void WebAudioEngine::stopEffect(unsigned id) { cp_audio_stop_effect(id); }

void WebAudioEngine::stopAllEffects() { cp_audio_stop_all_effects(); }

void WebAudioEngine::preloadEffect(const std::string& path) {
    const std::string file = resolve(path);
    if (!file.empty()) cp_audio_preload(file.c_str());
}

}  // namespace engine
