#pragma once
// A virtual X server for the desktop program, and the X tools the tests use on its windows:
// finding them by title, typing keys, clicking and reading back their pixels.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tests/e2e/child_process.h"

namespace e2e {

/// An Xvfb server on a display number it picks itself; stopped with the object.
class VirtualDisplay {
public:
    /// Starts the server with one screen of `width` x `height` pixels. Nothing, and the reason in
    /// `why`, if it cannot start.
    static std::optional<VirtualDisplay> start(int width, int height, std::string& why);
    VirtualDisplay(VirtualDisplay&&) noexcept = default;
    VirtualDisplay& operator=(VirtualDisplay&&) = delete;
    ~VirtualDisplay();

    /// The DISPLAY value, such as ":3".
    [[nodiscard]] const std::string& name() const { return name_; }
    /// Runs an X tool against this display; its output, or nothing (and the reason in `why`) if
    /// it failed or did not end within 10 s.
    std::optional<std::string> tool(const std::vector<std::string>& argv, std::string& why) const;

    /// The ids of the windows whose title matches the regular expression `title`.
    [[nodiscard]] std::vector<std::string> windowsTitled(const std::string& title) const;
    /// The title of a window; empty if it cannot be read.
    [[nodiscard]] std::string titleOf(const std::string& window) const;
    /// Gives the window the keyboard focus and types the key (an X key name, such as "Escape").
    bool pressKey(const std::string& window, const std::string& key, std::string& why) const;
    /// Clicks the left button at a pixel of the window, counted from its top-left corner.
    bool click(const std::string& window, int x, int y, std::string& why) const;
    /// The window's pixels as they are on the screen now, rows from the top.
    std::optional<engine::Image> grab(const std::string& window, std::string& why) const;

private:
    VirtualDisplay(ChildProcess server, std::string name)
        : server_(std::move(server)), name_(std::move(name)) {}
    std::optional<ChildProcess> server_;
    std::string name_;
};

/// Decodes an X window dump (the format xwd writes) of a true-colour window into RGBA.
std::optional<engine::Image> decodeWindowDump(const std::string& bytes, std::string& why);

}  // namespace e2e
