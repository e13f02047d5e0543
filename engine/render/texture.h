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

/// The widest and tallest picture read: far beyond any of the game's, small enough that a
/// damaged header cannot make us allocate gigabytes.
inline constexpr std::uint32_t kMaxPictureSide = 8192;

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
    /// The same without a log line, for a worker thread: the reason goes to `reason`.
    static std::optional<Image> decodePng(const std::string& fullPath, std::string& reason);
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
    /// Multiplies each colour by its alpha, in place.
    void premultiply();
};

/// Where a picture packed into an atlas page lies in it: its pixels are those of the page from
/// `origin` on (page pixels from the top-left), at the picture's own size.
struct AtlasPlacement {
    std::shared_ptr<const Texture> page;
    Vec2 origin;
};

/// A texture is a picture the renderer draws. Its size is known from the start; its pixels
/// arrive either at once (a picture made in memory) or later from the picture loader (a file,
/// whose header gave the size). The renderer uploads them to the GPU and then calls
/// `releasePixels`: a picture from a file keeps no pixels afterwards (it can be decoded again
/// should another GL context need them), one made in memory keeps its own, which cannot be read
/// again from anywhere. A picture packed into an atlas holds no pixels at all: it is a
/// rectangle of its page, which it keeps alive, and the renderer draws the page. Everything but
/// the destructor is for the game thread.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// Where the pixels stand.
    enum class Pixels {
        pending,   ///< a file picture whose decoding has not been delivered yet
        ready,     ///< pixels held, waiting for the renderer
        released,  ///< uploaded; a file picture holds no pixels now
        failed,    ///< the file could not be decoded: the picture draws nothing
    };

    /// A picture made in memory (straight alpha): ready at once.
    Texture(std::string path, Image image);
    /// A picture of the file at `fullPath`, of the size its header declares; its pixels come
    /// through `deliver` (or never, when nothing draws).
    Texture(std::string path, std::string fullPath, PixelSize size);
    /// A picture of `width` x `height` pixels that is a rectangle of an atlas page.
    Texture(std::string path, int width, int height, AtlasPlacement placement);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int getWidth() const { return width_; }
    [[nodiscard]] int getHeight() const { return height_; }
    [[nodiscard]] const std::string& getPath() const { return path_; }
    /// The file the pixels come from; empty for a picture made in memory.
    [[nodiscard]] const std::string& getFullPath() const { return fullPath_; }
    [[nodiscard]] Pixels pixelState() const { return state_; }
    /// The pixels held now (rows from the top); an empty image while pending, once a file
    /// picture is uploaded, or when decoding failed.
    [[nodiscard]] const Image& getImage() const { return image_; }
    /// Whether the held pixels are premultiplied by their alpha (the loader does that off the
    /// game thread, so that the upload is a plain copy).
    [[nodiscard]] bool isPremultiplied() const { return premultiplied_; }
    /// Alpha (0..255) of the pixel at (x, y) counted from the top-left; 0 outside. The first
    /// ask of a picture whose pixels are not held builds a mask of 1 byte a pixel (decoding
    /// the file on the calling thread), kept for later asks: only pictures that are hit-tested
    /// by their alpha pay for it.
    [[nodiscard]] std::uint8_t alphaAt(int x, int y) const;
    /// The page the picture lies in, or nothing for a picture of its own.
    [[nodiscard]] const AtlasPlacement* atlasPlacement() const {
        return placement_.page ? &placement_ : nullptr;
    }

    /// The loader hands over decoded pixels (premultiplied or not); ignored unless pending, and
    /// if their size differs from the header's the picture fails (one log line).
    void deliver(Image image, bool premultiplied) const;
    /// The loader could not decode the file; logs one line, and the picture draws nothing.
    void fail(const std::string& reason) const;
    /// The renderer has uploaded the pixels: a file picture drops them.
    void releasePixels() const;
    /// A released file picture goes back to pending, for a renderer that needs its pixels
    /// again; false if it cannot (made in memory, or not released).
    bool requestPixelsAgain() const;

    /// Renderer-owned slot (a GL texture name); 0 means not uploaded yet.
    mutable std::uint32_t gpuHandle = 0;
    /// Called with the GPU handle of every texture destroyed while uploaded.
    static void setGpuReleaseHook(std::function<void(std::uint32_t)> hook);
    /// Called when a texture wants its pixels decoded (set by the picture loader).
    static void setDecodeRequestHook(std::function<void(const Texture&)> hook);

private:
    std::string path_;
    std::string fullPath_;
    int width_ = 0;
    int height_ = 0;
    mutable Image image_;
    mutable std::vector<std::uint8_t> alphaMask_;
    mutable Pixels state_ = Pixels::ready;
    mutable bool premultiplied_ = false;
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
