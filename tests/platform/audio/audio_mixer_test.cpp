/*
 * Checks the mixer by pulling blocks of output and comparing them with what the sounds should give
 * at each frame. Sounds are either made in memory, with known levels or positions, or decoded from
 * a generated file. A mixer keeps its play positions from one pull to the next, so the order and
 * sizes of the pulls decide which part of a sound a check sees. Sounding frames are compared
 * within 2 * kStep because of the 16-bit samples, while silence and clipped peaks are compared
 * exactly.
 */
#include "platform/sdl/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/platform/audio/sound_fixtures.h"

namespace engine {
namespace {

using Sound = std::shared_ptr<const DecodedAudio>;

// Sounds are kept in 16-bit samples: a value comes back within a step or two of what was put in.
constexpr float kStep = DecodedAudio::kSampleStep;

// A sound whose every frame is (left, right).
Sound constant(std::size_t frames, float left, float right) {
    auto s = std::make_shared<DecodedAudio>();
    for (std::size_t f = 0; f < frames; ++f) {
        s->appendFrame(left, right);
    }
    return s;
}

// A sound whose frame k is (k / frames, -k / frames): each position is recognisable.
Sound ramp(std::size_t frames) {
    // Dividing by the frame count keeps the values below 1: ramp(10) runs from 0 to 0.9. The
    // opposite sign on the right tells the two sides apart.
    auto s = std::make_shared<DecodedAudio>();
    for (std::size_t k = 0; k < frames; ++k) {
        const float v = static_cast<float>(k) / static_cast<float>(frames);
        s->appendFrame(v, -v);
    }
    return s;
}

// The output is interleaved, two floats a frame: frame f has its left value at 2 * f and its right
// at 2 * f + 1.
std::vector<float> pull(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2, 123.f);  // garbage the mixer must overwrite
    mixer.mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, SilenceWhenNothingPlays) {
    AudioMixer mixer;
    for (float v : pull(mixer, 64)) ASSERT_EQ(v, 0.f);
}

TEST(AudioMixer, AppliesGainAndPanToEachSide) {
    struct Case {
        float pan;
        float gain;
        float left;  // of a sound at (0.5, 0.25)
        float right;
    };
    // Pan lowers only the side it moves away from, and gain then scales both. For pan 0.5 and gain
    // 0.5 the left is 0.5 × 0.5 × (1 - 0.5) = 0.125 and the right is 0.25 × 0.5 = 0.125.
    const Case cases[] = {
        {0.f, 1.f, 0.5f, 0.25f},      {-1.f, 1.f, 0.5f, 0.f},     {1.f, 1.f, 0.f, 0.25f},
        {0.5f, 0.5f, 0.125f, 0.125f}, {-0.5f, 1.f, 0.5f, 0.125f}, {0.f, 0.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        AudioMixer mixer;
        // The settings are in the order pitch, pan, gain.
        mixer.playEffect(1, constant(32, 0.5f, 0.25f), false, {1.f, c.pan, c.gain});
        const auto out = pull(mixer, 16);
        for (std::size_t f = 0; f < 16; ++f) {
            ASSERT_NEAR(out[2 * f], c.left, 2 * kStep) << "pan " << c.pan << " gain " << c.gain;
            ASSERT_NEAR(out[2 * f + 1], c.right, 2 * kStep)
                << "pan " << c.pan << " gain " << c.gain;
        }
    }
}

TEST(AudioMixer, AMonoSoundIsHeardOnBothSidesAtItsOwnLevel) {
    auto mono = std::make_shared<DecodedAudio>();
    // Set before the frames are added, so that each one stores a single sample. The right value of
    // 0 passed below is dropped: the output has 0.5 on both sides.
    mono->channels = 1;
    for (int f = 0; f < 32; ++f) mono->appendFrame(0.5f, 0.f);
    ASSERT_EQ(mono->byteSize(), 32u * 2u) << "one 16-bit sample a frame";
    AudioMixer mixer;
    mixer.playEffect(1, mono, false, {});
    const auto out = pull(mixer, 16);
    for (std::size_t f = 0; f < 16; ++f) {
        ASSERT_NEAR(out[2 * f], 0.5f, 2 * kStep) << f;
        ASSERT_NEAR(out[2 * f + 1], 0.5f, 2 * kStep) << f;
    }
}

TEST(AudioMixer, OneShotEffectEndsAfterItsLastFrame) {
    AudioMixer mixer;
    mixer.playEffect(7, constant(100, 0.5f, 0.5f), false, {});
    ASSERT_TRUE(mixer.isEffectPlaying(7));
    // Takes 60 of the 100 frames, so the effect has to remember its place for the next pull.
    auto out = pull(mixer, 60);
    EXPECT_TRUE(mixer.isEffectPlaying(7));
    out = pull(mixer, 60);  // frames 60..119 of the mix: 40 of sound, then silence
    for (std::size_t f = 0; f < 60; ++f) {
        ASSERT_NEAR(out[2 * f], f < 40 ? 0.5f : 0.f, 2 * kStep) << f;
    }
    EXPECT_FALSE(mixer.isEffectPlaying(7));
    // An effect that ended is taken out of the mixer, not just left silent, so it no longer counts
    // towards the limit.
    EXPECT_EQ(mixer.effectCount(), 0u);
}

TEST(AudioMixer, LoopingEffectStartsOverUntilStopped) {
    AudioMixer mixer;
    mixer.playEffect(3, ramp(10), true, {});
    const auto out = pull(mixer, 35);
    // Output frame f plays source frame f % 10: frame 10 is back at 0 and frame 34 is at 4, which
    // is 0.4. The last pass is cut in the middle, so the effect is still playing when it is
    // stopped.
    for (std::size_t f = 0; f < 35; ++f) {
        ASSERT_NEAR(out[2 * f], static_cast<float>(f % 10) / 10.f, 2 * kStep) << f;
    }
    mixer.stopEffect(3);
    EXPECT_FALSE(mixer.isEffectPlaying(3));
    for (float v : pull(mixer, 8)) ASSERT_EQ(v, 0.f);
}

TEST(AudioMixer, PitchChangesTheRateAndTheLength) {
    struct Case {
        float pitch;
        std::size_t lastingFrames;  // of a 100-frame ramp
    };
    // The length is 100 / pitch, rounded up. At pitch 3 output frame 33 reads source frame 99,
    // which still exists, so 34 frames sound. At pitch 0.5 output frame 199 falls at 99.5, past
    // the last frame but before the end at 100.
    const Case cases[] = {{2.f, 50}, {0.5f, 200}, {1.f, 100}, {3.f, 34}};
    for (const Case& c : cases) {
        AudioMixer mixer;
        mixer.playEffect(1, ramp(100), false, {c.pitch, 0.f, 1.f});
        const auto out = pull(mixer, 250);
        for (std::size_t f = 0; f < c.lastingFrames; ++f) {
            // Between frames the source is interpolated; at the held last frame it stays put.
            const double at = std::min(f * static_cast<double>(c.pitch), 99.0);
            ASSERT_NEAR(out[2 * f], at / 100.0, 2 * kStep) << "pitch " << c.pitch << " frame " << f;
            ASSERT_NEAR(out[2 * f + 1], -at / 100.0, 2 * kStep);
        }
        for (std::size_t f = c.lastingFrames; f < 250; ++f) {
            ASSERT_EQ(out[2 * f], 0.f) << "pitch " << c.pitch << " frame " << f;
        }
        EXPECT_FALSE(mixer.isEffectPlaying(1));
    }
}

TEST(AudioMixer, MusicLoopsAtItsVolumeWhileEffectsKeepTheirOwnLevel) {
    AudioMixer mixer;
    mixer.playMusic(ramp(10), true);
    mixer.setMusicVolume(0.5f);
    // These 25 frames and the 10 pulled at volume 0 make up the 35 that the last check counts on.
    auto out = pull(mixer, 25);
    for (std::size_t f = 0; f < 25; ++f) {
        ASSERT_NEAR(out[2 * f], 0.5f * static_cast<float>(f % 10) / 10.f, 2 * kStep) << f;
    }
    EXPECT_TRUE(mixer.isMusicPlaying());

    // The volume changes the playing track at once, and never the effects.
    mixer.setMusicVolume(0.f);
    // With the music at volume 0 the output is the effect alone, at its full 0.25.
    mixer.playEffect(1, constant(50, 0.25f, 0.25f), false, {});
    out = pull(mixer, 10);
    for (std::size_t f = 0; f < 10; ++f) ASSERT_NEAR(out[2 * f], 0.25f, 2 * kStep) << f;
    EXPECT_TRUE(mixer.isMusicPlaying());

    mixer.setMusicVolume(1.f);
    // The effect has 40 of its 50 frames left and would otherwise be added to the music checked
    // next.
    mixer.stopAllEffects();
    out = pull(mixer, 10);
    // The music went on through all of it: 35 frames in, it is at frame 5 of its loop.
    for (std::size_t f = 0; f < 10; ++f) {
        ASSERT_NEAR(out[2 * f], static_cast<float>((35 + f) % 10) / 10.f, 2 * kStep) << f;
    }
}

TEST(AudioMixer, StreamedMusicPlaysAtTheMusicVolumeAndEndsUnlessItLoops) {
    if (!soundtest::canMake("wav")) GTEST_SKIP() << "sox needed to make the test file";
    testing_support::TempFolder folder{"audio"};
    const auto path = soundtest::makeTone(folder, "tone.wav", {"wav", 0.05, 2, 44100});
    ASSERT_TRUE(path);
    // Decoding the file in one go gives the reference for the streamed samples, and the length is
    // taken from it instead of being worked out from the duration.
    const auto whole = decodeAudioFile(*path);
    ASSERT_TRUE(whole);
    const std::size_t length = whole->frameCount();
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        // Each round opens its own stream, so the second one starts at the beginning of the file
        // whatever the first has read.
        std::shared_ptr<AudioStream> stream = AudioStream::open(*path);
        ASSERT_NE(stream, nullptr);
        AudioMixer mixer;
        mixer.setMusicVolume(0.5f);
        mixer.playMusicStream(stream, loop);
        EXPECT_TRUE(mixer.isMusicPlaying());
        // The extra 100 frames go past the end, where a single play has to stop and a looping one
        // has to carry on.
        const auto out = pull(mixer, length + 100);
        for (std::size_t f = 0; f < length; ++f)
            ASSERT_NEAR(out[2 * f], 0.5f * whole->at(f, 0), 2 * kStep) << f;
        EXPECT_EQ(mixer.isMusicPlaying(), loop);
        // Only the single play has a known value 50 frames past the end; a looping one is back in
        // the tone there.
        if (!loop) {
            EXPECT_EQ(out[2 * (length + 50)], 0.f);
        }
    }
}

TEST(AudioMixer, MusicThatDoesNotLoopEndsAndStopKeepsNothingPlaying) {
    AudioMixer mixer;
    mixer.playMusic(constant(20, 0.5f, 0.5f), false);
    auto out = pull(mixer, 30);
    // Frame 19 is the last of the 20 and frame 20 the first after it, so this pins the end to the
    // exact frame.
    EXPECT_NEAR(out[2 * 19], 0.5f, 2 * kStep);
    EXPECT_EQ(out[2 * 20], 0.f);
    EXPECT_FALSE(mixer.isMusicPlaying());

    // Here the track loops, so only stopMusic can end it. It also shows that a new track plays
    // after one that has run out.
    mixer.playMusic(constant(20, 0.5f, 0.5f), true);
    mixer.stopMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    for (float v : pull(mixer, 8)) ASSERT_EQ(v, 0.f);
}

TEST(AudioMixer, StopAllEffectsSilencesEveryEffectButNotTheMusic) {
    AudioMixer mixer;
    mixer.playMusic(constant(1000, 0.125f, 0.125f), true);
    mixer.playEffect(1, constant(1000, 0.25f, 0.25f), true, {});
    mixer.playEffect(2, constant(1000, 0.25f, 0.25f), false, {});
    auto out = pull(mixer, 4);
    // Music and both effects add up: 0.125 + 0.25 + 0.25 = 0.625. The sum is below 1, so clipping
    // doesn't hide a missing part.
    EXPECT_NEAR(out[0], 0.625f, 2 * kStep);

    mixer.stopAllEffects();
    EXPECT_EQ(mixer.effectCount(), 0u);
    out = pull(mixer, 4);
    for (std::size_t f = 0; f < 4; ++f) ASSERT_NEAR(out[2 * f], 0.125f, 2 * kStep);
    EXPECT_TRUE(mixer.isMusicPlaying());
}

TEST(AudioMixer, StopEffectStopsOnlyThatOne) {
    AudioMixer mixer;
    // Each effect sounds on one side only, so the output shows which of the two is left.
    mixer.playEffect(1, constant(100, 0.25f, 0.f), false, {});
    mixer.playEffect(2, constant(100, 0.f, 0.5f), false, {});
    mixer.stopEffect(1);
    mixer.stopEffect(99);  // unknown ids are ignored
    const auto out = pull(mixer, 4);
    EXPECT_EQ(out[0], 0.f);
    EXPECT_NEAR(out[1], 0.5f, 2 * kStep);
    EXPECT_TRUE(mixer.isEffectPlaying(2));
}

TEST(AudioMixer, LoudSumsAreClippedToFullScale) {
    AudioMixer mixer;
    mixer.playEffect(1, constant(10, 0.75f, -0.75f), false, {});
    mixer.playEffect(2, constant(10, 0.75f, -0.75f), false, {});
    const auto out = pull(mixer, 4);
    // 0.75 + 0.75 = 1.5 is cut to 1, and the negative side to -1. The limit itself is put out, so
    // the comparison can be exact.
    EXPECT_EQ(out[0], 1.f);
    EXPECT_EQ(out[1], -1.f);
}

TEST(AudioMixer, TooManyEffectsDropTheOldest) {
    AudioMixer mixer;
    // One effect more than fits, with ids in order of starting. They loop and nothing is pulled,
    // so none can end by itself: id 1 can only be gone because the last one took its place.
    for (unsigned id = 1; id <= AudioMixer::kMaxEffects + 1; ++id) {
        mixer.playEffect(id, constant(10, 0.f, 0.f), true, {});
    }
    EXPECT_EQ(mixer.effectCount(), AudioMixer::kMaxEffects);
    EXPECT_FALSE(mixer.isEffectPlaying(1));
    EXPECT_TRUE(mixer.isEffectPlaying(2));
    EXPECT_TRUE(mixer.isEffectPlaying(AudioMixer::kMaxEffects + 1));
}

TEST(AudioMixer, EmptySoundsAndIdZeroPlayNothing) {
    AudioMixer mixer;
    // Id 0 is refused even with a proper sound; the next two have a valid id but a null sound and
    // one without frames.
    mixer.playEffect(0, constant(10, 0.5f, 0.5f), false, {});
    mixer.playEffect(1, nullptr, false, {});
    mixer.playEffect(2, std::make_shared<DecodedAudio>(), false, {});
    EXPECT_EQ(mixer.effectCount(), 0u);

    mixer.playMusic(constant(10, 0.5f, 0.5f), true);
    // The empty track still replaces the one before it, so the earlier music stops instead of
    // playing on.
    mixer.playMusic(std::make_shared<DecodedAudio>(), true);  // a new track that is empty
    EXPECT_FALSE(mixer.isMusicPlaying());
}

TEST(AudioMixer, MusicVolumeStaysWithinRange) {
    struct Case {
        float asked;
        float kept;  // starting from 0.5
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Finite values go to the nearer end of 0 to 1. NaN and infinity leave the volume as it was,
    // which is why it is first set to 0.5, a value that clamping would not give.
    const Case cases[] = {{0.f, 0.f}, {1.f, 1.f},  {-0.5f, 0.f},
                          {2.f, 1.f}, {nan, 0.5f}, {inf, 0.5f}};
    for (const Case& c : cases) {
        AudioMixer mixer;
        mixer.setMusicVolume(0.5f);
        mixer.setMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(mixer.musicVolume(), c.kept) << c.asked;
    }
}

TEST(EffectSettings, ValuesOutOfRangeAreClampedAndNonFiniteOnesDefaulted) {
    struct Case {
        float pitch, pan, gain;
        EffectSettings expected;
        bool changed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Finite values are clamped, but NaN and infinities fall back to pitch 1, pan 0 and gain 1. So
    // a pan of -inf becomes 0 and not -1, while a pan of 3 becomes 1. Each value is treated by
    // itself: one bad value leaves the others as asked.
    const Case cases[] = {
        {1.f, 0.f, 1.f, {1.f, 0.f, 1.f}, false},
        {0.5f, -0.25f, 0.75f, {0.5f, -0.25f, 0.75f}, false},
        {0.f, 0.f, 1.f, {kMinPitch, 0.f, 1.f}, true},
        {-2.f, 0.f, 1.f, {kMinPitch, 0.f, 1.f}, true},
        {100.f, 0.f, 1.f, {kMaxPitch, 0.f, 1.f}, true},
        {nan, 3.f, -1.f, {1.f, 1.f, 0.f}, true},
        {1.f, nan, inf, {1.f, 0.f, 1.f}, true},
        {1.f, -inf, 2.f, {1.f, 0.f, 1.f}, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so clamped has to write the flag in both
        // cases, including when nothing was changed.
        bool changed = !c.changed;
        const EffectSettings s = EffectSettings::clamped(c.pitch, c.pan, c.gain, &changed);
        EXPECT_FLOAT_EQ(s.pitch, c.expected.pitch) << c.pitch;
        EXPECT_FLOAT_EQ(s.pan, c.expected.pan) << c.pan;
        EXPECT_FLOAT_EQ(s.gain, c.expected.gain) << c.gain;
        EXPECT_EQ(changed, c.changed);
    }
}

TEST(AudioMixer, PlaysDecodedFilesSampleForSample) {
    if (!soundtest::canMake("wav")) GTEST_SKIP() << "sox needed to make the test file";
    testing_support::TempFolder folder{"audio"};
    const auto path = soundtest::makeTone(folder, "tone.wav", {"wav", 0.05, 1, 44100});
    ASSERT_TRUE(path);
    const auto decoded = decodeAudioFile(*path);
    ASSERT_TRUE(decoded);
    // The mixer takes shared ownership of a constant sound, so the decoded audio is copied into
    // one.
    const Sound sound = std::make_shared<const DecodedAudio>(*decoded);

    AudioMixer mixer;
    mixer.playEffect(1, sound, false, {1.f, 1.f, 0.5f});  // right side only, half level
    const std::size_t frames = sound->frameCount();
    // Pulls 10 frames more than the sound has, to see the silence after it and the effect being
    // removed.
    const auto out = pull(mixer, frames + 10);
    for (std::size_t f = 0; f < frames; ++f) {
        // Pan 1 takes the left side down to exactly 0, so no tolerance is needed here.
        ASSERT_EQ(out[2 * f], 0.f);
        ASSERT_NEAR(out[2 * f + 1], 0.5f * sound->at(f, 1), 2 * kStep) << f;
    }
    for (std::size_t f = frames; f < frames + 10; ++f) ASSERT_EQ(out[2 * f + 1], 0.f);
    EXPECT_EQ(mixer.effectCount(), 0u);
}

}  // namespace
}  // namespace engine
