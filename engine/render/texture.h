#pragma once
// Texture: a picture in memory (RGBA, 8 bits per channel), shared by the sprites that show it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/types.h"

namespace engine {

class Texture;

/// A picture's size in pixels.
struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// Pixels in rows from the top, RGBA 8888, straight alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] bool valid() const {
        return width > 0 && height > 0 &&
               rgba.size() == static_cast<std::size_t>(width) * height * 4;
    }
    /// Decodes a PNG file; nothing (and one log line) if the file is missing or malformed.
    static std::optional<Image> loadPng(const std::string& fullPath);
    /// The size a PNG file's header declares, from its first 24 bytes, without decoding
    /// anything: how to refuse a huge picture before it costs its memory. Nothing if the file
    /// cannot be read or does not begin like a PNG; the header is not otherwise checked, so a
    /// file that passes may still fail to decode.
    static std::optional<PixelSize> readPngSize(const std::string& fullPath);
    /// Writes an RGBA PNG atomically (temporary file, then rename); false and one log line on
    /// failure, leaving any earlier file of that name untouched.
    [[nodiscard]] bool savePng(const std::string& fullPath) const;
    /// The same picture upside down.
    [[nodiscard]] Image flippedVertically() const;
};

/// Where a picture packed into an atlas page lies in it: its pixels are those of the page from
/// `origin` on (page pixels from the top-left), at the picture's own size.
struct AtlasPlacement {
    std::shared_ptr<const Texture> page;
    Vec2 origin;
};

/// A texture keeps its pixels so that it can be drawn by any renderer and hit-tested by alpha.
/// The renderer attaches its own GPU object through `gpuHandle` and is told when it dies.
/// A picture packed into an atlas holds no pixels of its own: it is a rectangle of its page,
/// which it keeps alive, and the renderer draws the page.
class Texture {
public:
    Texture(std::string path, Image image);
    /// A picture of `width` x `height` pixels that is a rectangle of an atlas page.
    Texture(std::string path, int width, int height, AtlasPlacement placement);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int getWidth() const { return placement_.page ? width_ : image_.width; }
    [[nodiscard]] int getHeight() const { return placement_.page ? height_ : image_.height; }
    [[nodiscard]] const std::string& getPath() const { return path_; }
    /// The pixels of a picture of its own; empty for a picture of an atlas page.
    [[nodiscard]] const Image& getImage() const { return image_; }
    /// Alpha (0..255) of the pixel at (x, y) counted from the top-left; 0 outside.
    [[nodiscard]] std::uint8_t alphaAt(int x, int y) const;
    /// The page the picture lies in, or nothing for a picture of its own.
    [[nodiscard]] const AtlasPlacement* atlasPlacement() const {
        return placement_.page ? &placement_ : nullptr;
    }

    /// Renderer-owned slot (a GL texture name); 0 means not uploaded yet.
    mutable std::uint32_t gpuHandle = 0;
    /// Called with the GPU handle of every texture destroyed while uploaded.
    static void setGpuReleaseHook(std::function<void(std::uint32_t)> hook);

private:
    std::string path_;
    Image image_;
    int width_ = 0, height_ = 0;  // of a picture of an atlas page
    AtlasPlacement placement_;
};

/// The texture a renderer binds to draw `picture`: its atlas page, or the picture itself.
[[nodiscard]] const std::shared_ptr<const Texture>& drawnTexture(
    const std::shared_ptr<const Texture>& picture);

/// The texture coordinates (0..1 from the top-left of the drawn texture) of a rectangle of
/// `picture` given in the picture's own pixels from its top-left: inside the page for a picture
/// of an atlas page.
[[nodiscard]] Rect uvRect(const Texture& picture, const Rect& pixels);
/// The texture coordinates of the whole of `picture`.
[[nodiscard]] Rect wholeUv(const Texture& picture);

}  // namespace engine
