#pragma once
// Decoding of whole sound files (mp3, wav, m4a and whatever else FFmpeg reads) into the
// mixer's one sample format.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Sound at the mixer's rate, kept compactly: 16-bit samples, one channel for a mono file
/// (heard on both sides at its full level) and two, interleaved, for anything else. A voice
/// line takes a quarter of what stereo float samples would.
struct DecodedAudio {
    static constexpr int kSampleRate = 44100;
    /// Channels of the mixer's output.
    static constexpr int kChannels = 2;
    /// One step of a 16-bit sample in the -1..1 scale.
    static constexpr float kSampleStep = 1.f / 32768.f;

    std::vector<std::int16_t> samples;  ///< `channels` per frame, left first
    int channels = 2;                   ///< 1 or 2
    int sourceChannels = 0;             ///< channel count of the file before conversion
    int sourceSampleRate = 0;           ///< sample rate of the file before conversion

    [[nodiscard]] std::size_t frameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    [[nodiscard]] double durationSeconds() const {
        return static_cast<double>(frameCount()) / kSampleRate;
    }
    /// Sample of one side (0 left, 1 right) of a frame, -1..1; a mono sound's only channel for
    /// both sides.
    [[nodiscard]] float at(std::size_t frame, int side) const {
        const std::size_t channel = channels == 1 ? 0 : static_cast<std::size_t>(side);
        return static_cast<float>(samples[frame * static_cast<std::size_t>(channels) + channel]) *
               kSampleStep;
    }
    /// Appends one stereo frame given in -1..1 (clamped); for sounds made in code.
    void appendFrame(float left, float right);
    /// Bytes the samples take.
    [[nodiscard]] std::size_t byteSize() const { return samples.size() * sizeof(std::int16_t); }
};

/// Longest sound kept in memory; a longer file is cut here (about 100 MB of samples).
inline constexpr double kMaxDecodedSeconds = 600.0;

/// Decodes the whole file at a full (already resolved) path and converts it to 44.1 kHz 16-bit,
/// mono for a mono file and stereo otherwise. A missing, unreadable or undecodable file, or one
/// without any sound, gives nothing and one log line. Cost: the whole file is decoded at once on
/// the calling thread.
[[nodiscard]] std::optional<DecodedAudio> decodeAudioFile(const std::string& fullPath);

/// A sound file decoded a piece at a time as it plays (music), rather than whole: a track costs
/// a few kilobytes of samples instead of tens of megabytes, and starting it costs opening the
/// file and decoding its first packets.
class AudioStream {
public:
    /// Opens the file and decodes its first piece; nothing and one log line if it is missing,
    /// undecodable or silent. On the game thread.
    static std::unique_ptr<AudioStream> open(const std::string& fullPath);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    /// Writes up to `frames` frames of 44.1 kHz 16-bit interleaved stereo into `out` and returns
    /// how many; at the end of the file it starts again when `loop`, else it gives fewer. Logs
    /// nothing and may be called from the audio thread (one thread at a time).
    std::size_t read(std::int16_t* out, std::size_t frames, bool loop);
    /// True once the stream has given its last frame (never while looping a good file).
    [[nodiscard]] bool hasEnded() const;

private:
    AudioStream();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
