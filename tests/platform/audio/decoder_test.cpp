/*
 * Checks sound decoding both ways: whole into memory with decodeAudioFile and piece by piece with
 * AudioStream. Good input is a sine tone made by command-line tools, whose description doubles as
 * the expected result; tests that need a missing tool are skipped. Bad input is written as raw
 * bytes or named by an unreadable path, and has to give no sound and a single log line. The whole
 * decode also serves as the reference for the stream, which is compared with it frame by frame.
 */
#include "platform/sdl/decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/platform/audio/sound_fixtures.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using soundtest::Tone;
using testing_support::LogCapture;
using testing_support::TempFolder;

// The parameter is used twice: it tells the tools what to make and then says what the decoder must
// report.
class DecodeTone : public ::testing::TestWithParam<Tone> {};

// Lossy formats may keep the encoder's delay and padding when the file does not describe them
// (lame's low-rate files): a few frames of silence, far less than any rate error would add.
double toleranceSeconds(const std::string& extension) { return extension == "wav" ? 0.002 : 0.07; }

TEST_P(DecodeTone, GivesTheLengthAndLevelOfTheFileInStereo) {
    const Tone tone = GetParam();
    if (!soundtest::canMake(tone.extension)) {
        GTEST_SKIP() << soundtest::toolsFor(tone.extension) << " needed to make the test file";
    }
    TempFolder folder;
    const auto path = soundtest::makeTone(folder, "tone." + tone.extension, tone);
    ASSERT_TRUE(path) << "could not make the test file";

    // Capturing starts after the file is made, so a line found here comes from decoding it.
    LogCapture logs;
    const auto sound = decodeAudioFile(*path);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(logs.lines().empty());

    EXPECT_EQ(sound->sourceChannels, tone.channels);
    EXPECT_EQ(sound->sourceSampleRate, tone.sampleRate);
    EXPECT_EQ(sound->channels, tone.channels == 1 ? 1 : 2) << "a mono file stays mono";
    // Samples are interleaved, so a remainder would mean that the last frame lacks a channel.
    EXPECT_EQ(sound->samples.size() % static_cast<std::size_t>(sound->channels), 0u);
    // Mistaking the rate is caught by a wide margin: the 0.5 s file at 22050 Hz played as 44100 Hz
    // would last 0.25 s, while wav is allowed 0.002 s of error.
    EXPECT_NEAR(sound->durationSeconds(), tone.seconds, toleranceSeconds(tone.extension));

    float peak = 0.f;
    float widestGap = 0.f;  // between left and right
    for (std::size_t f = 0; f < sound->frameCount(); ++f) {
        const float l = sound->at(f, 0);
        // Channel 1 is asked for in mono files too, and the gap check below expects it to give the
        // same value as channel 0.
        const float r = sound->at(f, 1);
        peak = std::max({peak, std::fabs(l), std::fabs(r)});
        widestGap = std::max(widestGap, std::fabs(l - r));
    }
    // The tone is at half scale: a mono file must not come out 3 dB down, nor any file clipped.
    EXPECT_NEAR(peak, soundtest::kToneAmplitude, 0.06f);
    // Every made tone has the same sine on each channel, so both sides carry the same wave, up
    // to the coding noise of a lossy format.
    EXPECT_LT(widestGap, tone.extension == "wav" ? 1e-4f : 0.05f);
}

// Test names may hold only letters, digits and underscores and must be unique, for example
// wav_1ch_22050Hz. The length is not part of the name, so two tones that differ only in seconds
// would clash.
std::string toneName(const ::testing::TestParamInfo<Tone>& info) {
    const Tone& s = info.param;
    return s.extension + "_" + std::to_string(s.channels) + "ch_" + std::to_string(s.sampleRate) +
           "Hz";
}

INSTANTIATE_TEST_SUITE_P(EachFormat, DecodeTone,
                         ::testing::Values(Tone{"wav", 1.0, 2, 44100}, Tone{"wav", 0.5, 1, 22050},
                                           Tone{"wav", 0.25, 2, 48000}, Tone{"mp3", 1.0, 2, 44100},
                                           Tone{"mp3", 0.75, 1, 22050}, Tone{"m4a", 1.0, 2, 44100},
                                           Tone{"m4a", 0.5, 1, 48000}),
                         toneName);

TEST(DecodeAudioFile, WorksForPathsWithSpacesAndColons) {
    if (!soundtest::canMake("wav")) GTEST_SKIP() << "sox needed to make the test file";
    TempFolder folder;
    const Tone tone{"wav", 0.1, 1, 44100};
    // Spaces and colons are easily misread where a path is treated as a command line or a URL;
    // both must count as plain characters of the name.
    for (const char* name : {"pebble wick.wav", "a:b.wav"}) {
        const auto path = soundtest::makeTone(folder, name, tone);
        ASSERT_TRUE(path) << name;
        const auto sound = decodeAudioFile(*path);
        ASSERT_TRUE(sound) << name;
        EXPECT_NEAR(sound->durationSeconds(), 0.1, 0.002) << name;
    }
}

// A WAV header that announces 16-bit stereo sound and then holds none.
std::string emptyWave() {
    std::string h = "RIFF";
    // WAV numbers are little-endian whatever the host: 44100 is 0xAC44 and is written as 44 AC 00
    // 00.
    auto u32 = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) h += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&h](std::uint16_t v) {
        h += static_cast<char>(v & 0xff);
        h += static_cast<char>(v >> 8);
    };
    // The RIFF size counts the bytes after itself: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data chunk's header, 36 of the 44 in all.
    u32(36);
    h += "WAVEfmt ";
    u32(16);
    // Format 1 is plain PCM, followed by the channel count.
    u16(1);
    u16(2);
    u32(44100);
    // Bytes per second: 2 channels of 2 bytes make a 4-byte frame, the same 4 that is written next
    // as the block size.
    u32(44100 * 4);
    u16(4);
    u16(16);
    h += "data";
    u32(0);
    return h;
}

TEST(DecodeAudioFile, BadFilesGiveNothingAndOneLogLine) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string words;
    for (int i = 0; i < 200; ++i) words += "this is not a sound, only words\n";
    // Cutting at 20 bytes ends the file right after the fmt chunk's size, before any format field.
    // In the m4a case the explicit length 24 keeps the zero bytes, and the literal is split
    // because the hex escape would otherwise take the f of ftyp as another digit.
    const Case cases[] = {
        {"empty.wav", ""},
        {"words.mp3", words},
        {"header_only.wav", emptyWave()},
        {"cut_short.wav", emptyWave().substr(0, 20)},
        {"fake.m4a", std::string("\0\0\0\x18"
                                 "ftypM4A \0\0\0\0M4A mp42",
                                 24) +
                         words},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.write(c.name, c.bytes);
        for (const bool streamed : {false, true}) {
            SCOPED_TRACE(streamed ? "streamed" : "whole");
            LogCapture logs;
            EXPECT_FALSE(streamed ? AudioStream::open(path) != nullptr
                                  : decodeAudioFile(path).has_value())
                << c.name;
            // Fatal on purpose: the next checks index the first line.
            ASSERT_EQ(logs.lines().size(), 1u) << c.name;
            EXPECT_EQ(logs.lines()[0].priority, LogPriority::Warn);
            EXPECT_NE(logs.lines()[0].message.find(path), std::string::npos) << c.name;
        }
    }
}

TEST(AudioStream, GivesWhatTheWholeDecodeGivesAndStartsOverWhenLooping) {
    if (!soundtest::canMake("mp3")) GTEST_SKIP() << soundtest::toolsFor("mp3") << " needed";
    TempFolder folder;
    const auto path = soundtest::makeTone(folder, "music.mp3", {"mp3", 0.3, 2, 44100});
    ASSERT_TRUE(path);
    const auto whole = decodeAudioFile(*path);
    ASSERT_TRUE(whole);
    const std::size_t length = whole->frameCount();

    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        auto stream = AudioStream::open(*path);
        ASSERT_NE(stream, nullptr);
        // Read in uneven pieces, as the mixer's buffer sizes may be.
        std::vector<std::int16_t> got;
        std::vector<std::int16_t> piece(2 * 777);
        // The target is two full passes plus ten frames, counted in samples. Only a looping stream
        // gets that far; the other leaves through the short read below.
        while (got.size() < 2 * (2 * length + 10)) {
            const std::size_t n = stream->read(piece.data(), 777, loop);
            got.insert(got.end(), piece.begin(),
                       piece.begin() + static_cast<std::ptrdiff_t>(2 * n));
            // A short read marks the end. If the length were a multiple of 777, one more read
            // returning 0 would end the loop.
            if (n < 777) break;
        }
        if (!loop) {
            EXPECT_EQ(got.size() / 2, length);
            EXPECT_TRUE(stream->hasEnded());
        } else {
            EXPECT_GE(got.size() / 2, 2 * length) << "a looping track goes on";
            EXPECT_FALSE(stream->hasEnded());
        }
        // The smaller bound keeps the comparison inside the data when the stream gave too little.
        for (std::size_t f = 0; f < std::min(length, got.size() / 2); ++f) {
            ASSERT_NEAR(got[2 * f] * DecodedAudio::kSampleStep, whole->at(f, 0), 1e-3) << f;
        }
        if (loop) {
            // Frame length + f of the stream is frame f of the second pass. At about 13,000 frames
            // a pass, 500 frames stay well inside what was read.
            for (std::size_t f = 0; f < 500; ++f)
                ASSERT_NEAR(got[2 * (length + f)] * DecodedAudio::kSampleStep, whole->at(f, 0),
                            1e-3)
                    << "the second pass starts at the first sample, frame " << f;
        }
    }
}

TEST(DecodeAudioFile, MissingFileOrFolderGivesNothingAndOneLogLine) {
    TempFolder folder;
    // The folder exists but holds no sound data, so a check for existence alone would not be
    // enough.
    for (const std::string& path :
         {folder.file("nothing_here.mp3"), folder.path().string(), std::string()}) {
        LogCapture logs;
        EXPECT_FALSE(decodeAudioFile(path)) << path;
        EXPECT_EQ(logs.lines().size(), 1u) << path;
    }
}

}  // namespace
}  // namespace engine
