/*
 * Turns PNG files into pixels and back, and tracks what a texture holds between decoding, upload
 * and release. A file texture starts pending; deliver makes it ready, or failed if the size is
 * wrong, releasePixels drops its pixels, and requestPixelsAgain makes it pending again and calls a
 * hook. Each of these steps checks the state first and does nothing out of turn. An atlas picture
 * has no pixels of its own, so alpha, drawing and texture coordinates are resolved through its
 * page.
 */
#include "engine/render/texture.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"
#include "engine/storage/durable_file.h"

namespace engine {
namespace {

constexpr const char* kTag = "png";
constexpr png_uint_32 kMaxSide = kMaxPictureSide;
// 256 MiB, as much as the decoded pixels of an 8192 x 8192 picture at 4 bytes each.
constexpr std::uint64_t kMaxFileBytes = 256u << 20;

// Built on first use, so it does not depend on the order of static initialisation. It is empty
// until set, which is why callers test it before calling.
std::function<void(std::uint32_t)>& gpuReleaseHook() {
    static std::function<void(std::uint32_t)> hook;
    return hook;
}

/// Reads a whole file; false if it cannot be opened, read, or is beyond any picture we draw.
bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason) {
    // Opening at the end lets tellg give the size; seekg then goes back to the start for reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        reason = "cannot open";
        return false;
    }
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast, which would turn it into a
    // huge number.
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes) {
        reason = "file size out of range";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file skips the read and counts as success here; decode then refuses it for having
    // fewer than 8 bytes.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        reason = "cannot read";
        return false;
    }
    return true;
}

/// Decodes PNG bytes to RGBA 8888 (palette, grey, 16-bit and interlaced files included).
bool decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string& reason) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        reason = "not a PNG picture";
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        reason = png.message;
        png_image_free(&png);
        return false;
    }
    // So far libpng has read just the header, so an oversized picture is refused before its pixel
    // buffer is allocated. The limit also keeps the later casts to int in range.
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
        reason = "picture size " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                 " out of range";
        png_image_free(&png);
        return false;
    }
    // Without this libpng takes 16-bit files for linear light and brightens them on the way
    // down to 8 bits; our pictures are plain sRGB at any depth.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it: 4
    // bytes a pixel here. The row stride of 0 below means packed rows from the top, the layout
    // Image::valid expects.
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // finish_read frees the decoder on success and on failure.
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        reason = png.message;
        return false;
    }
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgba = std::move(pixels);
    return true;
}

// The image must be valid, as libpng reads width x height x 4 bytes from it; savePng checks that
// first.
bool encode(const Image& image, std::vector<std::uint8_t>& bytes, std::string& reason) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // One pass into a buffer of the worst-case size, rather than compressing twice to learn it.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    bytes.resize(static_cast<std::size_t>(size));
    // `size` goes in as the capacity of the buffer and comes back as the bytes written, to which
    // the buffer is then cut.
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
        reason = png.message;
        png_image_free(&png);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    return true;
}

}  // namespace

std::optional<Image> Image::decodePng(const std::string& fullPath, std::string& reason) {
    std::vector<std::uint8_t> bytes;
    Image image;
    if (!readFile(fullPath, bytes, reason) || !decode(bytes, image, reason)) return std::nullopt;
    return image;
}

std::optional<Image> Image::loadPng(const std::string& fullPath) {
    std::string reason;
    auto image = decodePng(fullPath, reason);
    if (!image) log(LogPriority::Warn, kTag, "cannot load " + fullPath + ": " + reason);
    return image;
}

std::optional<PixelSize> Image::readPngSize(const std::string& fullPath) {
    // The signature, then the header chunk, which a PNG must have first: its length (13), its
    // name, then width and height as big-endian 32-bit numbers.
    constexpr std::size_t kHeaderBytes = 24;
    std::uint8_t header[kHeaderBytes];
    std::ifstream in(fullPath, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(header), kHeaderBytes)) return std::nullopt;
    // The chunk name starts at byte 12, after 8 bytes of signature and 4 of length.
    if (png_sig_cmp(header, 0, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // The bytes 0, 0, 2, 128 give 2 x 256 + 128 = 640. Each is widened to unsigned before the
    // shift, since a byte promoted to int could overflow when shifted by 24.
    const auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
               (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]};
    };
    // Zero or huge sizes come back unchanged; comparing them with kMaxPictureSide is left to the
    // caller.
    return PixelSize{bigEndian(16), bigEndian(20)};
}

bool Image::savePng(const std::string& fullPath) const {
    // valid() comes first, so the casts to unsigned never see a negative size.
    if (!valid() || static_cast<png_uint_32>(width) > kMaxSide ||
        static_cast<png_uint_32>(height) > kMaxSide) {
        log(LogPriority::Error, kTag,
            "cannot save " + fullPath + ": the picture is empty or its size does not match");
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::string reason;
    // The whole PNG is encoded in memory first, so a failed encoding does not touch the file.
    if (!encode(*this, bytes, reason) || !writeFileDurably(fullPath, bytes, &reason)) {
        log(LogPriority::Error, kTag, "cannot save " + fullPath + ": " + reason);
        return false;
    }
    return true;
}

void Image::premultiply() {
    // Straight alpha in, premultiplied out: filtering then never bleeds the colour of
    // transparent pixels into the edges of a picture.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // Full alpha would leave the colours as they are. Any other alpha changes them, so a
        // second call on the same image would darken it again.
        if (a == 255) continue;
        // Adding 127 rounds to the nearest value: colour 100 at alpha 130 gives 13127 / 255 = 51,
        // where plain division would give 50.
        rgba[i + 0] = static_cast<std::uint8_t>((rgba[i + 0] * a + 127) / 255);
        rgba[i + 1] = static_cast<std::uint8_t>((rgba[i + 1] * a + 127) / 255);
        rgba[i + 2] = static_cast<std::uint8_t>((rgba[i + 2] * a + 127) / 255);
    }
}

Image Image::flippedVertically() const {
    if (!valid()) return *this;
    Image out = *this;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // With 3 rows, rows 0, 1, 2 are filled from 2, 1, 0. `out` has its own buffer, so source
        // and target do not overlap, as memcpy requires.
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * row,
                    rgba.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    }
    return out;
}

static std::function<void(const Texture&)>& decodeRequestHook() {
    static std::function<void(const Texture&)> hook;
    return hook;
}

Texture::Texture(std::string path, Image image) : path_(std::move(path)), image_(std::move(image)) {
    // An image of 0 x 0 without pixels is accepted silently as an empty picture; any other
    // mismatch is logged and replaced by one.
    if (!image_.valid() && !(image_.width == 0 && image_.height == 0 && image_.rgba.empty())) {
        // Sizes that disagree with the pixels would send every reader out of bounds.
        log(LogPriority::Error, "texture",
            "picture " + path_ + " has pixels that do not match its size; it shows nothing");
        image_ = Image{};
    }
    width_ = image_.width;
    height_ = image_.height;
}

Texture::Texture(std::string path, int width, int height, AtlasPlacement placement)
    : path_(std::move(path)), placement_(std::move(placement)) {
    const AtlasPlacement& p = placement_;
    // The page is tested first because the last two conditions dereference it. On a page 256 wide,
    // a picture at x = 200 fits with a width of 56 but not 57.
    const bool fits =
        p.page && width > 0 && height > 0 && p.origin.x >= 0 && p.origin.y >= 0 &&
        p.origin.x + static_cast<float>(width) <= static_cast<float>(p.page->getWidth()) &&
        p.origin.y + static_cast<float>(height) <= static_cast<float>(p.page->getHeight());
    if (!fits) {
        log(LogPriority::Error, "texture",
            "picture " + path_ + " does not lie inside its atlas page; it shows nothing");
        // Without placement the size stays 0 x 0, so alphaAt answers 0 and uvRect an empty
        // rectangle.
        placement_ = {};
        return;
    }
    width_ = width;
    height_ = height;
    // With an empty fullPath_ this state is final: requestPixelsAgain refuses it, and deliver,
    // fail and releasePixels ignore it.
    state_ = Pixels::released;  // its pixels are the page's
}

// The size is fixed here and later checked against the decoded pixels. The constructor does not
// call the decode request hook.
Texture::Texture(std::string path, std::string fullPath, PixelSize size)
    : path_(std::move(path)),
      fullPath_(std::move(fullPath)),
      width_(static_cast<int>(size.width)),
      height_(static_cast<int>(size.height)),
      state_(Pixels::pending) {}

Texture::~Texture() {
    // Handle 0 means there is nothing to free. The last owner may let go on any thread, so the
    // hook must cope with being called there.
    if (gpuHandle != 0 && gpuReleaseHook()) gpuReleaseHook()(gpuHandle);
}

void Texture::deliver(Image image, bool premultiplied) const {
    if (state_ != Pixels::pending) return;
    // The size has been given out since construction and texture coordinates are computed from it,
    // so different pixels are refused rather than adopted.
    if (image.width != width_ || image.height != height_ || !image.valid()) {
        fail("decoded as " + std::to_string(image.width) + " x " + std::to_string(image.height) +
             ", not the " + std::to_string(width_) + " x " + std::to_string(height_) +
             " of its header");
        return;
    }
    image_ = std::move(image);
    premultiplied_ = premultiplied;
    state_ = Pixels::ready;
}

void Texture::fail(const std::string& reason) const {
    if (state_ != Pixels::pending) return;
    log(LogPriority::Warn, kTag, "cannot load " + fullPath_ + ": " + reason + "; it shows nothing");
    state_ = Pixels::failed;
}

void Texture::releasePixels() const {
    if (state_ != Pixels::ready) return;
    // Set before the path check, so a picture made in memory also counts as uploaded while it
    // keeps its pixels.
    state_ = Pixels::released;
    if (fullPath_.empty()) return;  // pixels made in memory cannot be had again
    image_ = Image{};
}

bool Texture::requestPixelsAgain() const {
    if (state_ != Pixels::released || fullPath_.empty()) return false;
    // The state changes before the hook runs, because deliver ignores a texture that is not
    // pending and the hook might deliver at once.
    state_ = Pixels::pending;
    if (decodeRequestHook()) decodeRequestHook()(*this);
    return true;
}

std::uint8_t Texture::alphaAt(int x, int y) const {
    if (placement_.page) {
        // Checked against the picture's own size, since a point just outside it could still hit a
        // neighbour on the page. With origin (64, 32), pixel (3, 5) is read at (67, 37) of the
        // page.
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        return placement_.page->alphaAt(x + static_cast<int>(placement_.origin.x),
                                        y + static_cast<int>(placement_.origin.y));
    }
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::size_t at = static_cast<std::size_t>(y) * width_ + x;
    // In a picture 10 wide, pixel (3, 2) has index 23 and its alpha is byte 95. Premultiplying
    // leaves alpha unchanged, so either form of the pixels serves.
    if (image_.valid()) return image_.rgba[at * 4 + 3];
    // This works while the texture is pending too, and does not change its state. If the file
    // fails to decode or its size differs, the mask stays empty and the answer is 0.
    if (alphaMask_.empty() && !fullPath_.empty()) {
        if (auto decoded = Image::loadPng(fullPath_);
            decoded && decoded->width == width_ && decoded->height == height_) {
            alphaMask_.resize(static_cast<std::size_t>(width_) * height_);
            for (std::size_t i = 0; i < alphaMask_.size(); ++i)
                alphaMask_[i] = decoded->rgba[i * 4 + 3];
        }
    }
    return at < alphaMask_.size() ? alphaMask_[at] : 0;
}

// The result refers to the argument itself or to the page held inside the picture, so it must not
// outlive them; copy the pointer to keep it. A null picture comes back as null.
const std::shared_ptr<const Texture>& drawnTexture(const std::shared_ptr<const Texture>& picture) {
    if (picture) {
        if (const AtlasPlacement* placed = picture->atlasPlacement()) return placed->page;
    }
    return picture;
}

Rect uvRect(const Texture& picture, const Rect& pixels) {
    Rect inDrawn = pixels;
    const Texture* drawn = &picture;
    if (const AtlasPlacement* placed = picture.atlasPlacement()) {
        // On a page of 256 x 128, a 32 x 16 rectangle at the corner of a picture placed at (64,
        // 32) gives origin (0.25, 0.25) and size (0.125, 0.125).
        inDrawn.origin = inDrawn.origin + placed->origin;
        drawn = placed->page.get();
    }
    const float w = static_cast<float>(drawn->getWidth());
    const float h = static_cast<float>(drawn->getHeight());
    // An empty texture gives an empty rectangle instead of a division by zero.
    if (w <= 0 || h <= 0) return {};
    return {inDrawn.minX() / w, inDrawn.minY() / h, inDrawn.size.width / w,
            inDrawn.size.height / h};
}

Rect wholeUv(const Texture& picture) {
    // A picture of its own gives (0, 0, 1, 1); one on a page gives its share of the page.
    return uvRect(picture, {0, 0, static_cast<float>(picture.getWidth()),
                            static_cast<float>(picture.getHeight())});
}

// Replaces the previous hook, and an empty function turns it off. The assignment is not
// synchronised with the destructor, so no other thread may be destroying textures meanwhile.
void Texture::setGpuReleaseHook(std::function<void(std::uint32_t)> hook) {
    gpuReleaseHook() = std::move(hook);
}

void Texture::setDecodeRequestHook(std::function<void(const Texture&)> hook) {
    decodeRequestHook() = std::move(hook);
}

}  // namespace engine
