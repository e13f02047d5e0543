#pragma once
// The progress store's file format: one JSON object whose members are booleans or 32-bit
// integers. Reading is strict, so a damaged file is recognised instead of half-loaded.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using StoreValue = std::variant<bool, std::int32_t>;
using StoreEntries = std::map<std::string, StoreValue>;

/// Largest store file that is read or written; anything bigger is taken as damage.
inline constexpr std::size_t kMaxStoreFileBytes = 4u * 1024u * 1024u;

/// Parses a store file. Returns nullopt, with the reason and byte offset in `error`, for
/// anything but an object of unique string keys with true, false or in-range integer values.
/// Never throws; the cost is linear in the size of `text`.
[[nodiscard]] std::optional<StoreEntries> parseStore(std::string_view text, std::string* error);

/// Writes entries in the store format: one member per line, sorted by key, ending in a newline.
[[nodiscard]] std::string serializeStore(const StoreEntries& entries);

}  // namespace engine
