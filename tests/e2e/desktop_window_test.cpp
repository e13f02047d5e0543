// The desktop program under a virtual X server: its window opens with the game's title, Escape
// is the back key, the mouse is the finger, and the window's picture can be taken.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/e2e/exit_window_pictures.h"
#include "tests/e2e/runner_session.h"
#include "tests/e2e/x_display.h"
#include "tests/support/temp_folder.h"

namespace e2e {
namespace {

using testing_support::TempFolder;

using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1280, kScreenHeight = 720;
// The plain background of the screen the game shows when its title cannot be built.
constexpr engine::Color3B kStartFailureBackground{40, 40, 70};
// How long any one step may take before the test gives up; not a measure of speed. A window of
// the sanitizer build on a busy machine with two cores takes many seconds to show its first frame.
constexpr auto kStepGuard = std::chrono::seconds(120);

/// The colour at the middle of a picture.
engine::Color3B middleOf(const engine::Image& image) {
    const std::size_t at =
        (static_cast<std::size_t>(image.height / 2) * image.width + image.width / 2) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

bool near(engine::Color3B a, engine::Color3B b) {
    auto close = [](int x, int y) { return std::abs(x - y) <= 24; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

std::string show(engine::Color3B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

class DesktopWindow : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        auto display = VirtualDisplay::start(kScreenWidth, kScreenHeight, why);
        if (!display) GTEST_SKIP() << "Xvfb cannot start, so there is no screen: " << why;
        display_.emplace(std::move(*display));
        ASSERT_TRUE(writeExitWindowPictures(res_.path()));
    }

    /// Starts the program on the virtual screen; its resources are the exit window's pictures
    /// only, so that after the splash the game shows its plain start-failure screen (no title
    /// to go to) and nothing else but that window is ever drawn.
    void startProgram() {
        // Under the sanitizer the window's system libraries (D-Bus through SDL, Mesa's GLX
        // driver, unloaded before the report) leak at exit, so the leak check is off for this
        // program; the headless runs check the game's own memory.
        const char* old = std::getenv("ASAN_OPTIONS");
        const std::string sanitizerOptions =
            (old && *old ? std::string(old) + ":" : std::string()) + "detect_leaks=0";
        auto program = ChildProcess::start(
            {programPath(), "--res", res_.path(), "--writable", writable_.path()},
            {{"DISPLAY", display_->name()},
             {"SDL_VIDEODRIVER", "x11"},
             {"SDL_AUDIODRIVER", "dummy"},
             {"ASAN_OPTIONS", sanitizerOptions}});
        ASSERT_TRUE(program) << "cannot start " << programPath();
        program_.emplace(std::move(*program));
    }

    /// Waits until `done` holds, failing with `what` if the program ends or the guard passes.
    template <typename Done>
    bool waitFor(const std::string& what, Done done) {
        const auto deadline = Clock::now() + kStepGuard;
        while (Clock::now() < deadline) {
            if (done()) return true;
            program_->drain();
            if (!program_->running()) {
                ADD_FAILURE() << "the program ended while waiting for " << what << ":\n"
                              << program_->errors();
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        program_->drain();
        ADD_FAILURE() << "gave up waiting for " << what << "; standard error:\n"
                      << program_->errors();
        return false;
    }

    /// Waits until the middle of the window shows `colour`; the last picture taken goes to `shot`.
    bool waitForMiddle(const std::string& what, engine::Color3B colour, engine::Image& shot) {
        engine::Color3B seen{};
        std::string why;
        const bool ok = waitFor(what, [&] {
            auto image = display_->grab(window_, why);
            if (!image) return false;
            shot = std::move(*image);
            seen = middleOf(shot);
            return near(seen, colour);
        });
        if (!ok) ADD_FAILURE() << "the middle of the window shows " << show(seen) << " " << why;
        return ok;
    }

    /// The window pixel of a design point (1920 x 1080, origin bottom-left).
    [[nodiscard]] std::pair<int, int> pixelOf(engine::Vec2 p, const engine::Image& shot) const {
        return {static_cast<int>(p.x * static_cast<float>(shot.width) / 1920.f),
                static_cast<int>((1080.f - p.y) * static_cast<float>(shot.height) / 1080.f)};
    }

    std::optional<VirtualDisplay> display_;
    TempFolder res_, writable_, pictures_;
    std::optional<ChildProcess> program_;
    std::string window_;
};

TEST_F(DesktopWindow, OpensTitledAnswersTheBackKeyAndIsPhotographed) {
    startProgram();
    ASSERT_TRUE(waitFor("a window titled CakeParade", [&] {
        const auto ids = display_->windowsTitled("^CakeParade$");
        if (!ids.empty()) window_ = ids.front();
        return !ids.empty();
    }));
    EXPECT_EQ(display_->titleOf(window_), "CakeParade");

    // After the splash's 6 s the title scene has written its first settings before its file
    // turned out to be missing; from then on the start-failure screen stays, so the exit window
    // cannot go with a replaced scene mid-test.
    ASSERT_TRUE(waitFor("the title scene after the splash",
                        [&] { return std::filesystem::exists(writable_.file("progress.json")); }));

    engine::Image shot;
    ASSERT_TRUE(waitForMiddle("the start-failure screen before the back key",
                              kStartFailureBackground, shot));
    const engine::Color3B cornerBefore{shot.rgba[0], shot.rgba[1], shot.rgba[2]};
    // The window's picture, saved as a PNG, is the size of the window on the screen.
    const std::string file = pictures_.file("window.png");
    ASSERT_TRUE(shot.savePng(file));
    const auto header = readPngHeader(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, static_cast<std::uint32_t>(kScreenWidth));
    EXPECT_EQ(header->height, static_cast<std::uint32_t>(kScreenHeight));
    EXPECT_EQ(header->colorType, 6);

    std::string why;
    ASSERT_TRUE(display_->pressKey(window_, "Escape", why)) << why;
    ASSERT_TRUE(waitForMiddle("the exit window after Escape", kWindowColour, shot));
    // The shade darkens the corners; only the window is bright.
    EXPECT_TRUE(near(cornerBefore, kStartFailureBackground)) << show(cornerBefore);
    EXPECT_LT(shot.rgba[2] + 10, cornerBefore.b) << "the corner is not shaded";

    ASSERT_TRUE(display_->pressKey(window_, "Escape", why)) << why;
    ASSERT_TRUE(waitForMiddle("the exit window to close on the second Escape",
                              kStartFailureBackground, shot));

    // Open it once more and press "Yes" with the mouse: the game ends on its own.
    ASSERT_TRUE(display_->pressKey(window_, "Escape", why)) << why;
    ASSERT_TRUE(waitForMiddle("the exit window on the third Escape", kWindowColour, shot));
    const auto [x, y] = pixelOf(yesButtonCentre(), shot);
    ASSERT_TRUE(display_->click(window_, x, y, why)) << why;
    const auto status = program_->finish(std::chrono::duration_cast<Millis>(kStepGuard));
    ASSERT_TRUE(status) << "Yes did not end the program:\n" << program_->errors();
    EXPECT_EQ(*status, 0) << program_->errors();
}

TEST_F(DesktopWindow, ClosingTheWindowEndsTheProgramCleanly) {
    startProgram();
    ASSERT_TRUE(waitFor("a window titled CakeParade",
                        [&] { return !display_->windowsTitled("^CakeParade$").empty(); }));
    // A termination request from the session reaches the program as a quit event, like the
    // window's close button: it leaves its loop and exits normally.
    program_->signal(SIGTERM);
    const auto status = program_->finish(std::chrono::duration_cast<Millis>(kStepGuard));
    ASSERT_TRUE(status) << "the program did not end:\n" << program_->errors();
    EXPECT_EQ(*status, 0) << program_->errors();
}

/// A dump of two pixels, (10, 20, 30) and (200, 150, 100), with the given byte order.
std::string twoPixelDump(std::uint32_t byteOrder) {
    std::string b;
    auto put = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xff);
    };
    const std::uint32_t header[25] = {100 + 4,   7,  2,  24, 2, 1,        0,      byteOrder, 32,
                                      byteOrder, 32, 32, 8,  4, 0xff0000, 0xff00, 0xff,      8,
                                      0,         0,  2,  1,  0, 0,        0};
    for (std::uint32_t v : header) put(v);
    b += std::string("win", 4);  // the window's name, with its terminating zero
    for (std::uint32_t pixel : {0x0a141eu, 0xc89664u}) {
        for (int i = 0; i < 4; ++i) {
            const int shift = byteOrder == 0 ? 8 * i : 8 * (3 - i);
            b += static_cast<char>((pixel >> shift) & 0xff);
        }
    }
    return b;
}

TEST(WindowDump, DecodesTrueColourPixelsInEitherByteOrder) {
    for (std::uint32_t order : {0u, 1u}) {
        std::string why;
        const auto image = decodeWindowDump(twoPixelDump(order), why);
        ASSERT_TRUE(image) << why;
        ASSERT_EQ(image->width, 2);
        ASSERT_EQ(image->height, 1);
        EXPECT_EQ(image->rgba, (std::vector<std::uint8_t>{10, 20, 30, 255, 200, 150, 100, 255}))
            << "byte order " << order;
    }
}

TEST(WindowDump, RefusesACutShortDump) {
    const std::string whole = twoPixelDump(0);
    for (std::size_t size : {std::size_t{0}, std::size_t{60}, whole.size() - 1}) {
        std::string why;
        EXPECT_FALSE(decodeWindowDump(whole.substr(0, size), why)) << size << " bytes";
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace e2e
