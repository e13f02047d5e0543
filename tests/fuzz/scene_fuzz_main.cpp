// libFuzzer's hook around the resource-loader entry point.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/scene_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzing::runResourceInput(data, size);
}
