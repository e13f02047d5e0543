#include "tests/e2e/exit_window_pictures.h"

#include "tests/support/pictures.h"

namespace e2e {

namespace {

constexpr engine::Size kWindowSize{600, 300};
constexpr engine::Size kButtonSize{200, 100};
// Where the game places "Yes" on the window, in the window's own units, and the window's scale.
constexpr engine::Vec2 kYesOnWindow{440.44f, 83.87f};
constexpr float kWindowScale = 1.5f;

bool writePlain(const std::string& file, engine::Size size, engine::Color3B c) {
    return testing_support::writeSolidPicture(file, static_cast<int>(size.width),
                                              static_cast<int>(size.height), {c.r, c.g, c.b, 255});
}

}  // namespace

bool writeExitWindowPictures(const std::string& resDir) {
    const std::string dir = resDir + "/returnWindow/";
    return writePlain(dir + "window.png", kWindowSize, kWindowColour) &&
           writePlain(dir + "title.png", {300, 60}, {200, 40, 40}) &&
           writePlain(dir + "confirm_1.png", kButtonSize, {40, 160, 40}) &&
           writePlain(dir + "confirm_2.png", kButtonSize, {20, 100, 20}) &&
           writePlain(dir + "cancel_1.png", kButtonSize, {40, 40, 160}) &&
           writePlain(dir + "cancel_2.png", kButtonSize, {20, 20, 100});
}

engine::Vec2 yesButtonCentre() {
    // The window is centred on the 1920 x 1080 canvas with its anchor in the middle.
    const engine::Vec2 lowerLeft{960 - kWindowSize.width * kWindowScale / 2,
                                 540 - kWindowSize.height * kWindowScale / 2};
    return {lowerLeft.x + kYesOnWindow.x * kWindowScale,
            lowerLeft.y + kYesOnWindow.y * kWindowScale};
}

}  // namespace e2e
