#pragma once
// The fuzzing entry point of the resource loaders: scene files, timelines, particle
// descriptions and sprite-frame sheets, all fed the same bytes.

#include <cstddef>
#include <cstdint>

namespace fuzzing {

/// Loads `data` as every kind of resource file and plays what loads for a few frames. Returns
/// 0; a fault shows as a crash or a sanitizer report.
int runResourceInput(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing
