/*
 * Checks which voice files each scene asks to preload, in which order and from which language's
 * folder. Tests set the language through the store or through SwitchSprite, call the preloader,
 * and compare the recorded "preload ..." lines with a list built by the fixture's helpers. Each
 * comparison expects just the lines added since the one before, so calls and comparisons have to
 * stay paired. The preloader is a shared instance, and its folder follows the stored setting at
 * the time of each call.
 */
#include "services/preload_sound.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/progress_keys.h"
#include "services/switch_sprite.h"
#include "tests/game/game_test.h"

namespace {

using Lines = std::vector<std::string>;

class Preloading : public GameTest {
protected:
    // Writes the stored flag directly, without going through SwitchSprite: true selects the
    // English folder, false the Chinese one.
    void chooseEnglish(bool english) { store().setBool(keys::isConversionEnglish, english); }
    PreloadSound& preloader() { return *PreloadSound::getInstance(); }

    /// "preload <folder><stem><n>.mp3" for n = first..last.
    static Lines files(const std::string& folder, const std::string& stem, int first, int last) {
        // Both ends are included, so 8 to 14 gives seven lines. A first number above the last
        // gives an empty list.
        Lines out;
        for (int n = first; n <= last; ++n)
            out.push_back("preload " + folder + stem + std::to_string(n) + ".mp3");
        return out;
    }
    // Appends the lists in the order given and keeps duplicates, because the tests compare order
    // and repetition as well as names.
    static Lines joined(std::initializer_list<Lines> parts) {
        Lines out;
        for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
};

TEST_F(Preloading, EveryScenesListInItsOrderInBothLanguages) {
    struct Case {
        const char* scene;
        // The action and its expected list are both functions, so one table serves both languages:
        // the folder is filled in only when a case runs. The lambdas also fix the argument that
        // picks the half of the party.
        std::function<void(PreloadSound&)> preload;
        std::function<Lines(const std::string& folder)> expected;
    };
    const Case cases[] = {
        {"hub openers", [](PreloadSound& p) { p.preloadEnterSceneSound(); },
         [](const std::string& f) {
             // Written out because these are the first lines of four different series, in the
             // order gift, clothes, card, party, which files() cannot produce from a single stem.
             return Lines{
                 "preload " + f + "voice_gift_1.mp3", "preload " + f + "voice_clothes_1.mp3",
                 "preload " + f + "voice_card_1.mp3", "preload " + f + "voice_party_1.mp3"};
         }},
        {"praise", [](PreloadSound& p) { p.preloadAppreciate(); },
         [](const std::string& f) { return files(f, "voice_appreciate_", 1, 11); }},
        {"party, first half", [](PreloadSound& p) { p.preloadBrithdayParth(true); },
         [](const std::string& f) { return files(f, "voice_party_", 1, 7); }},
        {"party, second half", [](PreloadSound& p) { p.preloadBrithdayParth(false); },
         [](const std::string& f) { return files(f, "voice_party_", 8, 14); }},
        {"gift wrapping", [](PreloadSound& p) { p.preloadGiveGifts(); },
         [](const std::string& f) { return files(f, "voice_gift_", 1, 6); }},
        {"greeting card", [](PreloadSound& p) { p.preloadGGCard(); },
         [](const std::string& f) { return files(f, "voice_card_", 1, 7); }},
        {"dress-up", [](PreloadSound& p) { p.preloadReload(); },
         [](const std::string& f) {
             return Lines{"preload " + f + "voice_clothes_1.mp3",
                          "preload " + f + "voice_clothes_2.mp3"};
         }},
        {"finale", [](PreloadSound& p) { p.preloadGameOver(); },
         [](const std::string& f) { return files(f, "giftThank_", 1, 6); }},
    };
    for (bool english : {true, false}) {
        chooseEnglish(english);
        const std::string folder = english ? "Music/Voice/English/" : "Music/Voice/Chinese/";
        for (const Case& c : cases) {
            c.preload(preloader());
            // The whole list is compared, so a missing, extra or reordered file fails, as does one
            // from the other language.
            EXPECT_EQ(soundLines(), c.expected(folder))
                << c.scene << (english ? " in English" : "");
        }
    }
}

TEST_F(Preloading, OpeningLineIsPreloadedInBothLanguagesWhateverTheSetting) {
    // The Chinese file comes first under either setting; the order does not follow the chosen
    // language.
    const Lines both{"preload Music/Voice/Chinese/voice_opening.mp3",
                     "preload Music/Voice/English/voice_opening.mp3"};
    for (bool english : {true, false}) {
        chooseEnglish(english);
        preloader().preloadPassingAnimation();
        EXPECT_EQ(soundLines(), both);
    }
}

TEST_F(Preloading, WithEnglishTheOnlyChineseFileUpToTheHubIsTheOpeningLine) {
    (void)SwitchSprite::getInstance();  // first launch: English
    (void)sounds();
    preloader().preloadPassingAnimation();  // the title scene
    preloader().preloadAppreciate();        // the hub, in this order
    preloader().preloadEnterSceneSound();
    const std::string en = "Music/Voice/English/";
    // One comparison covers all three calls: 2 opening lines, 11 of praise and 4 hub openers, 17
    // in all. Only the first of them lies in the Chinese folder.
    EXPECT_EQ(
        soundLines(),
        joined({{"preload Music/Voice/Chinese/voice_opening.mp3",
                 "preload Music/Voice/English/voice_opening.mp3"},
                files(en, "voice_appreciate_", 1, 11),
                {"preload " + en + "voice_gift_1.mp3", "preload " + en + "voice_clothes_1.mp3",
                 "preload " + en + "voice_card_1.mp3", "preload " + en + "voice_party_1.mp3"}}));
}

TEST_F(Preloading, ASecondPartyVisitAsksForTheSameFourteenFilesAgain) {
    chooseEnglish(false);
    // One visit is both halves in order, files 1 to 14.
    const Lines visit = joined({files("Music/Voice/Chinese/", "voice_party_", 1, 7),
                                files("Music/Voice/Chinese/", "voice_party_", 8, 14)});
    for (int i = 0; i < 2; ++i) {
        preloader().preloadBrithdayParth(true);
        preloader().preloadBrithdayParth(false);
        // The second round expects the full list again, so the preloader must not remember and
        // skip what it has already asked for.
        EXPECT_EQ(soundLines(), visit) << "visit " << i + 1;
    }
}

TEST_F(Preloading, TheFolderIsReadFromTheStoreAtEveryCall) {
    // No setting stored reads as Chinese.
    EXPECT_EQ(preloader().getSoundType(), "Music/Voice/Chinese/");
    // This has to come after the check above, since creating the service stores a setting and the
    // case of an empty store would be gone.
    SwitchSprite& sound = *SwitchSprite::getInstance();  // writes English as the first-run default
    EXPECT_EQ(preloader().getSoundType(), "Music/Voice/English/");
    preloader().preloadReload();
    // Called without a sender, it switches the stored language from English to Chinese, so the
    // same preload now names the other folder.
    sound.setChineseAndEnglishBtn(nullptr);  // a language change after a preload
    preloader().preloadReload();
    // The lines of both calls are compared together: two English files from before the switch,
    // then the same two in Chinese. Files already requested are not asked for again in the new
    // language until the next preload call.
    EXPECT_EQ(soundLines(), (Lines{"preload Music/Voice/English/voice_clothes_1.mp3",
                                   "preload Music/Voice/English/voice_clothes_2.mp3",
                                   "preload Music/Voice/Chinese/voice_clothes_1.mp3",
                                   "preload Music/Voice/Chinese/voice_clothes_2.mp3"}));
    // The store, not the service, decides.
    store().setBool(keys::isConversionEnglish, true);
    // Writing to the store behind the service's back leaves its own answer at Chinese, while the
    // preloader already reports English. The two disagree here on purpose, which shows that the
    // preloader does not ask the service.
    EXPECT_FALSE(sound.isEnglish());
    EXPECT_EQ(preloader().getSoundType(), "Music/Voice/English/");
}

}  // namespace
