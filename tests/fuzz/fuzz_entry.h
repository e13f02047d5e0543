#pragma once
// The one function each fuzzing program defines: one input of outside bytes, fed to the loader
// the program is about, with the promises that loader makes checked on what it did.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzing {

/// Feeds `data` to the program's loader and checks its promises. Returns 0; a broken promise
/// aborts (see `require`), any other fault shows as a crash or a sanitizer report.
int runInput(const std::uint8_t* data, std::size_t size);

/// Stops the program with `what` when a promise does not hold, so the fuzzer keeps the input.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzzing: broken promise: %s\n", what);
    std::abort();
}

}  // namespace fuzzing
