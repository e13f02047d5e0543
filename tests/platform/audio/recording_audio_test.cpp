/*
 * Checks the recorder that notes each audio call as an AudioCall, and answers it alone or hands it
 * to an inner engine that it owns. The tests make calls, take the records and compare them with
 * what was asked. Alone, the recorder makes up ids and tracks music and volume itself; with an
 * inner engine, the ids and the music state come from inside. The last two tests show this by
 * wrapping a second recorder and then an SDL engine without a device.
 */
#include "platform/null/recording_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/storage/files.h"
#include "platform/sdl/audio_sdl_engine.h"
#include "tests/platform/audio/sound_fixtures.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"

namespace engine {
namespace {

using testing_support::LogCapture;
using testing_support::ScopedEnv;

// Fields not set here keep the defaults of AudioCall. Expected and recorded calls are compared as
// a whole, so a test must set each field that differs from them, such as the volume once it has
// been changed.
AudioCall call(std::string op, std::string path = {}) {
    AudioCall c;
    c.op = std::move(op);
    c.path = std::move(path);
    return c;
}

// The default settings are those of a plain effect: played once, at pitch 1, centred and at full
// gain. The id is passed in from what playEffect returned, so that the test does not depend on how
// ids are numbered.
AudioCall effectCall(std::string op, std::string path, unsigned id, bool loop = false,
                     float pitch = 1.f, float pan = 0.f, float gain = 1.f) {
    AudioCall c = call(std::move(op), std::move(path));
    c.id = id;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    return c;
}

TEST(RecordingAudio, RecordsEveryCallInOrderWithItsArguments) {
    RecordingAudio audio;
    audio.preloadEffect("Music/Voice/English/voice_opening.mp3");
    audio.playBackgroundMusic("Music/bgm_home.mp3", true);
    const unsigned button = audio.playEffect("Music/Sound/sound_button.wav", false, 1.f, 0.f, 1.f);
    const unsigned voice =
        audio.playEffect("Music/Voice/Chinese/voice_party_3.mp3", false, 1.f, 0.f, 1.f);
    const unsigned pitched = audio.playEffect("Loading/sound/gb.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.stopEffect(pitched);
    audio.setBackgroundMusicVolume(0.f);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();

    AudioCall music = call("music", "Music/bgm_home.mp3");
    music.loop = true;
    AudioCall volume = call("volume");
    volume.volume = 0.f;
    AudioCall stopEffects = call("stopEffects");
    stopEffects.volume = 0.f;  // the music volume in force at the time
    AudioCall stopMusic = call("stopMusic");
    stopMusic.volume = 0.f;
    AudioCall stopOne = call("stopEffect");
    stopOne.id = pitched;

    const std::vector<AudioCall> expected = {
        call("preload", "Music/Voice/English/voice_opening.mp3"),
        music,
        effectCall("effect", "Music/Sound/sound_button.wav", button),
        effectCall("voice", "Music/Voice/Chinese/voice_party_3.mp3", voice),
        effectCall("effect", "Loading/sound/gb.mp3", pitched, true, 1.5f, -0.5f, 0.25f),
        stopOne,
        volume,
        stopEffects,
        stopMusic,
    };
    EXPECT_EQ(audio.takeCalls(), expected);
}

TEST(RecordingAudio, TakeReturnsOnlyTheCallsSinceTheLastTake) {
    RecordingAudio audio;
    audio.playBackgroundMusic("Music/bgm_game.mp3", true);
    EXPECT_EQ(audio.calls().size(), 1u);  // peeking leaves them in place
    // Taking hands over the list and empties it, which is why the next take finds nothing.
    ASSERT_EQ(audio.takeCalls().size(), 1u);
    EXPECT_TRUE(audio.takeCalls().empty());

    audio.stopAllEffects();
    const auto calls = audio.takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "stopEffects");
}

TEST(RecordingAudio, OnlyEffectsUnderTheVoiceFolderAreVoices) {
    struct Case {
        const char* path;
        const char* op;
    };
    // The folder must stand at the start of the path and end in its slash: Music/VoiceOver.mp3
    // shares the letters and Other/Music/Voice/x.mp3 holds the folder further in, yet both are
    // plain effects.
    const Case cases[] = {
        {"Music/Voice/English/voice_gold_not_enough.mp3", "voice"},
        {"Music/Voice/English/giftThank_2.mp3", "voice"},
        {"Music/Sound/sound_touch.m4a", "effect"},
        {"Music/VoiceOver.mp3", "effect"},
        {"Other/Music/Voice/x.mp3", "effect"},
        {"", "effect"},
    };
    for (const Case& c : cases) {
        RecordingAudio audio;
        audio.playEffect(c.path, false, 1.f, 0.f, 1.f);
        audio.preloadEffect(c.path);
        const auto calls = audio.takeCalls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].op, c.op) << c.path;
        EXPECT_EQ(calls[1].op, "preload") << c.path;  // preloading is never a voice
    }
}

TEST(RecordingAudio, AnswersMusicQueriesItselfWithoutAnInnerEngine) {
    RecordingAudio audio;
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.f);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("Music/bgm_album.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // the switch only changes the volume
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(1.f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.f);
}

TEST(RecordingAudio, GivesDistinctNonZeroIdsWithoutAnInnerEngine) {
    RecordingAudio audio;
    // The same file is played twice: ids belong to plays, not to paths.
    const unsigned a = audio.playEffect("Music/Sound/sound_star.wav", false, 1.f, 0.f, 1.f);
    const unsigned b = audio.playEffect("Music/Sound/sound_star.wav", false, 1.f, 0.f, 1.f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
}

TEST(RecordingAudio, BadVolumeIsLoggedAndKeptSafeButRecordedAsAsked) {
    struct Case {
        float asked;
        float kept;  // starting from 0.5
        bool logged;
    };
    // -1 is clamped to 0 and 7 to 1. Infinity is not clamped to 1 but treated like NaN: both leave
    // the earlier 0.5 in force.
    const Case cases[] = {
        {0.25f, 0.25f, false},
        {-1.f, 0.f, true},
        {7.f, 1.f, true},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, true},
        {std::numeric_limits<float>::infinity(), 0.5f, true},
    };
    for (const Case& c : cases) {
        RecordingAudio audio;
        audio.setBackgroundMusicVolume(0.5f);
        (void)audio.takeCalls();
        // The starting 0.5 has been set and its record taken by now, so the log and the next take
        // hold only the call under test.
        LogCapture logs;
        audio.setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(logs.lines().size(), c.logged ? 1u : 0u) << c.asked;
        const auto calls = audio.takeCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].op, "volume");
        // NaN is unequal to itself, so it needs its own check; infinity compares equal and goes
        // through the other branch.
        if (std::isnan(c.asked)) {
            EXPECT_TRUE(std::isnan(calls[0].volume));
        } else {
            EXPECT_EQ(calls[0].volume, c.asked);
        }
    }
}

TEST(RecordingAudio, ForwardsEveryCallToTheInnerEngine) {
    auto innerOwned = std::make_unique<RecordingAudio>();
    // Ownership moves to outer on the next line; this plain pointer stays valid as long as outer
    // keeps its inner engine.
    RecordingAudio* inner = innerOwned.get();
    RecordingAudio outer(std::move(innerOwned));
    ASSERT_EQ(outer.inner(), inner);

    outer.preloadEffect("Music/Voice/English/voice_card_1.mp3");
    outer.playBackgroundMusic("Music/bgm_game.mp3", true);
    const unsigned id =
        outer.playEffect("Music/Voice/English/voice_card_1.mp3", false, 1.f, 0.f, 1.f);
    outer.stopEffect(id);
    outer.setBackgroundMusicVolume(0.f);
    outer.stopAllEffects();
    outer.stopBackgroundMusic();

    // The inner engine saw the same calls in the same order, and handed out the id.
    const auto seenInside = inner->takeCalls();
    // Each recorder keeps its own list, so taking from one leaves the other full.
    EXPECT_EQ(outer.takeCalls(), seenInside);
    ASSERT_EQ(seenInside.size(), 7u);
    EXPECT_EQ(seenInside[2].id, id);
}

TEST(RecordingAudio, ReportsTheRealEngineAnswersWhenWrappingIt) {
    // An SDL engine with no device still decodes and tracks music, so the answers given through
    // the wrapper are its own: a missing file gives id 0 and no music.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    // The SDL engine also logs its absent device while being constructed, so the last check counts
    // lines by path instead of in total.
    LogCapture logs;
    RecordingAudio audio(std::make_unique<SdlAudioEngine>());
    audio.playBackgroundMusic("/nonexistent/cakeparade/bgm.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    const unsigned id = audio.playEffect("/nonexistent/cakeparade/sound.wav", false, 1, 0, 1);
    EXPECT_EQ(id, 0u);

    const auto calls = audio.takeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "music");
    EXPECT_EQ(calls[1].op, "effect");
    // The failed play is still recorded, with the id that the inner engine answered.
    EXPECT_EQ(calls[1].id, 0u);
    EXPECT_EQ(logs.count("/nonexistent/cakeparade/sound.wav"), 1u);
}

}  // namespace
}  // namespace engine
