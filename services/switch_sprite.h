#pragma once
// SwitchSprite: the sound and language service through which every scene plays sound.

#include <array>
#include <string>

namespace engine {
class Node;
}

/// Sound effects, each played once.
enum class playBtnSe : int {
    paiZhao = 0,  // the camera shutter
    soundBlink = 1,
    soundButton = 2,  // the release of almost every button
    soundCelebrate = 3,
    soundStar = 4,
    soundTouch = 5,  // a finger landing on a card or item
    soundGoldCoin = 6,
    soundBlowCandles = 7,
};

/// Spoken lines, one file per language. 4..9 are "voice_gift_1".."voice_gift_6", 10..23
/// "voice_party_1".."voice_party_14", 24..30 "voice_card_1".."voice_card_7".
enum class playVoiceSe : int {
    voiceOpening = 0,
    voiceGoldNotEnough = 1,
    voiceAppreciate = 2,      // a random praise line, 1 to 8
    voiceAppreciateCake = 3,  // a random praise line, 9 to 11
    voiceGift1 = 4,
    voiceParty1 = 10,
    voiceCard1 = 24,
    voiceClothes1 = 31,
    voiceClothes2 = 32,
};

/// Background music tracks, always looped.
enum class playBgM : int { bgmHome = 0, bgmGame = 1, bgmAlbum = 2 };

/// Owns the language and music settings (kept in the store) and turns the enumerations into
/// file paths. Created on first use and kept for the life of the process.
class SwitchSprite {
public:
    static SwitchSprite* getInstance();
    /// Drops the instance so the next getInstance() reads the store again (tests only).
    static void destroyInstance();

    /// Flips the language, stores it, and shows the other language's picture on the button's
    /// child "text".
    void setChineseAndEnglishBtn(engine::Node* languageButton);
    /// Shows the current music setting on the button's child "switch".
    void setSoundSwitchBtn(engine::Node* soundButton);
    /// Flips the music switch, stores it, and sets the music volume to 1 or 0.
    void setPlaySound();

    void playBtnSounds(playBtnSe se);
    /// Plays a spoken line in the current language, whatever the music switch.
    void playVoiceSounds(playVoiceSe se);
    /// Starts a music track (looped) if music is on; a value outside the table only stops the
    /// playing track.
    void playBGSounds(playBgM bgm);
    /// Plays a file once as an effect (levels build some voice paths themselves).
    void playSounds(const std::string& path);
    /// Starts a file as background music.
    void playBgS(const std::string& path, bool loop);
    /// Stops every playing effect and voice.
    void stopSe();
    /// Stops the music; its data stays loaded.
    void stopBgmS();
    /// Stops the most recent playing of one effect.
    void stopItemSe(playBtnSe se);

    [[nodiscard]] bool isEnglish() const { return english_; }
    [[nodiscard]] bool isSoundOn() const { return soundOn_; }

    /// The file of an effect, of a spoken line in a language, of a music track ("" outside
    /// the tables). The praise lines draw their number from std::rand.
    static std::string effectPath(playBtnSe se);
    static std::string voicePath(playVoiceSe se, bool english);
    static std::string musicPath(playBgM bgm);

    static SwitchSprite* instance;

private:
    SwitchSprite();

    bool english_ = false;
    bool soundOn_ = false;
    std::array<unsigned, 8> lastEffectIds_{};
};

/// The numbered lines: voiceGift(k) is "voice_gift_" k, and so on.
constexpr playVoiceSe voiceGift(int k) { return static_cast<playVoiceSe>(4 + k - 1); }
constexpr playVoiceSe voiceParty(int k) { return static_cast<playVoiceSe>(10 + k - 1); }
constexpr playVoiceSe voiceCard(int k) { return static_cast<playVoiceSe>(24 + k - 1); }
