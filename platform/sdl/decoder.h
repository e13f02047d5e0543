#pragma once
// Decoding of whole sound files (mp3, wav, m4a and whatever else FFmpeg reads) into the
// mixer's one sample format.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Sound in the mixer's format: interleaved stereo float samples at 44.1 kHz, -1..1.
struct DecodedAudio {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    std::vector<float> samples;  ///< left, right, left, right, ...
    int sourceChannels = 0;      ///< channel count of the file before conversion
    int sourceSampleRate = 0;    ///< sample rate of the file before conversion

    [[nodiscard]] std::size_t frameCount() const { return samples.size() / kChannels; }
    [[nodiscard]] double durationSeconds() const {
        return static_cast<double>(frameCount()) / kSampleRate;
    }
};

/// Longest sound kept in memory; a longer file is cut here (about 200 MB of samples).
inline constexpr double kMaxDecodedSeconds = 600.0;

/// Decodes the whole file at a full (already resolved) path and converts it to 44.1 kHz stereo
/// float. A missing, unreadable or undecodable file, or one without any sound, gives nothing and
/// one log line. Cost: the whole file is decoded at once on the calling thread.
[[nodiscard]] std::optional<DecodedAudio> decodeAudioFile(const std::string& fullPath);

}  // namespace engine
