#include "engine/render/texture.h"

#include <png.h>

#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/base/log.h"

namespace engine {
namespace {

std::function<void(std::uint32_t)>& gpuReleaseHook() {
    static std::function<void(std::uint32_t)> hook;
    return hook;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void pngWarning(png_structp, png_const_charp) {}
void pngError(png_structp png, png_const_charp message) {
    log(LogPriority::Warn, "png", message ? message : "PNG error");
    std::longjmp(png_jmpbuf(png), 1);
}

/// Decodes with every libpng call behind the error jump; `image` is filled only on success.
bool decode(std::FILE* file, Image& image) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Declared before setjmp and only touched through volatile-safe paths after it.
    std::vector<std::uint8_t>* pixels = new std::vector<std::uint8_t>();
    std::vector<png_bytep>* rows = new std::vector<png_bytep>();
    bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (width == 0 || height == 0 || width > 16384 || height > 16384) {
            log(LogPriority::Warn, "png", "picture size out of range");
        } else {
            png_set_expand(png);
            png_set_strip_16(png);
            png_set_gray_to_rgb(png);
            png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
            png_set_interlace_handling(png);
            png_read_update_info(png, info);
            if (png_get_rowbytes(png, info) == static_cast<std::size_t>(width) * 4) {
                pixels->resize(static_cast<std::size_t>(width) * height * 4);
                rows->resize(height);
                for (png_uint_32 y = 0; y < height; ++y)
                    (*rows)[y] = pixels->data() + static_cast<std::size_t>(y) * width * 4;
                png_read_image(png, rows->data());
                png_read_end(png, nullptr);
                image.width = static_cast<int>(width);
                image.height = static_cast<int>(height);
                image.rgba = std::move(*pixels);
                ok = true;
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    delete pixels;
    delete rows;
    return ok;
}

bool encode(std::FILE* file, const Image& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep>* rows = new std::vector<png_bytep>(static_cast<std::size_t>(image.height));
    bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                     static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 3);
        png_write_info(png, info);
        for (int y = 0; y < image.height; ++y) {
            (*rows)[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
                image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4);
        }
        png_write_image(png, rows->data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    delete rows;
    return ok;
}

}  // namespace

std::optional<Image> Image::loadPng(const std::string& fullPath) {
    File file(std::fopen(fullPath.c_str(), "rb"));
    if (!file) {
        log(LogPriority::Warn, "png", "cannot open " + fullPath);
        return std::nullopt;
    }
    unsigned char signature[8] = {};
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        log(LogPriority::Warn, "png", fullPath + " is not a PNG picture");
        return std::nullopt;
    }
    std::rewind(file.get());
    Image image;
    if (!decode(file.get(), image)) {
        log(LogPriority::Warn, "png", fullPath + " is damaged");
        return std::nullopt;
    }
    return image;
}

bool Image::savePng(const std::string& fullPath) const {
    if (!valid()) {
        log(LogPriority::Error, "png", "no picture to save as " + fullPath);
        return false;
    }
    static std::atomic<unsigned> counter{0};
    const std::string temporary = fullPath + ".tmp-" + std::to_string(counter++);
    bool ok = false;
    {
        File file(std::fopen(temporary.c_str(), "wb"));
        if (file) ok = encode(file.get(), *this) && std::fflush(file.get()) == 0;
        if (file && std::fclose(file.release()) != 0) ok = false;
    }
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temporary, fullPath, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temporary, ec);
        log(LogPriority::Error, "png", "could not save " + fullPath);
    }
    return ok;
}

Image Image::flippedVertically() const {
    Image out = *this;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * row,
                    rgba.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    }
    return out;
}

Texture::Texture(std::string path, Image image) : path_(std::move(path)), image_(std::move(image)) {}

Texture::~Texture() {
    if (gpuHandle != 0 && gpuReleaseHook()) gpuReleaseHook()(gpuHandle);
}

std::uint8_t Texture::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return 0;
    return image_.rgba[(static_cast<std::size_t>(y) * image_.width + x) * 4 + 3];
}

void Texture::setGpuReleaseHook(std::function<void(std::uint32_t)> hook) {
    gpuReleaseHook() = std::move(hook);
}

}  // namespace engine
