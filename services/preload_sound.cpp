/*
 * Builds the paths of voice files and hands them one by one to the director's audio engine. Most
 * public methods only choose a stem and a range of numbers, which preloadNumbered turns into paths
 * in the folder of the current language. Nothing is remembered about earlier requests, so a
 * repeated call asks for the same files again.
 */
#include "services/preload_sound.h"

#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/storage/key_value_store.h"
#include "services/numbered.h"
#include "services/progress_keys.h"

namespace {
void preload(const std::string& path) {
    engine::Director::getInstance()->getAudioEngine().preloadEffect(path);
}
}  // namespace

PreloadSound* PreloadSound::getInstance() {
    // Never deleted, so the pointer stays good even while other static objects are being destroyed
    // at exit.
    static PreloadSound* instance = new PreloadSound();
    return instance;
}

std::string PreloadSound::getSoundType() const {
    // Without a stored setting this reads false, which selects the Chinese folder.
    return engine::KeyValueStore::getInstance().getBool(keys::isConversionEnglish, false)
               ? "Music/Voice/English/"
               : "Music/Voice/Chinese/";
}

void PreloadSound::preloadNumbered(const std::string& stem, int first, int last) {
    // Read once before the loop, so that one batch comes from a single language. Both ends of the
    // range are included: 8 to 14 loads seven files.
    const std::string folder = getSoundType();
    for (int n = first; n <= last; ++n) preload(numbered(folder + stem, n, ".mp3"));
}

void PreloadSound::preloadPassingAnimation() {
    preload("Music/Voice/Chinese/voice_opening.mp3");
    preload("Music/Voice/English/voice_opening.mp3");
}

void PreloadSound::preloadEnterSceneSound() {
    const std::string folder = getSoundType();
    preload(folder + "voice_gift_1.mp3");
    preload(folder + "voice_clothes_1.mp3");
    preload(folder + "voice_card_1.mp3");
    preload(folder + "voice_party_1.mp3");
}

void PreloadSound::preloadAppreciate() { preloadNumbered("voice_appreciate_", 1, 11); }

void PreloadSound::preloadBrithdayParth(bool firstHalf) {
    if (firstHalf) {
        preloadNumbered("voice_party_", 1, 7);
    } else {
        preloadNumbered("voice_party_", 8, 14);
    }
}

void PreloadSound::preloadGiveGifts() { preloadNumbered("voice_gift_", 1, 6); }
void PreloadSound::preloadGGCard() { preloadNumbered("voice_card_", 1, 7); }
void PreloadSound::preloadReload() { preloadNumbered("voice_clothes_", 1, 2); }
void PreloadSound::preloadGameOver() { preloadNumbered("giftThank_", 1, 6); }
