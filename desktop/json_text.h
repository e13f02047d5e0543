#pragma once
// Printable JSON for any bytes: the runner's answers stay valid UTF-8 whatever the store's keys,
// the file names or the folders in picture paths hold.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

/// `bytes` as valid UTF-8 text. Valid sequences are kept as they are; each byte that is not part
/// of one becomes U+FFFD followed by the byte's two upper-case hex digits, and a U+FFFD that the
/// text itself holds is doubled. Two different byte strings therefore never read alike.
std::string printableText(std::string_view bytes);

/// `value` with every string and every member name made printable.
nlohmann::json printable(const nlohmann::json& value);

/// One line of JSON text for `value`, whatever bytes its strings hold; never throws.
std::string printableLine(const nlohmann::json& value);
