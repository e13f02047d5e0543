#pragma once
// PreloadSound: asks the audio engine to load a scene's voice lines before they are needed.

#include <string>

/// Stateless; created on first use and kept for the life of the process. The voice folder is
/// read from the store on every call, so a language change applies to the next preload.
class PreloadSound {
public:
    static PreloadSound* getInstance();

    /// Both languages of the opening line, whatever the setting.
    void preloadPassingAnimation();
    /// One opening line of each level: gift, clothes, card, party.
    void preloadEnterSceneSound();
    /// The eleven praise lines.
    void preloadAppreciate();
    /// The party's lines 1 to 7 (true) or 8 to 14 (false).
    void preloadBrithdayParth(bool firstHalf);
    void preloadGiveGifts();
    void preloadGGCard();
    void preloadReload();
    /// The finale's thank-you lines "giftThank_" 1 to 6.
    void preloadGameOver();
    /// "Music/Voice/English/" or "Music/Voice/Chinese/" for the current setting.
    [[nodiscard]] std::string getSoundType() const;

private:
    PreloadSound() = default;
    /// Preloads folder + stem + n + ".mp3" for n = first..last, in order.
    void preloadNumbered(const std::string& stem, int first, int last);
};
