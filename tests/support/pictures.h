#pragma once
// Plain pictures for tests: a picture of one colour in memory, or written as a PNG file.

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/types.h"
#include "engine/render/texture.h"

namespace testing_support {

/// A picture of `width` × `height` pixels, every one `color` (straight alpha).
inline engine::Image solidImage(int width, int height, engine::Color4B color) {
    engine::Image image;
    image.width = width;
    image.height = height;
    const std::size_t pixels =
        width > 0 && height > 0 ? static_cast<std::size_t>(width) * height : 0;
    image.rgba.reserve(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i)
        image.rgba.insert(image.rgba.end(), {color.r, color.g, color.b, color.a});
    return image;
}

/// Writes a picture of one colour as the PNG file `path`, creating its folders on the way; false
/// when it cannot be written (the engine logs why).
[[nodiscard]] inline bool writeSolidPicture(const std::string& path, int width, int height,
                                            engine::Color4B color) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return solidImage(width, height, color).savePng(path);
}

}  // namespace testing_support
