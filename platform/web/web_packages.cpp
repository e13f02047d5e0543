/*
 * Connects the game's questions about resource files to the package loader on the page. Three
 * small JavaScript functions reach the loader object, and webResourceArrival wraps them in the
 * lambdas it hands out. Without that object, progress reads 0 and a hurry request is dropped, not
 * kept for later.
 */
#include "platform/web/web_packages.h"

#include <emscripten.h>

#include <string>

// The page's loader is window.cakeparadePackages; until it exists nothing has arrived.
// clang-format off
EM_JS(int, cp_packages_ready, (const char* path), {
    var p = window.cakeparadePackages;
    return p && p.ready(UTF8ToString(path)) ? 1 : 0;
});
EM_JS(double, cp_packages_progress, (const char* path), {
    var p = window.cakeparadePackages;
    return p ? p.progress(UTF8ToString(path)) : 0;
});
EM_JS(void, cp_packages_hurry, (const char* path), {
    var p = window.cakeparadePackages;
    if (p) p.hurry(UTF8ToString(path));
});
// clang-format on

namespace engine {

ResourceArrival webResourceArrival() {
    // Each lambda copies its string_view into a std::string because UTF8ToString reads up to a
    // terminating zero, which a view need not have.
    return {
        [](std::string_view file) { return cp_packages_ready(std::string(file).c_str()) != 0; },
        [](std::string_view file) {
            return static_cast<float>(cp_packages_progress(std::string(file).c_str()));
        },
        [](std::string_view file) { cp_packages_hurry(std::string(file).c_str()); },
    };
}

}  // namespace engine
