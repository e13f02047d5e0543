#include "desktop/json_text.h"

#include <cstdint>

using nlohmann::json;

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr char kHexDigits[] = "0123456789ABCDEF";

/// The length of the valid UTF-8 sequence at the start of `s` (shortest form, no surrogates,
/// nothing above U+10FFFF), or 0 if there is none.
std::size_t validSequenceAt(std::string_view s) {
    const auto byte = [&s](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string printableText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = validSequenceAt(bytes);
        if (length == 0) {
            const auto b = static_cast<std::uint8_t>(bytes.front());
            text += kReplacement;
            text += kHexDigits[b >> 4];
            text += kHexDigits[b & 0xF];
            bytes.remove_prefix(1);
            continue;
        }
        const std::string_view sequence = bytes.substr(0, length);
        if (sequence == kReplacement) text += kReplacement;
        text += sequence;
        bytes.remove_prefix(length);
    }
    return text;
}

json printable(const json& value) {
    if (value.is_string()) return printableText(value.get_ref<const std::string&>());
    if (value.is_array()) {
        json list = json::array();
        for (const json& item : value) list.push_back(printable(item));
        return list;
    }
    if (value.is_object()) {
        json members = json::object();
        for (const auto& [name, item] : value.items())
            members[printableText(name)] = printable(item);
        return members;
    }
    return value;
}

std::string printableLine(const json& value) {
    // Everything is valid UTF-8 after printable(); replacing is only the last guard.
    return printable(value).dump(-1, ' ', false, json::error_handler_t::replace);
}
