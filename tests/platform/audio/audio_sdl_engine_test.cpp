#include "platform/sdl/audio_sdl_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/storage/files.h"
#include "tests/platform/audio/sound_fixtures.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"

namespace engine {
namespace {

using testing_support::LogCapture;
using testing_support::ScopedEnv;
using testing_support::TempFolder;

// Makes the sounds the tests play; skips the test when the tools are missing.
class SdlAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here returns from SetUp and keeps the test body from running, so the tests need
        // no check of their own; TearDown still runs.
        if (!soundtest::canMake("wav")) GTEST_SKIP() << "sox needed to make the test files";
        tone_ = make("tone.wav", {"wav", 0.5, 2, 44100});
        garbage_ = folder_.write("garbage.mp3", std::string(4096, 'x'));
    }
    // Files is one shared instance, so search paths set by a test would otherwise carry over into
    // the next.
    void TearDown() override { Files::instance().reset(); }

    std::string make(const std::string& name, const soundtest::Tone& tone) {
        const auto path = soundtest::makeTone(folder_, name, tone);
        EXPECT_TRUE(path) << name;
        return path.value_or("");
    }

    TempFolder folder_;
    std::string tone_;
    std::string garbage_;
};

TEST_F(SdlAudioEngineTest, WithoutADeviceEveryCallStillWorksSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    // Capture starts before the engine exists, because the line about the absent device is written
    // while it is constructed.
    LogCapture logs;
    SdlAudioEngine audio;
    EXPECT_FALSE(audio.hasDevice());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].message.find("silently"), std::string::npos);
    // Dropping that line lets the last check prove that none of the calls below logs anything.
    logs.clear();

    audio.playBackgroundMusic(tone_, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    const unsigned id = audio.playEffect(tone_, false, 1.f, 0.f, 1.f);
    // The id is non-zero because the file decoded; 0 stands for a sound that could not be loaded.
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(audio.isEffectPlaying(id));  // nothing is queued with nobody to hear it
    audio.stopEffect(id);
    audio.stopAllEffects();
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(SdlAudioEngineTest, PlaysMusicAndEffectsOnTheDummyDevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioEngine audio;
    if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver";

    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.f);
    audio.playBackgroundMusic(tone_, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Both effects loop, since a tone of half a second played once could end before the checks
    // below reach it.
    const unsigned looping = audio.playEffect(tone_, true, 1.f, 0.f, 1.f);
    const unsigned other = audio.playEffect(tone_, true, 1.25f, -1.f, 0.5f);
    EXPECT_NE(looping, 0u);
    EXPECT_NE(looping, other);
    EXPECT_TRUE(audio.isEffectPlaying(looping));
    EXPECT_TRUE(audio.isEffectPlaying(other));

    audio.stopEffect(looping);
    EXPECT_FALSE(audio.isEffectPlaying(looping));
    EXPECT_TRUE(audio.isEffectPlaying(other));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(other));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic(tone_, true);  // the stopped track is still loaded
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlAudioEngineTest, MissingAndUndecodableFilesPlayNothingWithALogLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioEngine audio;
    const std::string missing = folder_.file("missing.wav");
    for (const std::string& path : {missing, garbage_}) {
        LogCapture logs;
        EXPECT_EQ(audio.playEffect(path, false, 1.f, 0.f, 1.f), 0u) << path;
        EXPECT_EQ(logs.lines().size(), 1u) << path;
        EXPECT_EQ(logs.count(path), 1u) << path;
    }
    // Playing music from a missing file stops the old track and starts nothing.
    audio.playBackgroundMusic(tone_, true);
    // Capturing only from here leaves out the good track, so the one line belongs to the missing
    // file.
    LogCapture logs;
    audio.playBackgroundMusic(missing, true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(SdlAudioEngineTest, PreloadDecodesEachFileOnceAndKeepsIt) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const std::string second = make("second.wav", {"wav", 0.1, 1, 22050});
    LogCapture logs;
    SdlAudioEngine audio;
    // Only the absent device has been logged so far; without this clear the check for an empty log
    // below would fail.
    logs.clear();

    audio.preloadEffect(tone_);
    audio.preloadEffect(tone_);
    EXPECT_EQ(audio.loadedEffectCount(), 1u);
    // The file no longer holds sound, yet the preloaded sound still plays: it was kept.
    std::ofstream(tone_, std::ios::trunc) << "no longer sound";
    EXPECT_NE(audio.playEffect(tone_, false, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(audio.loadedEffectCount(), 1u);

    // Playing a file that was never preloaded loads it then, and keeps it too.
    EXPECT_NE(audio.playEffect(second, false, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(audio.loadedEffectCount(), 2u);
    EXPECT_TRUE(logs.lines().empty());

    // An undecodable file is tried once; every later use says so again without decoding.
    audio.preloadEffect(garbage_);
    std::ofstream(garbage_, std::ios::trunc) << "still not sound";
    EXPECT_EQ(audio.playEffect(garbage_, false, 1.f, 0.f, 1.f), 0u);
    // One line comes from the preload and one from the play; the failed file adds nothing to the
    // loaded count, which stays at 2.
    EXPECT_EQ(logs.count(garbage_), 2u);
    EXPECT_EQ(audio.loadedEffectCount(), 2u);
}

TEST_F(SdlAudioEngineTest, ResourcePathsResolveThroughTheSearchPaths) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const std::string button = make("Music/Sound/sound_button.wav", {"wav", 0.1, 2, 44100});
    Files::instance().setSearchPaths({folder_.path().string()});
    SdlAudioEngine audio;
    LogCapture logs;
    EXPECT_NE(audio.playEffect("Music/Sound/sound_button.wav", false, 1.f, 0.f, 1.f), 0u);
    audio.playBackgroundMusic("Music/Sound/sound_button.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.playEffect("Music/Sound/sound_nothing.wav", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(logs.count("Music/Sound/sound_nothing.wav"), 1u);
}

TEST_F(SdlAudioEngineTest, OutOfRangeSettingsAreLoggedAndClamped) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioEngine audio;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float volume;
        float kept;  // starting from 0.5
        std::size_t lines;
    };
    // 1.5 is clamped to 1 and -3 to 0, while NaN has no nearest bound and leaves the earlier 0.5
    // in place; each of these logs one line.
    const Case cases[] = {{0.25f, 0.25f, 0}, {1.5f, 1.f, 1}, {-3.f, 0.f, 1}, {nan, 0.5f, 1}};
    for (const Case& c : cases) {
        audio.setBackgroundMusicVolume(0.5f);
        LogCapture logs;
        audio.setBackgroundMusicVolume(c.volume);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.kept) << c.volume;
        EXPECT_EQ(logs.lines().size(), c.lines) << c.volume;
    }

    LogCapture logs;
    EXPECT_NE(audio.playEffect(tone_, false, nan, 0.f, 1.f), 0u);
    EXPECT_NE(audio.playEffect(tone_, false, 1.f, 5.f, -1.f), 0u);
    EXPECT_NE(audio.playEffect(tone_, false, 0.f, 0.f, 1.f), 0u);
    EXPECT_EQ(logs.lines().size(), 3u);
}

// The disk driver writes what the device would play into a file, so the sound can be checked
// end to end: through the device callback, the lock and the mixer.
TEST_F(SdlAudioEngineTest, WhatIsPlayedReachesTheDevice) {
    const std::string out = folder_.file("device.raw");
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", out.c_str());
    ScopedEnv delay("SDL_DISKAUDIODELAY", "5");  // ms per buffer: faster than real time
    std::vector<float> written;
    {
        SdlAudioEngine audio;
        if (!audio.hasDevice()) GTEST_SKIP() << "SDL has no disk audio driver";
        ASSERT_NE(audio.playEffect(tone_, true, 1.f, -1.f, 1.f), 0u);  // left side only
        // Wait for a second of sound to be written; a bound keeps a broken driver from hanging
        // (generous: a busy machine with two cores is slow to feed the device).
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        auto bytesWritten = [&out] {
            std::error_code noFileYet;
            const auto size = std::filesystem::file_size(out, noFileYet);
            return noFileYet ? 0 : size;
        };
        while (bytesWritten() < 44100 * 2 * sizeof(float) * 2 &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::ifstream in(out, std::ios::binary);
    float sample = 0.f;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) written.push_back(sample);
    ASSERT_GE(written.size(), 44100u * 2);

    float leftPeak = 0.f;
    float rightPeak = 0.f;
    for (std::size_t f = 0; f + 1 < written.size(); f += 2) {
        leftPeak = std::max(leftPeak, std::fabs(written[f]));
        rightPeak = std::max(rightPeak, std::fabs(written[f + 1]));
    }
    EXPECT_NEAR(leftPeak, soundtest::kToneAmplitude, 0.02f);
    EXPECT_EQ(rightPeak, 0.f);
}

}  // namespace
}  // namespace engine
