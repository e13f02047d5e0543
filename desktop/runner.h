#pragma once
// The headless runner: plays the game from a script of commands, one per line.

#include <functional>
#include <istream>
#include <ostream>
#include <string>

namespace engine {
class RecordingAudio;
}

/// What the runner needs from the program around it.
struct RunnerHost {
    /// Advances one frame (the director's frame loop step).
    std::function<void()> frame;
    /// Writes a PNG of the current frame; false if it could not.
    std::function<bool(const std::string& file)> shot;
    /// The audio engine whose calls `sounds` reports (may be null).
    engine::RecordingAudio* audio = nullptr;
};

/// Reads commands from `in` until `quit` or the end of input, printing one JSON object per line
/// to `out` (flushed after each command) and problems to `err`. Returns the exit status: 0, or
/// 2 for an unknown command or a malformed line (named with its line number).
int runScript(std::istream& in, std::ostream& out, std::ostream& err, const RunnerHost& host);

/// The command table printed by --help.
const char* runnerHelp();
