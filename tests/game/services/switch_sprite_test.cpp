/*
 * Exercises the sound and language service against an audio engine that records its calls. A
 * launch is played by filling the store and then letting service() create the singleton;
 * destroyInstance() ends it, and reloading the store drops what had not reached the file. sounds()
 * and soundLines() hand over the recorded calls and empty the record, so a check sees what
 * happened since the last one. The music switch governs playBGSounds() and the music volume, while
 * effects, voices and plain paths go through regardless. SettingButtons adds buttons to check the
 * pictures they show.
 */
#include "services/switch_sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/node/sprite.h"
#include "engine/ui/button.h"
#include "services/progress_keys.h"
#include "tests/game/game_test.h"
#include "tests/support/file_size_limit.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::FileSizeLimit;

class SoundService : public GameTest {
protected:
    /// A later launch: the first-run defaults were written long ago, the settings are as given.
    void launchedBefore(bool english, bool music) {
        // With this flag false the service takes the settings as stored instead of writing its
        // defaults. The settings have to be in place before the service is created, so tests that
        // change them midway call destroyInstance() first.
        store().setBool(keys::isFirstSS, false);
        store().setBool(keys::isConversionEnglish, english);
        store().setBool(keys::isPlaySound, music);
    }
    // Creates the service on first use, so the first call in a test is the moment of launch.
    SwitchSprite& service() { return *SwitchSprite::getInstance(); }
};

TEST_F(SoundService, FirstLaunchIsEnglishWithMusicOnBeforeAnyButton) {
    SwitchSprite& s = service();
    EXPECT_TRUE(s.isEnglish());
    EXPECT_TRUE(s.isSoundOn());
    // The fallback is the opposite of the expected value, so a flag that was not written fails the
    // check.
    EXPECT_FALSE(store().getBool(keys::isFirstSS, true));
    EXPECT_TRUE(store().getBool(keys::isPlaySound));
    EXPECT_TRUE(store().getBool(keys::isConversionEnglish));
    // The music volume is left at the audio engine's default until the switch is used.
    EXPECT_EQ(soundLines(), Lines{});
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.f);
}

TEST_F(SoundService, LaterLaunchesKeepThePlayersSettings) {
    launchedBefore(false, false);
    EXPECT_FALSE(service().isEnglish());
    EXPECT_FALSE(service().isSoundOn());
    // With a fallback of true, a result of false must come from the store.
    EXPECT_FALSE(store().getBool(keys::isPlaySound, true));
    EXPECT_FALSE(store().getBool(keys::isConversionEnglish, true));
}

TEST_F(SoundService, FirstRunDefaultsSurviveAWriteThatFailsHalfWay) {
    // A disk that fills while the defaults are written: whatever reached the disk, the next
    // launch must still start in English with music on, never half set up.
    engine::KeyValueStore& kv = store();
    const std::string file = writableFolder() + engine::KeyValueStore::kFileName;
    (void)SwitchSprite::getInstance();
    // Creating the service has just written a complete save, whose size is the upper end of the
    // limits.
    const auto full = std::filesystem::file_size(file);
    for (std::uintmax_t limit = 0; limit <= full; limit += 4) {
        SCOPED_TRACE("file limited to " + std::to_string(limit) + " bytes");
        // The old service has to go first: while it exists, getInstance() would return it and
        // write no defaults.
        SwitchSprite::destroyInstance();
        std::filesystem::remove(file);
        kv.reload();
        {
            const FileSizeLimit disk(limit);
            const auto diskFull = allowLogLines("progress not saved");
            (void)SwitchSprite::getInstance();
        }
        // Dropping both the service and the store's values in memory leaves the file as the one
        // source for the next launch. The write limit is gone by now, so that launch can write the
        // defaults that are still missing.
        SwitchSprite::destroyInstance();
        kv.reload();  // the next launch
        EXPECT_TRUE(service().isEnglish());
        EXPECT_TRUE(service().isSoundOn());
    }
}

TEST_F(SoundService, EffectsPlayTheirFileOnceWhateverTheMusicSwitch) {
    struct Case {
        playBtnSe se;
        const char* path;
    };
    const Case cases[] = {
        {playBtnSe::paiZhao, "Music/Sound/paiZhao.mp3"},
        {playBtnSe::soundBlink, "Music/Sound/sound_blink.wav"},
        {playBtnSe::soundButton, "Music/Sound/sound_button.wav"},
        {playBtnSe::soundCelebrate, "Music/Sound/sound_celebrate.mp3"},
        {playBtnSe::soundStar, "Music/Sound/sound_star.wav"},
        {playBtnSe::soundTouch, "Music/Sound/sound_touch.m4a"},
        {playBtnSe::soundGoldCoin, "Music/Sound/sound_goldCoin.mp3"},
        {playBtnSe::soundBlowCandles, "Music/Sound/sound_blowCandles.mp3"},
    };
    for (bool music : {true, false}) {
        // A new service for each setting, since launchedBefore() writes to the store and not to a
        // running service.
        SwitchSprite::destroyInstance();
        launchedBefore(true, music);
        for (const Case& c : cases) {
            service().playBtnSounds(c.se);
            const auto calls = sounds();
            ASSERT_EQ(calls.size(), 1u) << c.path;
            EXPECT_EQ(calls[0].op, "effect");
            EXPECT_EQ(calls[0].path, c.path);
            EXPECT_FALSE(calls[0].loop);
            EXPECT_FLOAT_EQ(calls[0].pitch, 1.f);
            EXPECT_FLOAT_EQ(calls[0].pan, 0.f);
            EXPECT_FLOAT_EQ(calls[0].gain, 1.f);
        }
    }
}

TEST_F(SoundService, ValuesOutsideTheTablesPlayNothing) {
    // Eight effects are listed in the test above, and 8 is the first value past a table counted
    // from 0.
    for (int v : {-1, 8, 1000}) service().playBtnSounds(static_cast<playBtnSe>(v));
    // Voice values run up to 32, which is voice_clothes_2, so 33 is the first one past the end.
    for (int v : {-1, 33, 1000}) service().playVoiceSounds(static_cast<playVoiceSe>(v));
    EXPECT_EQ(soundLines(), Lines{});
}

TEST_F(SoundService, VoicesPlayTheLineOfTheCurrentLanguage) {
    struct Case {
        int value;
        const char* stem;
    };
    // Numbered lines lie in runs: gifts start at 4, party lines at 10, cards at 24 and clothes at
    // 31. Line n of a run has the value start + n - 1, so voice_party_14 is 10 + 14 - 1 = 23. The
    // ends of the runs are listed here, where a slip of one would show.
    const Case cases[] = {
        {0, "voice_opening"},  {1, "voice_gold_not_enough"}, {4, "voice_gift_1"},
        {8, "voice_gift_5"},   {9, "voice_gift_6"},          {10, "voice_party_1"},
        {11, "voice_party_2"}, {23, "voice_party_14"},       {24, "voice_card_1"},
        {30, "voice_card_7"},  {31, "voice_clothes_1"},      {32, "voice_clothes_2"},
    };
    for (bool english : {true, false}) {
        SwitchSprite::destroyInstance();
        // Music is off in both rounds, which must not silence the voices.
        launchedBefore(english, false);
        const std::string folder = english ? "Music/Voice/English/" : "Music/Voice/Chinese/";
        for (const Case& c : cases) {
            service().playVoiceSounds(static_cast<playVoiceSe>(c.value));
            const auto calls = sounds();
            ASSERT_EQ(calls.size(), 1u) << c.value;
            EXPECT_EQ(calls[0].op, "voice");
            EXPECT_EQ(calls[0].path, folder + c.stem + ".mp3");
            EXPECT_FALSE(calls[0].loop);
            EXPECT_FLOAT_EQ(calls[0].gain, 1.f);
        }
    }
}

TEST_F(SoundService, NumberedLineHelpersNameTheTablesValues) {
    // The helpers take the number in the file name, counted from 1. voicePath() takes the language
    // as an argument, so the stored setting plays no part here.
    EXPECT_EQ(SwitchSprite::voicePath(voiceGift(6), true), "Music/Voice/English/voice_gift_6.mp3");
    EXPECT_EQ(SwitchSprite::voicePath(voiceParty(14), false),
              "Music/Voice/Chinese/voice_party_14.mp3");
    EXPECT_EQ(SwitchSprite::voicePath(voiceCard(7), true), "Music/Voice/English/voice_card_7.mp3");
}

TEST_F(SoundService, PraiseLinesDrawTheirNumberFromTheStandardGenerator) {
    struct Case {
        playVoiceSe se;
        int modulo;
        int first;
    };
    // A draw gives rand() % modulo + first, which is 1 to 8 for the first kind and 9 to 11 for the
    // cake lines.
    const Case cases[] = {{playVoiceSe::voiceAppreciate, 8, 1},
                          {playVoiceSe::voiceAppreciateCake, 3, 9}};
    constexpr int kDraws = 200;
    for (const Case& c : cases) {
        std::srand(4242);
        std::vector<int> expected;
        // This run of the generator predicts the numbers the service will draw after the same
        // seed.
        for (int i = 0; i < kDraws; ++i) expected.push_back(std::rand() % c.modulo + c.first);

        // Seeding again restarts the same sequence. The match holds as long as the service draws
        // once for a line and nothing else calls rand() in between, the creation of the service
        // included.
        std::srand(4242);
        for (int i = 0; i < kDraws; ++i) service().playVoiceSounds(c.se);
        const auto calls = sounds();
        ASSERT_EQ(calls.size(), static_cast<std::size_t>(kDraws));
        std::set<int> seen;
        for (int i = 0; i < kDraws; ++i) {
            // The folder is the English one because nothing was stored before, so the service
            // started from its defaults.
            EXPECT_EQ(calls[i].path, "Music/Voice/English/voice_appreciate_" +
                                         std::to_string(expected[i]) + ".mp3");
            seen.insert(expected[i]);
        }
        // Every number of the range comes up, and nothing outside it.
        EXPECT_EQ(static_cast<int>(seen.size()), c.modulo);
        // The set is sorted, so its first and last members are the lowest and highest numbers
        // drawn. With modulo distinct values from one to the other, there is no gap.
        EXPECT_EQ(*seen.begin(), c.first);
        EXPECT_EQ(*seen.rbegin(), c.first + c.modulo - 1);
    }
}

TEST_F(SoundService, MusicStopsTheTrackAndLoopsTheNewOne) {
    struct Case {
        int value;
        Lines calls;
    };
    // A value without a track, such as 3 or -1, still stops the music that is playing.
    const Case cases[] = {
        {0, {"stopMusic", "music Music/bgm_home.mp3"}},
        {1, {"stopMusic", "music Music/bgm_game.mp3"}},
        {2, {"stopMusic", "music Music/bgm_album.mp3"}},
        {3, {"stopMusic"}},
        {-1, {"stopMusic"}},
    };
    for (const Case& c : cases) {
        service().playBGSounds(static_cast<playBgM>(c.value));
        // Copied before soundLines() empties the record, because the text lines leave out the loop
        // flag.
        const auto calls = audio().calls();
        EXPECT_EQ(soundLines(), c.calls) << c.value;
        if (c.calls.size() == 2) {
            EXPECT_TRUE(calls.back().loop) << c.value;
        }
    }
}

TEST_F(SoundService, MusicSwitchOffSilencesOnlyTheMusic) {
    service().playBGSounds(playBgM::bgmHome);
    (void)sounds();

    // This is a flip, not a setter: here it turns the switch from on to off, stores that and sets
    // the volume to 0 without stopping the track.
    service().setPlaySound();
    EXPECT_FALSE(service().isSoundOn());
    EXPECT_FALSE(store().getBool(keys::isPlaySound, true));
    auto calls = sounds();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "volume");
    EXPECT_FLOAT_EQ(calls[0].volume, 0.f);

    service().playBtnSounds(playBtnSe::soundStar);
    service().playVoiceSounds(playVoiceSe::voiceOpening);
    // With music off these calls do nothing, not even stop the track, so the lines below hold the
    // effect and the voice alone.
    for (int v : {0, 1, 2, 7}) service().playBGSounds(static_cast<playBgM>(v));
    EXPECT_EQ(soundLines(), (Lines{"effect Music/Sound/sound_star.wav",
                                   "voice Music/Voice/English/voice_opening.mp3"}));
    // The home track goes on playing, silently.
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    // On again within the same scene: the playing track is heard again at full volume.
    service().setPlaySound();
    EXPECT_TRUE(service().isSoundOn());
    EXPECT_TRUE(store().getBool(keys::isPlaySound));
    calls = sounds();
    // One volume call and no new track: the music comes back by being made audible, not by
    // starting over.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "volume");
    EXPECT_FLOAT_EQ(calls[0].volume, 1.f);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(SoundService, SwitchedOnAtTheTitleMusicStartsWithTheNextTrack) {
    launchedBefore(true, false);
    service().playBGSounds(playBgM::bgmHome);  // the title scene, with music off
    EXPECT_EQ(soundLines(), Lines{});

    service().setPlaySound();
    // Turning the switch on starts no track by itself, and the title's request was dropped while
    // it was off.
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    (void)sounds();

    service().playBGSounds(playBgM::bgmHome);  // the hub
    // Now that the switch is on, the same request goes through.
    EXPECT_EQ(soundLines(), (Lines{"stopMusic", "music Music/bgm_home.mp3"}));
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.f);
}

TEST_F(SoundService, TheSettingsOutliveTheService) {
    // This call and the next flip defaults that were true, so both settings must come back false.
    service().setPlaySound();
    service().setChineseAndEnglishBtn(nullptr);
    SwitchSprite::destroyInstance();
    // After this the new service can get the settings from nowhere but the file.
    store().reload();
    EXPECT_FALSE(service().isSoundOn());
    EXPECT_FALSE(service().isEnglish());
}

TEST_F(SoundService, PlainPathsAndStopsReachTheAudioEngine) {
    // The switch is off, yet playBgS() below still reaches the engine: unlike playBGSounds(), it
    // does not heed the switch.
    launchedBefore(true, false);
    // The path is passed on as it stands, even a Chinese line while the language is English.
    service().playSounds("Music/Voice/Chinese/giftThank_2.mp3");
    service().playBgS("Music/bgm_album.mp3", false);
    service().stopSe();
    service().stopBgmS();
    const auto calls = sounds();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, "voice");
    EXPECT_EQ(calls[0].path, "Music/Voice/Chinese/giftThank_2.mp3");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[1].op, "music");
    EXPECT_EQ(calls[1].path, "Music/bgm_album.mp3");
    EXPECT_FALSE(calls[1].loop);
    EXPECT_EQ(calls[2].op, "stopEffects");
    EXPECT_EQ(calls[3].op, "stopMusic");
}

TEST_F(SoundService, StopItemStopsTheLatestPlayingOfThatEffectOnly) {
    service().playBtnSounds(playBtnSe::soundTouch);
    service().playBtnSounds(playBtnSe::soundStar);
    const auto played = sounds();
    ASSERT_EQ(played.size(), 2u);

    // Of these four requests the first alone reaches the engine, with the id that the engine gave
    // to that play. The star effect, started later, is left playing.
    service().stopItemSe(playBtnSe::soundTouch);
    service().stopItemSe(playBtnSe::soundTouch);     // already stopped
    service().stopItemSe(playBtnSe::soundGoldCoin);  // never played
    service().stopItemSe(static_cast<playBtnSe>(42));
    const auto stops = sounds();
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].op, "stopEffect");
    EXPECT_EQ(stops[0].id, played[0].id);
}

// Adds picture files and buttons to the service fixture, to look at what the setting buttons show.
// The service finds the picture child by its name, "text" on the language button and "switch" on
// the sound button.
class SettingButtons : public SoundService {
protected:
    void SetUp() override {
        SoundService::SetUp();
        // The pictures are written first because buttons and sprites are created from them, and
        // the service later swaps one for another.
        for (const char* picture :
             {"Image/EntranceInterface/Chinese.png", "Image/EntranceInterface/English.png",
              "Image/EntranceInterface/sound_open.png", "Image/EntranceInterface/sound_close.png",
              "Image/EntranceInterface/button.png"})
            writePicture(picture, {8, 8});
    }
    /// A settings button with one picture child named `child`.
    std::shared_ptr<engine::ui::Button> buttonWith(const char* child) {
        auto button = engine::ui::Button::create("Image/EntranceInterface/button.png");
        auto sprite = engine::Sprite::create("Image/EntranceInterface/button.png");
        sprite->setName(child);
        button->addChild(sprite);
        return button;
    }
    // Returns an empty string if the child is missing, is no sprite or has no texture, so a failed
    // lookup shows up as a wrong path and not as a crash.
    static std::string pictureOf(engine::Node& button, const char* child) {
        auto* sprite = dynamic_cast<engine::Sprite*>(button.getChildByName(child));
        return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
    }
};

TEST_F(SettingButtons, LanguageButtonFlipsTheNextVoiceLineAndOffersTheOtherLanguage) {
    auto button = buttonWith("text");
    struct Step {
        bool english;
        const char* picture;
        const char* voice;
    };
    // The start is English by default, so the first press gives Chinese. The picture names the
    // language that the next press would give, the opposite of the current one.
    const Step steps[] = {
        {false, "Image/EntranceInterface/English.png", "Music/Voice/Chinese/voice_card_3.mp3"},
        {true, "Image/EntranceInterface/Chinese.png", "Music/Voice/English/voice_card_3.mp3"},
        {false, "Image/EntranceInterface/English.png", "Music/Voice/Chinese/voice_card_3.mp3"},
    };
    for (const Step& step : steps) {
        service().setChineseAndEnglishBtn(button.get());
        EXPECT_EQ(service().isEnglish(), step.english);
        // The fallback differs from the expected value in each step, so the setting must really be
        // stored.
        EXPECT_EQ(store().getBool(keys::isConversionEnglish, !step.english), step.english);
        EXPECT_EQ(pictureOf(*button, "text"), step.picture);
        service().playVoiceSounds(voiceCard(3));
        EXPECT_EQ(soundLines(), Lines{std::string("voice ") + step.voice});
    }
}

TEST_F(SettingButtons, SoundButtonShowsTheSwitchWithoutChangingIt) {
    auto button = buttonWith("switch");
    service().setSoundSwitchBtn(button.get());
    EXPECT_EQ(pictureOf(*button, "switch"), "Image/EntranceInterface/sound_open.png");
    EXPECT_TRUE(service().isSoundOn());

    service().setPlaySound();
    // setPlaySound() is given no button, so it takes this second call to bring the picture up to
    // date.
    service().setSoundSwitchBtn(button.get());
    EXPECT_EQ(pictureOf(*button, "switch"), "Image/EntranceInterface/sound_close.png");
    EXPECT_FALSE(service().isSoundOn());
}

TEST_F(SettingButtons, ButtonsWithoutTheirPictureChildStillSwitch) {
    auto bare = engine::ui::Button::create("Image/EntranceInterface/button.png");
    // The bare button has no picture child, and the later calls pass no button at all. The
    // language is flipped both times, which brings it back to English.
    service().setChineseAndEnglishBtn(bare.get());
    service().setSoundSwitchBtn(bare.get());
    service().setChineseAndEnglishBtn(nullptr);
    service().setSoundSwitchBtn(nullptr);
    EXPECT_TRUE(service().isEnglish());  // flipped twice
    // The service adds no child to make up for the missing one.
    EXPECT_EQ(bare->getChildrenCount(), 0u);
}

}  // namespace
