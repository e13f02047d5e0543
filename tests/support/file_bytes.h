#pragma once
// Whole files as bytes, for tests that prepare a file or read back what the code wrote.

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testing_support {

/// Writes `bytes` to the file at `path`, replacing it; throws std::runtime_error when the file
/// cannot be written, so that a test never runs on a file it did not get.
inline void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("could not write the file " + path);
}

/// The whole content of the file at `path`; empty when it is missing or cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
