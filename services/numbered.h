#pragma once
// Numbered names: a fixed prefix, the item number in plain decimal, and a fixed suffix.

#include <string>
#include <string_view>

/// "spr_" and 3 give "spr_3"; "Image/Reload/1/headwear_", 2, ".png" give the picture path.
inline std::string numbered(std::string_view prefix, int n, std::string_view suffix = {}) {
    std::string s(prefix);
    s += std::to_string(n);
    s += suffix;
    return s;
}
