#pragma once
// Pictures for tests: painted pixel by pixel or of one colour, in memory or as a PNG file.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "engine/base/types.h"
#include "engine/render/texture.h"

namespace testing_support {

/// A picture of `width` × `height` pixels coloured by `paint(x, y)`, (0, 0) being the top-left
/// pixel (straight alpha).
inline engine::Image paintedImage(int width, int height,
                                  const std::function<engine::Color4B(int x, int y)>& paint) {
    engine::Image image;
    image.width = width;
    image.height = height;
    if (width <= 0 || height <= 0) return image;
    image.rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = paint(x, y);
            image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return image;
}

/// A picture of `width` × `height` pixels, every one `color`.
inline engine::Image solidImage(int width, int height, engine::Color4B color) {
    return paintedImage(width, height, [color](int, int) { return color; });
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
