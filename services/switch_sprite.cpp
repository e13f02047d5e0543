/*
 * Turns enumeration values into sound file paths, hands them to the engine's audio, and holds the
 * language and music settings. The constructor loads both settings from the key-value store, and
 * each toggle flips the member and writes it back. A play request goes through a static path
 * function, where an empty result means there is nothing to play. The music switch holds back only
 * playBGSounds; effects and voices play regardless of it.
 */
#include "services/switch_sprite.h"

#include <cstdlib>

#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/node/sprite.h"
#include "engine/storage/key_value_store.h"
#include "services/numbered.h"
#include "services/progress_keys.h"

namespace {

// Indexed by the value of playBtnSe, so the order must follow that enumeration. A new entry also
// needs lastEffectIds_ to grow, because both are indexed by the same number.
constexpr std::array<const char*, 8> kEffects = {
    "Music/Sound/paiZhao.mp3",        "Music/Sound/sound_blink.wav",
    "Music/Sound/sound_button.wav",   "Music/Sound/sound_celebrate.mp3",
    "Music/Sound/sound_star.wav",     "Music/Sound/sound_touch.m4a",
    "Music/Sound/sound_goldCoin.mp3", "Music/Sound/sound_blowCandles.mp3",
};

constexpr std::array<const char*, 3> kMusic = {"Music/bgm_home.mp3", "Music/bgm_game.mp3",
                                               "Music/bgm_album.mp3"};

engine::AudioEngine& audio() { return engine::Director::getInstance()->getAudioEngine(); }

/// The stem of a spoken line; "" outside the table.
std::string voiceStem(int v) {
    if (v == 0) return "voice_opening";
    if (v == 1) return "voice_gold_not_enough";
    // The remainder is 0 to 7, so adding 1 gives 1 to 8. The draw happens on every call, so asking
    // twice for the same line may name two different files.
    if (v == 2) return numbered("voice_appreciate_", std::rand() % 8 + 1);
    if (v == 3) return numbered("voice_appreciate_", std::rand() % 3 + 9);
    if (v >= 4 && v <= 9) return numbered("voice_gift_", v - 3);
    // Subtracting one less than the range's first value makes the number start at 1: voiceParty(3)
    // is 12, and 12 - 9 gives 3 again.
    if (v >= 10 && v <= 23) return numbered("voice_party_", v - 9);
    if (v >= 24 && v <= 30) return numbered("voice_card_", v - 23);
    if (v == 31 || v == 32) return numbered("voice_clothes_", v - 30);
    return {};
}

void setChildPicture(engine::Node* button, const char* child, const char* picture) {
    if (!button) return;
    // A button may come without its picture child; it switches all the same.
    if (auto* sprite = button->findOptional<engine::Sprite>(child).get())
        sprite->setTexture(picture);
}

}  // namespace

SwitchSprite* SwitchSprite::instance = nullptr;

SwitchSprite* SwitchSprite::getInstance() {
    if (!instance) instance = new SwitchSprite();
    return instance;
}

void SwitchSprite::destroyInstance() {
    delete instance;
    instance = nullptr;
}

SwitchSprite::SwitchSprite() {
    auto& store = engine::KeyValueStore::getInstance();
    // A missing mark reads as true, so an empty store counts as a first launch.
    if (store.getBool(keys::isFirstSS, true)) {
        // The "done" mark goes last: a write that fails half-way (a full disk) then leaves it
        // unset, and the next launch writes the defaults again instead of starting in Chinese
        // with the music off.
        store.setBool(keys::isPlaySound, true);
        store.setBool(keys::isConversionEnglish, true);
        store.setBool(keys::isFirstSS, false);
    }
    english_ = store.getBool(keys::isConversionEnglish, false);
    soundOn_ = store.getBool(keys::isPlaySound, false);
}

std::string SwitchSprite::effectPath(playBtnSe se) {
    // A negative value becomes a huge unsigned one, so the single upper bound check rejects both
    // ends.
    const auto i = static_cast<std::size_t>(se);
    return i < kEffects.size() ? kEffects[i] : "";
}

std::string SwitchSprite::voicePath(playVoiceSe se, bool english) {
    const std::string stem = voiceStem(static_cast<int>(se));
    if (stem.empty()) return {};
    return std::string(english ? "Music/Voice/English/" : "Music/Voice/Chinese/") + stem + ".mp3";
}

std::string SwitchSprite::musicPath(playBgM bgm) {
    const auto i = static_cast<std::size_t>(bgm);
    return i < kMusic.size() ? kMusic[i] : "";
}

void SwitchSprite::setChineseAndEnglishBtn(engine::Node* languageButton) {
    // Flipped before the picture is chosen, so switching to English shows Chinese.png. A null
    // button still changes and stores the language.
    english_ = !english_;
    engine::KeyValueStore::getInstance().setBool(keys::isConversionEnglish, english_);
    setChildPicture(
        languageButton, "text",
        english_ ? "Image/EntranceInterface/Chinese.png" : "Image/EntranceInterface/English.png");
}

// Only reads the setting; to show a change, call it after setPlaySound.
void SwitchSprite::setSoundSwitchBtn(engine::Node* soundButton) {
    setChildPicture(soundButton, "switch",
                    soundOn_ ? "Image/EntranceInterface/sound_open.png"
                             : "Image/EntranceInterface/sound_close.png");
}

void SwitchSprite::setPlaySound() {
    soundOn_ = !soundOn_;
    engine::KeyValueStore::getInstance().setBool(keys::isPlaySound, soundOn_);
    // Only the volume changes here; no track is started or stopped.
    audio().setBackgroundMusicVolume(soundOn_ ? 1.f : 0.f);
}

void SwitchSprite::playBtnSounds(playBtnSe se) {
    const std::string path = effectPath(se);
    if (path.empty()) return;
    // A non-empty path proves the index is below 8, so this write stays inside the array.
    lastEffectIds_[static_cast<std::size_t>(se)] = audio().playEffect(path, false, 1.f, 0.f, 1.f);
}

void SwitchSprite::playVoiceSounds(playVoiceSe se) {
    const std::string path = voicePath(se, english_);
    if (!path.empty()) audio().playEffect(path, false, 1.f, 0.f, 1.f);
}

void SwitchSprite::playBGSounds(playBgM bgm) {
    // Returns before the stop, so with music off the current track is left as it is.
    if (!soundOn_) return;
    audio().stopBackgroundMusic();
    const std::string path = musicPath(bgm);
    if (!path.empty()) audio().playBackgroundMusic(path, true);
}

void SwitchSprite::playSounds(const std::string& path) {
    audio().playEffect(path, false, 1.f, 0.f, 1.f);
}

void SwitchSprite::playBgS(const std::string& path, bool loop) {
    audio().playBackgroundMusic(path, loop);
}

void SwitchSprite::stopSe() { audio().stopAllEffects(); }

void SwitchSprite::stopBgmS() { audio().stopBackgroundMusic(); }

void SwitchSprite::stopItemSe(playBtnSe se) {
    const auto i = static_cast<std::size_t>(se);
    // An id of 0 means nothing to stop. The range test comes first so that the array is never read
    // outside.
    if (i >= lastEffectIds_.size() || lastEffectIds_[i] == 0) return;
    audio().stopEffect(lastEffectIds_[i]);
    lastEffectIds_[i] = 0;
}
