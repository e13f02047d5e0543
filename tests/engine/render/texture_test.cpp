/*
 * Checks how pictures move between PNG files and memory, and how a Texture treats the pixels it is
 * given. The PNG tests write a file into a temporary folder, through savePng(), through libpng
 * directly or as hand-damaged bytes, then read it back and compare sizes, pixels and log lines.
 * writeRaw() exists beside savePng() because the loader must also accept colour types and depths
 * that the RGBA-only Image cannot express. The Texture tests work on images in memory and need no
 * file.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "tests/engine/node/picture_test_support.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/log_capture.h"
#include "tests/support/pictures.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using testing::patternImage;
using testing_support::LogCapture;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

/// Raw PNG content as another program would write it: any colour type and depth.
struct RawPng {
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::uint8_t> rows;  // packed rows as libpng expects them
    // Used by the palette colour type, where a byte in `rows` is an index into this list.
    std::vector<png_color> palette;
    // One alpha per palette entry, in palette order. It may be shorter than the palette; entries
    // past its end are opaque.
    std::vector<png_byte> transparency;
};

// libpng does not allow an error handler to return, so this jumps back to the setjmp() in
// writeRaw(), which then cleans up and reports false.
void pngFailed(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }

/// Writes `raw` with libpng's full interface; false if libpng refuses.
bool writeRaw(const std::string& path, const RawPng& raw) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, nullptr);
    png_infop info = png_create_info_struct(png);
    // Bytes in one packed row, taken from the data itself: 16 bytes over 2 rows give 8. The height
    // must not be 0, and the rows must all be equally long.
    const std::size_t stride = raw.rows.size() / static_cast<std::size_t>(raw.height);
    std::vector<png_bytep> rows(static_cast<std::size_t>(raw.height));
    // libpng takes pointers to non-const rows even for writing, hence the cast. The vector is
    // filled before setjmp(), so a jump back skips no destructor.
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(raw.rows.data() + y * stride);
    // Set to true only after the last libpng call that can fail. A local changed between setjmp()
    // and a later longjmp() has no reliable value, so it must not be changed earlier.
    bool ok = false;
    // The direct call returns 0 and enters the block. After a failure control comes back here with
    // 1 and falls through to the cleanup.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(raw.width),
                     static_cast<png_uint_32>(raw.height), raw.bitDepth, raw.colorType,
                     raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Palette and transparency have to be set before png_write_info(), which writes the chunks
        // that stand ahead of the pixels.
        if (!raw.palette.empty())
            png_set_PLTE(png, info, raw.palette.data(), static_cast<int>(raw.palette.size()));
        if (!raw.transparency.empty())
            png_set_tRNS(png, info, raw.transparency.data(),
                         static_cast<int>(raw.transparency.size()), nullptr);
        png_write_info(png, info);
        // Takes the whole picture at once, so libpng can make the seven Adam7 passes itself when
        // interlacing is on.
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    // Reached on success and on failure alike, so neither path leaks the libpng structures or
    // leaves the file open.
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return ok;
}

/// Every PNG kind a picture tool may produce loads as the same RGBA 8888 pixels.
TEST(Png, LoadsEveryColourTypeAsRgba8888) {
    struct Case {
        const char* what;
        RawPng raw;
        std::vector<std::uint8_t> rgba;
    };
    RawPng rgba8{2,  2,     PNG_COLOR_TYPE_RGBA,
                 8,  false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                 {}, {}};
    // Only the order of the pixels in the file differs, so the expected result is the same as for
    // the plain picture.
    RawPng interlaced = rgba8;
    interlaced.interlaced = true;
    // Each row gives the packed input and the RGBA expected from it. In the 1-bit case the top
    // bits 1, 0, 1 of the byte mean white, black, white, and the other five bits are padding. In
    // the palette case index 2 is blue and opaque, as the transparency list stops after two
    // entries; index 0 is red with alpha 255 and index 1 green with alpha 128. Colour types
    // without transparency get alpha 255.
    const Case cases[] = {
        {"rgba 8", rgba8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"rgba 8 interlaced", interlaced, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"rgb 8",
         {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {10, 20, 30, 40, 50, 60}, {}, {}},
         {10, 20, 30, 255, 40, 50, 60, 255}},
        {"grey 8",
         {3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0, 128, 255}, {}, {}},
         {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255}},
        {"grey 1 bit",
         {3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0b10100000}, {}, {}},
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"grey and alpha 8",
         {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {60, 0, 200, 99}, {}, {}},
         {60, 60, 60, 0, 200, 200, 200, 99}},
        {"palette with transparency",
         {3,
          1,
          PNG_COLOR_TYPE_PALETTE,
          8,
          false,
          {2, 0, 1},
          {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
          {255, 128}},
         {0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0, 128}},
        // 16-bit samples of the form v * 257 come down to exactly v.
        {"rgba 16",
         {1,
          1,
          PNG_COLOR_TYPE_RGBA,
          16,
          false,
          {0x10, 0x10, 0x80, 0x80, 0xC8, 0xC8, 0xFF, 0xFF},
          {},
          {}},
         {0x10, 0x80, 0xC8, 0xFF}},
        {"grey 16",
         {2, 1, PNG_COLOR_TYPE_GRAY, 16, false, {0x40, 0x40, 0xFF, 0xFF}, {}, {}},
         {0x40, 0x40, 0x40, 255, 255, 255, 255, 255}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file("kind.png");
        ASSERT_TRUE(writeRaw(path, c.raw));
        const auto image = Image::loadPng(path);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, c.raw.width);
        EXPECT_EQ(image->height, c.raw.height);
        EXPECT_EQ(image->rgba, c.rgba);
    }
}

TEST(Png, SavedPictureLoadsBackWithTheSamePixels) {
    TempFolder folder;
    // From a single pixel over odd sizes to a full screen of 1920 * 1080 * 4 = 8294400 bytes.
    const struct { int width, height; } sizes[] = {{1, 1}, {7, 3}, {64, 33}, {1920, 1080}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        const Image original = patternImage(s.width, s.height);
        const std::string path = folder.file("round.png");
        ASSERT_TRUE(original.savePng(path));
        const auto loaded = Image::loadPng(path);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->width, s.width);
        EXPECT_EQ(loaded->height, s.height);
        EXPECT_TRUE(loaded->rgba == original.rgba) << "pixels differ after a round trip";
    }
}

TEST(Png, DamagedFilesLoadAsNothingWithOneLogLine) {
    TempFolder folder;
    const std::string good = folder.file("good.png");
    ASSERT_TRUE(patternImage(40, 30).savePng(good));
    const std::string bytes = readFile(good);
    // The cuts and patches below use fixed offsets up to byte 32 and size - 20, which need a file
    // longer than that.
    ASSERT_GT(bytes.size(), 100u);

    // XOR with a non-zero value is certain to change the byte, and the chunk's CRC-32 no longer
    // matches its data.
    std::string badChecksum = bytes;
    badChecksum[bytes.size() / 2] = static_cast<char>(badChecksum[bytes.size() / 2] ^ 0x5A);
    // A well-formed header (checksum included) that claims 100000 pixels across.
    std::string hugeHeader = bytes;
    // Big-endian 0x000186A0 = 100000. The width stands at byte 16, after 8 bytes of signature, 4
    // of chunk length and 4 of chunk type.
    const unsigned char width[4] = {0x00, 0x01, 0x86, 0xA0};
    for (int i = 0; i < 4; ++i) hugeHeader[16 + i] = static_cast<char>(width[i]);
    // The checksum covers the chunk type and its 13 data bytes, 17 bytes from offset 12, but not
    // the length before them. It is stored big-endian at 12 + 17 = 29. With it put right, only the
    // size itself is left to object to.
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(hugeHeader.data() + 12), 17);
    for (int i = 0; i < 4; ++i)
        hugeHeader[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xff);
    // The cuts fall after the 8 signature bytes, inside the header at 20, halfway, and 20 bytes
    // before the end. That last one takes the 12-byte end chunk and 8 bytes in front of it, so
    // nearly all the pixel data is still there.
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"garbage", "this is not a picture at all, only some words"},
        {"signature only", bytes.substr(0, 8)},
        {"truncated header", bytes.substr(0, 20)},
        {"truncated pixels", bytes.substr(0, bytes.size() / 2)},
        {"last pixel bytes cut", bytes.substr(0, bytes.size() - 20)},
        {"flipped byte in the pixels", badChecksum},
        {"absurd size in the header", hugeHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file("bad.png");
        writeFile(path, c.content);
        LogCapture logs;
        EXPECT_FALSE(Image::loadPng(path).has_value());
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_TRUE(logs.contains(path)) << logs.joined();
    }
}

TEST(Png, TheHeaderTellsTheSizeWithoutDecoding) {
    TempFolder folder;
    const std::string good = folder.file("good.png");
    ASSERT_TRUE(patternImage(40, 30).savePng(good));
    const std::string bytes = readFile(good);
    // A header that claims 8000 × 8000 followed by nothing: the size is read, nothing decoded.
    std::string huge = bytes.substr(0, 24);
    // Big-endian 0x00001F40 = 8000, written to the width at byte 16 and the height at byte 20.
    // Those fields end at byte 24, so 24 bytes are just enough and the 23-byte case below must
    // fail.
    const unsigned char side[4] = {0x00, 0x00, 0x1F, 0x40};
    for (int i = 0; i < 4; ++i) huge[16 + i] = huge[20 + i] = static_cast<char>(side[i]);
    std::string notAHeader = bytes;
    notAHeader[12] = 'X';  // the first chunk is not the header chunk
    const struct {
        const char* what;
        std::string content;
        std::optional<PixelSize> size;
    } cases[] = {
        {"a whole picture", bytes, PixelSize{40, 30}},
        {"a header alone", huge, PixelSize{8000, 8000}},
        {"cut inside the header", bytes.substr(0, 23), std::nullopt},
        {"not a PNG", "this is not a picture at all, only some words", std::nullopt},
        {"first chunk not the header", notAHeader, std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file("picture.png");
        writeFile(path, c.content);
        LogCapture logs;
        const std::optional<PixelSize> size = Image::readPngSize(path);
        // Stops the test on a mismatch, so c.size holds a value whenever it is read below.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, c.size->width);
            EXPECT_EQ(size->height, c.size->height);
        }
        EXPECT_TRUE(logs.empty()) << "the caller decides what to say";
    }
    EXPECT_FALSE(Image::readPngSize(folder.file("absent.png")).has_value());
}

TEST(Png, MissingFileLoadsAsNothingWithOneLogLine) {
    TempFolder folder;
    LogCapture logs;
    EXPECT_FALSE(Image::loadPng(folder.file("absent.png")).has_value());
    EXPECT_EQ(logs.size(), 1u);
}

TEST(Png, SaveReplacesAnEarlierFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder.file("photo.png");
    ASSERT_TRUE(patternImage(5, 5).savePng(path));
    // A different size from the first save, so a file that was kept or only partly overwritten
    // would show.
    ASSERT_TRUE(testing_support::solidImage(9, 4, {1, 2, 3, 4}).savePng(path));
    const auto loaded = Image::loadPng(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 9);
    EXPECT_EQ(loaded->height, 4);
    // Listing the whole folder finds a leftover whatever name it was given.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"photo.png"});
}

TEST(Png, FailedSaveKeepsWhatWasThereAndSaysSo) {
    TempFolder folder;
    const std::string kept = folder.file("kept.png");
    ASSERT_TRUE(patternImage(6, 6).savePng(kept));
    // Three of the cases below save to this path; comparing the bytes at the end proves that none
    // of them touched it.
    const std::string keptBytes = readFile(kept);

    // An empty folder is tried apart from a filled one because a plain remove call can delete an
    // empty folder but not a filled one.
    std::filesystem::create_directory(folder.path() / "folder.png");
    std::filesystem::create_directory(folder.path() / "full");
    writeFile(folder.file("full/inside.txt"), "x");
    Image mismatched = patternImage(4, 4);
    // Leaves 63 bytes where 4 x 4 pixels need 64.
    mismatched.rgba.pop_back();

    const struct {
        const char* what;
        std::string path;
        Image image;
        // The default lets the other cases leave this member out.
        std::uintmax_t fileSizeLimit = 0;  // 0: none
    } cases[] = {
        {"target is an empty folder", folder.file("folder.png"), patternImage(3, 3)},
        {"target is a folder with files", folder.file("full"), patternImage(3, 3)},
        {"folder does not exist", folder.file("nowhere/photo.png"), patternImage(3, 3)},
        {"pixels do not match the size", kept, mismatched},
        {"no pixels", kept, Image{}},
        {"the file outgrows the file-size limit", kept, patternImage(64, 64), 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture logs;
        // Holds a limit only for the case that asks for one. A PNG's signature and its header,
        // data and end chunks take 57 bytes before any pixel data, so 64 x 64 pattern pixels do
        // not fit into 64.
        std::optional<testing_support::FileSizeLimit> limit;
        if (c.fileSizeLimit > 0) limit.emplace(c.fileSizeLimit);
        EXPECT_FALSE(c.image.savePng(c.path));
        // The limit must be lifted before the checks and the next case, which may write files of
        // their own.
        limit.reset();
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_TRUE(logs.contains(c.path)) << logs.joined();
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "folder.png"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "full/inside.txt"));
    EXPECT_EQ(readFile(kept), keptBytes);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives the entries in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder.png", "full", "kept.png"}))
        << "a failed save must not leave a temporary file";
}

TEST(Image, FlippedVerticallyReversesTheRows) {
    const Image image = patternImage(3, 4);
    const Image flipped = image.flippedVertically();
    ASSERT_EQ(flipped.rgba.size(), image.rgba.size());
    // A row is 3 pixels * 4 bytes = 12 bytes, and row y must equal the source row 3 - y, so row 0
    // comes from bytes 36 to 47.
    for (int y = 0; y < 4; ++y) {
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(flipped.rgba[static_cast<std::size_t>(y * 12 + i)],
                      image.rgba[static_cast<std::size_t>((3 - y) * 12 + i)]);
        }
    }
    EXPECT_EQ(flipped.flippedVertically().rgba, image.rgba);
}

TEST(Texture, AlphaAtReadsInsideAndIsZeroOutside) {
    Image image = testing_support::solidImage(3, 2, {0, 0, 0, 0});
    // The index is (1 * 3 + 2) * 4 + 3 = 23, the last of the 24 bytes, so the highest valid
    // coordinates are covered.
    image.rgba[(1 * 3 + 2) * 4 + 3] = 77;  // pixel (2, 1)
    const Texture texture("t.png", image);
    EXPECT_EQ(texture.alphaAt(2, 1), 77);
    EXPECT_EQ(texture.alphaAt(0, 0), 0);
    // One step outside each edge, then a point so far out that y * width would overflow an int if
    // it were computed before the range check.
    for (const auto& [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {1 << 30, 1 << 30}})
        EXPECT_EQ(texture.alphaAt(x, y), 0) << x << ", " << y;
}

TEST(Texture, PixelsThatDoNotMatchTheSizeAreDroppedWithALogLine) {
    Image bad;
    bad.width = 100;
    bad.height = 100;
    // 100 x 100 pixels would need 40000 bytes. The texture must end up 0 x 0, so that alphaAt(50,
    // 50) counts as outside and does not read past the 16 given.
    bad.rgba.resize(16);
    LogCapture logs;
    const Texture texture("bad.png", bad);
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(texture.getWidth(), 0);
    EXPECT_EQ(texture.alphaAt(50, 50), 0);
}

TEST(Texture, GpuReleaseHookHearsOnlyUploadedTextures) {
    std::vector<std::uint32_t> released;
    // The hook is held by the class, not by one texture, and it refers to the local vector.
    Texture::setGpuReleaseHook([&](std::uint32_t handle) { released.push_back(handle); });
    {
        Texture never("a.png", patternImage(1, 1));
        Texture uploaded("b.png", patternImage(1, 1));
        // A handle set here marks the texture as uploaded. Both textures die at the end of the
        // block, and only this one's handle may reach the hook.
        uploaded.gpuHandle = 42;
    }
    // Taken out before `released` goes out of scope, or a texture destroyed in a later test would
    // write to a dead vector.
    Texture::setGpuReleaseHook({});
    EXPECT_EQ(released, std::vector<std::uint32_t>{42});
}

}  // namespace
}  // namespace engine
