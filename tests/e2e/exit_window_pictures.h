#pragma once
// A resource folder of the exit window's pictures only, made by the tests, so that the window
// can be seen, pressed and closed whatever the built resources hold.

#include <string>

#include "engine/base/types.h"

namespace e2e {

/// The colour of the window's picture (opaque), different from everything else drawn.
inline constexpr engine::Color3B kWindowColour{255, 255, 255};

/// Writes every "returnWindow/..." picture under `resDir`; false if one could not be written.
bool writeExitWindowPictures(const std::string& resDir);

/// The design point at the centre of the "Yes" button of the window made from these pictures.
engine::Vec2 yesButtonCentre();

}  // namespace e2e
