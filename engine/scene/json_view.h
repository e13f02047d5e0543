#pragma once
// JsonView: checked reading of our JSON resource files, with the place of every problem.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/types.h"

namespace engine {

/// Thrown by JsonView when a document does not have the expected shape. `what()` is the place
/// followed by the problem ("root.children[3].scale: expected [x, y]").
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The largest resource document we parse (scene files, sheets, particle descriptions).
inline constexpr std::size_t kMaxDocumentBytes = 16u * 1024u * 1024u;

/// Parses JSON text; throws FormatError ("not valid JSON: ...") on malformed text, on nesting
/// deeper than `maxDepth` arrays and objects, or on a text larger than kMaxDocumentBytes.
[[nodiscard]] nlohmann::json parseDocument(std::string_view text, int maxDepth = 256);

/// Reads a resource path (through the search paths) or a full path and parses it; throws
/// FormatError ("file not found", "not valid JSON: ...") without naming the file: the caller
/// puts the file's name in front of the one line it logs.
[[nodiscard]] nlohmann::json readDocument(const std::string& path, int maxDepth = 256);

/// Throws FormatError unless `doc` is an object whose "format" is `format` and whose
/// "version" is 1.
void requireFormat(const nlohmann::json& doc, std::string_view format);

/// Logs the one error line of a resource file that cannot be used: "path: problem", with
/// bytes that are not printable ASCII escaped (a damaged file may echo raw bytes into the
/// problem) and an over-long place shortened in the middle.
void logFileProblem(std::string_view tag, std::string_view path, std::string_view problem);

/// A read-only view of one value of a parsed document and its place in it. Every accessor
/// checks the type and range and throws FormatError naming the place. The viewed document must
/// outlive the view.
class JsonView {
public:
    JsonView(const nlohmann::json& value, std::string place)
        : value_(&value), place_(std::move(place)) {}

    [[nodiscard]] const std::string& place() const { return place_; }
    [[nodiscard]] const nlohmann::json& raw() const { return *value_; }

    [[nodiscard]] bool isObject() const { return value_->is_object(); }
    /// Throws unless this is an object.
    void requireObject() const;
    /// True when this is an object with the member.
    [[nodiscard]] bool has(std::string_view name) const;
    /// The member; throws if it is absent (or this is no object).
    [[nodiscard]] JsonView member(std::string_view name) const;
    /// The member, or nothing if absent.
    [[nodiscard]] std::optional<JsonView> optional(std::string_view name) const;

    /// Number of elements of an array; throws if this is not an array.
    [[nodiscard]] std::size_t arraySize() const;
    [[nodiscard]] JsonView element(std::size_t index) const;
    /// Calls `fn(key, value)` for each member of an object, in key order.
    void forEachMember(const std::function<void(const std::string&, const JsonView&)>& fn) const;

    [[nodiscard]] bool asBool() const;
    [[nodiscard]] std::string asString() const;
    /// A finite number within [min, max].
    [[nodiscard]] double asNumber(double min, double max) const;
    [[nodiscard]] float asFloat(double min, double max) const {
        return static_cast<float>(asNumber(min, max));
    }
    /// An integral number within [min, max] (3.0 counts as integral).
    [[nodiscard]] std::int64_t asInteger(std::int64_t min, std::int64_t max) const;
    [[nodiscard]] int asInt(int min = std::numeric_limits<int>::min(),
                            int max = std::numeric_limits<int>::max()) const {
        return static_cast<int>(asInteger(min, max));
    }
    /// [x, y], each finite and within [min, max].
    [[nodiscard]] Vec2 asVec2(double min, double max) const;
    /// [sx, sy] or one number used for both.
    [[nodiscard]] Vec2 asScale(double min, double max) const;
    /// [r, g, b], integers 0..255.
    [[nodiscard]] Color3B asColor3() const;
    /// [r, g, b, a], numbers 0..255 (fractions allowed: particle colours interpolate).
    [[nodiscard]] std::array<float, 4> asColor4() const;

    /// Throws FormatError with this place and `problem`.
    [[noreturn]] void fail(std::string_view problem) const;

private:
    [[nodiscard]] std::string typeName() const;

    const nlohmann::json* value_;
    std::string place_;
};

}  // namespace engine
