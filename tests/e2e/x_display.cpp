/*
 * Runs an Xvfb server as a child process and works on its windows through command-line X tools,
 * each started as a separate process with DISPLAY set to that server. The window operations go
 * through tool(), which turns a failed run into an empty result and a reason in `why`. Ids found
 * by windowsTitled() are what the other calls take as `window`. grab() passes the output of xwd to
 * decodeWindowDump(), which checks the header and sizes before it reads a pixel.
 */
#include "tests/e2e/x_display.h"

#include <csignal>
#include <sstream>

namespace e2e {

namespace {

// Guards against a hung tool or server only: a busy machine with two cores may be slow to start
// them, and a server too slow to start would skip the window tests.
constexpr Millis kToolTime{60000};
constexpr Millis kServerStart{60000};

// The caller must make sure that four bytes exist from `at` on. The step through unsigned char
// matters where char is signed: a byte such as 0x80 would otherwise be sign-extended over its
// neighbours.
std::uint32_t bigEndian32(const std::string& b, std::size_t at) {
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i]));
    };
    return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
}

/// The 8-bit value of the channel under `mask`.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask) {
    // An empty mask has no lowest set bit, so the search below could not end properly.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1u)) ++shift;
    // The largest value the field can hold, used to stretch it to 0-255. Mask 0xF800 gives shift
    // 11 and max 31, so a field of 31 becomes 255 and one of 16 becomes 131.
    const std::uint32_t max = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255u / max);
}

}  // namespace

std::optional<VirtualDisplay> VirtualDisplay::start(int width, int height, std::string& why) {
    // The server picks a free display number and writes it to its standard output when it is
    // ready for clients.
    auto server = ChildProcess::start({"Xvfb", "-displayfd", "1", "-screen", "0",
                                       std::to_string(width) + "x" + std::to_string(height) + "x24",
                                       "-nolisten", "tcp"});
    if (!server) {
        why = "Xvfb is not installed or cannot be run";
        return std::nullopt;
    }
    const auto number = server->readLine(kServerStart);
    // Only digits are accepted, because the text becomes part of the DISPLAY value given to every
    // tool.
    if (!number || number->empty() ||
        number->find_first_not_of("0123456789") != std::string::npos) {
        server->drain();
        why = "Xvfb did not report a display: " + server->errors();
        return std::nullopt;
    }
    return VirtualDisplay(std::move(*server), ":" + *number);
}

VirtualDisplay::~VirtualDisplay() {
    // A server ended by SIGTERM removes its lock file and socket; SIGKILL would leave them.
    if (!server_) return;
    server_->signal(SIGTERM);
    server_->finish(kToolTime);
}

// `argv` must hold at least the program name, which also starts the messages. `why` is written
// only on failure, and a non-zero exit status counts as one even if there was output.
std::optional<std::string> VirtualDisplay::tool(const std::vector<std::string>& argv,
                                                std::string& why) const {
    const auto done = capture(argv, {{"DISPLAY", name_}}, kToolTime);
    if (!done) {
        why = argv[0] + " could not be run or did not end";
        return std::nullopt;
    }
    if (done->status != 0) {
        why = argv[0] + " failed with status " + std::to_string(done->status) + ": " + done->err;
        return std::nullopt;
    }
    return done->out;
}

// A failed search and a search without a match both give an empty list and drop the reason, so a
// caller can simply poll until an id appears.
std::vector<std::string> VirtualDisplay::windowsTitled(const std::string& title) const {
    std::string why;
    std::vector<std::string> ids;
    // xdotool exits with status 1 when nothing matches yet.
    if (const auto out = tool({"xdotool", "search", "--name", title}, why)) {
        std::istringstream lines(*out);
        for (std::string id; lines >> id;) ids.push_back(id);
    }
    return ids;
}

std::string VirtualDisplay::titleOf(const std::string& window) const {
    std::string why;
    const auto out = tool({"xdotool", "getwindowname", window}, why);
    if (!out) return {};
    // The tool ends the title with a line break that is not part of it.
    std::string title = *out;
    while (!title.empty() && (title.back() == '\n' || title.back() == '\r')) title.pop_back();
    return title;
}

// The key is sent only if the focus change worked; otherwise it would reach whichever window has
// the focus.
bool VirtualDisplay::pressKey(const std::string& window, const std::string& key,
                              std::string& why) const {
    // Keys typed through the X test extension go to the focused window, as a keyboard's would.
    return tool({"xdotool", "windowfocus", "--sync", window}, why) &&
           tool({"xdotool", "key", key}, why);
}

bool VirtualDisplay::click(const std::string& window, int x, int y, std::string& why) const {
    // Move and click share one run, so the button goes down where the pointer was just put.
    // `--window` makes x and y relative to the window.
    return tool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y),
                 "click", "1"},
                why)
        .has_value();
}

std::optional<engine::Image> VirtualDisplay::grab(const std::string& window,
                                                  std::string& why) const {
    const auto dump = tool({"xwd", "-silent", "-id", window}, why);
    if (!dump) return std::nullopt;
    return decodeWindowDump(*dump, why);
}

std::optional<engine::Image> decodeWindowDump(const std::string& b, std::string& why) {
    // The header is 25 big-endian words, whatever order the pixels use, so fewer than 100 bytes
    // are refused before word() reads any.
    constexpr std::size_t kHeaderWords = 25;
    if (b.size() < kHeaderWords * 4) {
        why = "the window dump is too short for its header";
        return std::nullopt;
    }
    auto word = [&](std::size_t i) { return bigEndian32(b, i * 4); };
    const std::uint32_t headerSize = word(0), version = word(1), format = word(2);
    const std::uint32_t width = word(4), height = word(5), byteOrder = word(7);
    const std::uint32_t bitsPerPixel = word(11), bytesPerLine = word(12), visualClass = word(13);
    const std::uint32_t red = word(14), green = word(15), blue = word(16), colours = word(19);
    constexpr std::uint32_t kZPixmap = 2, kTrueColor = 4, kDirectColor = 5;
    // The loop below needs whole bytes per pixel and colours that sit directly under masks, so
    // palette windows and other depths are refused.
    if (version != 7 || format != kZPixmap ||
        (visualClass != kTrueColor && visualClass != kDirectColor) ||
        (bitsPerPixel != 32 && bitsPerPixel != 24)) {
        why = "unexpected window dump: version " + std::to_string(version) + ", format " +
              std::to_string(format) + ", visual " + std::to_string(visualClass) + ", " +
              std::to_string(bitsPerPixel) + " bits a pixel";
        return std::nullopt;
    }
    // The pixels follow the header and a colour table of 12 bytes an entry: a header of 107 bytes
    // and 256 colours put the first pixel at 3179.
    const std::uint64_t pixels = std::uint64_t{headerSize} + std::uint64_t{colours} * 12;
    const std::uint64_t bytesPerPixel = bitsPerPixel / 8;
    // Rows may be longer than their pixels but not shorter. With the last condition met, the final
    // row ends inside the string; the 64-bit sums cannot wrap at these limits.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
        bytesPerLine < width * bytesPerPixel ||
        b.size() < pixels + std::uint64_t{bytesPerLine} * height) {
        why = "the window dump is cut short or its sizes do not fit";
        return std::nullopt;
    }
    engine::Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(std::size_t{width} * height * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows are bytesPerLine apart, not width * bytesPerPixel, so padding at the end of a
            // row is skipped.
            const std::size_t at = pixels + std::size_t{y} * bytesPerLine + x * bytesPerPixel;
            // Bytes 0x11 0x22 0x33 of a 24-bit pixel become 0x332211 with byte order 0 and
            // 0x112233 otherwise.
            std::uint32_t v = 0;
            for (std::uint64_t i = 0; i < bytesPerPixel; ++i) {
                const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
                // Byte order 0: least significant byte first.
                v |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (bytesPerPixel - 1 - i));
            }
            std::uint8_t* out = &image.rgba[(std::size_t{y} * width + x) * 4];
            out[0] = channel(v, red);
            out[1] = channel(v, green);
            out[2] = channel(v, blue);
            // The picture is opaque; bits of a 32-bit pixel outside the three masks are ignored.
            out[3] = 255;
        }
    }
    return image;
}

}  // namespace e2e
