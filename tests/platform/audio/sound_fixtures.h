#pragma once
// Helpers of the audio tests: sound files made by the command-line tools.

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace engine::soundtest {

/// What a made sound should decode to: a 440 Hz sine at half of full scale.
struct Tone {
    std::string extension;  ///< "wav", "mp3" or "m4a"
    double seconds = 1.0;
    int channels = 2;
    int sampleRate = 44100;
};
inline constexpr float kToneAmplitude = 0.5f;

/// Names of the programs that make a tone of this format, for skip messages.
[[nodiscard]] std::string toolsFor(const std::string& extension);
/// True when every program needed for the format is installed.
[[nodiscard]] bool canMake(const std::string& extension);
/// Makes the tone file inside the folder (sox for wav, sox and lame for mp3, sox and ffmpeg for
/// m4a); the full path, or nothing when a program failed.
[[nodiscard]] std::optional<std::string> makeTone(const testing_support::TempFolder& folder,
                                                  const std::string& name, const Tone& tone);

}  // namespace engine::soundtest
