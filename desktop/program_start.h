#pragma once
// What the two desktop programs share at start: the command line and the game's launch. The
// headless runner (`cakeparade`) and the window (`cakeparade-window`, which `cakeparade` starts
// in its place when not asked for --headless) read the same options.

#include <optional>
#include <string>

#include "engine/base/types.h"

inline constexpr engine::Size kWindowSize{1920, 1080};

struct Options {
    bool headless = false;
    bool render = true;
    bool drawFrames = true;  // off with --shots-only
    bool liveLoading = false;
    bool help = false;
    std::optional<unsigned> seed;
    std::string res, writable, script = "-";
};

/// The options of the command line; nothing (and a line on standard error) when one is wrong.
std::optional<Options> parseOptions(int argc, char** argv);

/// What both programs do first: big buffers go back to the system, the command line is read, and
/// --help is answered. The options to run with; nothing, with the exit status in `status`, when
/// there is nothing to run (2 for a wrong command line, 0 after the help).
std::optional<Options> startProgram(int argc, char** argv, int& status);

/// The application object as the host would start it: the hook, the context, the launch.
void launch(const Options& o);

/// Big buffers (a decoded picture, a file read whole) go straight back to the system when
/// freed. glibc otherwise raises its threshold after the first such free and serves later ones
/// from the heap, which a scene change then leaves fragmented and resident: tens of megabytes.
void returnBigBuffersToTheSystem();
