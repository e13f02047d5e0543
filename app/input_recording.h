#pragma once
// What the host gives the game — touches with their fingers, the back key, trips to the
// background and back, the compression notice — recorded frame by frame from the launch and
// written as a headless-runner script that plays the session again: a bug report that replays.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/types.h"
#include "engine/input/touch.h"

/// One recording per run of the game, started at the launch. Each event is filed under the
/// frame that handles it: the director's frame count when the host hands it over, since the
/// next frame dispatches it, as the runner's `down` and `back` are dispatched at its next frame.
class InputRecording {
public:
    /// Starts from the launch: the seed both generators were given (none: their own start),
    /// and the store as it is at this moment, before the first frame.
    void start(std::optional<unsigned> seed);

    void touch(engine::TouchPhase phase, int id, engine::Vec2 designPoint);
    void backKey() { add("back"); }
    void background() { add("background"); }
    void foreground() { add("foreground"); }
    void compression() { add("compress"); }

    /// The session so far as a runner script: the store it began with, then every event after
    /// the frames before it, ending at the frame that has just run.
    [[nodiscard]] std::string script() const;

    /// Writes the script as "replay.script" and the frame just drawn as "replay.png" into the
    /// writable folder, beside the store. False, with one log line, if either cannot be written.
    bool save() const;

    static constexpr const char* kScriptName = "replay.script";
    static constexpr const char* kPictureName = "replay.png";

private:
    void add(std::string line);

    std::optional<unsigned> seed_;
    std::vector<std::string> storeLines_;
    std::vector<std::pair<std::uint64_t, std::string>> events_;  // frame, runner line
};
