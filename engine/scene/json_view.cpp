/*
 * Reads JSON files and gives out their values after checking type and range. readDocument() finds
 * and loads the file, parseDocument() checks size and nesting before parsing, and JsonView walks
 * the result, each view carrying the path that led to it. A failed check throws a FormatError
 * naming that path, so a caller can read field after field and catch once at the end. The document
 * must outlive its views.
 */
#include "engine/scene/json_view.h"

#include <cmath>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace engine {
namespace {

constexpr std::size_t kMaxLogLine = 400;

// Ten significant digits keep messages short: 0.1 prints as 0.1, without the tail of its binary
// value.
std::string describe(double v) {
    if (std::isnan(v)) return "not a number";
    if (std::isinf(v)) return "infinite";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

// Escapes bytes outside printable ASCII, so text from a file cannot break the log line: a newline
// becomes \x0a.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, a byte such as 0xc3 is negative and would print as ffffffc3
        // without this cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7f) {
            out += ch;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        }
    }
    return out;
}

// Counts bracket nesting outside strings so that absurdly deep documents are refused before
// the parser builds them.
bool nestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside a string do not count. An escaped quote does not end the string, and
        // after a double backslash the next quote does, because the second backslash just clears
        // the flag.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, [[1]] passes and a third open bracket stops the scan at once.
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket can take the depth below zero; the text is still refused, by
            // the parser.
            --depth;
        }
    }
    return true;
}

}  // namespace

void logFileProblem(std::string_view tag, std::string_view path, std::string_view problem) {
    std::string line = printable(path) + ": " + printable(problem);
    // Keeps the first 100 and the last 300 characters, so a shortened line has 405 with the
    // separator.
    if (line.size() > kMaxLogLine) {
        // The problem is at the end of a long chain of places; keep both ends.
        line = line.substr(0, kMaxLogLine / 4) + " ... " +
               line.substr(line.size() - (kMaxLogLine * 3) / 4);
    }
    log(LogPriority::Error, tag, line);
}

nlohmann::json parseDocument(std::string_view text, int maxDepth) {
    if (text.size() > kMaxDocumentBytes)
        throw FormatError("file too large (" + std::to_string(text.size()) + " bytes, at most " +
                          std::to_string(kMaxDocumentBytes) + ")");
    if (!nestingWithin(text, maxDepth))
        throw FormatError("not valid JSON: nested deeper than " + std::to_string(maxDepth) +
                          " levels");
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // The library's messages start with "[json.exception.kind.id] "; the rest is useful.
        std::string message = e.what();
        if (const auto close = message.find("] "); close != std::string::npos)
            message.erase(0, close + 2);
        throw FormatError("not valid JSON: " + message);
    }
}

nlohmann::json readDocument(const std::string& path, int maxDepth) {
    if (path.empty()) throw FormatError("empty file name");
    const std::string full = Files::instance().fullPathForFilename(path);
    if (full.empty()) throw FormatError("file not found");
    const auto bytes = Files::instance().readBytes(full);
    if (!bytes) throw FormatError("file cannot be read");
    return parseDocument(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), maxDepth);
}

// Call this before reading other fields. The format is checked ahead of the version, so a file of
// another kind is reported as that and not as an unknown version.
void requireFormat(const nlohmann::json& doc, std::string_view format) {
    const JsonView top(doc, "");
    if (!doc.is_object())
        top.fail("expected a JSON object at the top, found " + std::string(doc.type_name()));
    const JsonView f = top.member("format");
    if (f.asString() != format)
        f.fail("expected \"" + std::string(format) + "\", found \"" + f.asString() + "\"");
    const JsonView v = top.member("version");
    // The full integer range is allowed here so that version 2 gets the message below instead of a
    // range error.
    if (v.asInteger(std::numeric_limits<std::int64_t>::min(),
                    std::numeric_limits<std::int64_t>::max()) != 1)
        v.fail("unsupported version " + v.raw().dump() + " (1 is known)");
}

// Does not return: the other methods go on to use the value as if their check had held. The top
// view has an empty place, so its message has no prefix.
void JsonView::fail(std::string_view problem) const {
    if (place_.empty()) throw FormatError(std::string(problem));
    throw FormatError(place_ + ": " + std::string(problem));
}

std::string JsonView::typeName() const { return value_->type_name(); }

void JsonView::requireObject() const {
    if (!value_->is_object()) fail("expected an object, found " + typeName());
}

bool JsonView::has(std::string_view name) const {
    return value_->is_object() && value_->contains(name);
}

JsonView JsonView::member(std::string_view name) const {
    requireObject();
    const auto it = value_->find(name);
    const std::string place = place_.empty() ? std::string(name) : place_ + "." + std::string(name);
    // The message names the object that lacks the member: a view at "a" without "b" reports a:
    // missing "b".
    if (it == value_->end()) fail("missing \"" + std::string(name) + "\"");
    return JsonView(*it, place);
}

// A member that is present but null still yields a view, whose typed getters then fail. A value
// that is not an object yields nothing instead of failing.
std::optional<JsonView> JsonView::optional(std::string_view name) const {
    if (!has(name)) return std::nullopt;
    return member(name);
}

std::size_t JsonView::arraySize() const {
    if (!value_->is_array()) fail("expected an array, found " + typeName());
    return value_->size();
}

JsonView JsonView::element(std::size_t index) const {
    // arraySize() also refuses a value that is not an array. Both checks must come before the
    // library's index operator, which does not check the range of a const array.
    if (index >= arraySize()) fail("no element " + std::to_string(index));
    return JsonView((*value_)[index], place_ + "[" + std::to_string(index) + "]");
}

// Members come in key order, not file order, because the library keeps objects sorted. An
// exception from fn ends the walk.
void JsonView::forEachMember(
    const std::function<void(const std::string&, const JsonView&)>& fn) const {
    requireObject();
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        const std::string place = place_.empty() ? it.key() : place_ + "." + it.key();
        fn(it.key(), JsonView(it.value(), place));
    }
}

bool JsonView::asBool() const {
    if (!value_->is_boolean()) fail("expected true or false, found " + typeName());
    return value_->get<bool>();
}

std::string JsonView::asString() const {
    if (!value_->is_string()) fail("expected a string, found " + typeName());
    return value_->get<std::string>();
}

double JsonView::asNumber(double min, double max) const {
    if (!value_->is_number()) fail("expected a number, found " + typeName());
    const double v = value_->get<double>();
    // NaN compares false with both bounds, so the finite test has to be separate.
    if (!std::isfinite(v) || v < min || v > max)
        fail("number " + describe(v) + " out of range [" + describe(min) + ", " + describe(max) +
             "]");
    return v;
}

std::int64_t JsonView::asInteger(std::int64_t min, std::int64_t max) const {
    if (value_->is_number_integer()) {
        // Unsigned values above the signed range must not wrap into it.
        if (value_->is_number_unsigned() &&
            value_->get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            fail("integer " + value_->dump() + " out of range");
        const std::int64_t v = value_->get<std::int64_t>();
        if (v < min || v > max)
            fail("integer " + std::to_string(v) + " out of range [" + std::to_string(min) + ", " +
                 std::to_string(max) + "]");
        return v;
    }
    // Whole numbers written as floats are accepted: 3.0 gives 3, while 3.5 is refused.
    if (value_->is_number_float()) {
        const double v = value_->get<double>();
        if (!std::isfinite(v) || v != std::floor(v))
            fail("expected an integer, found " + describe(v));
        if (v < static_cast<double>(min) || v > static_cast<double>(max))
            fail("integer " + describe(v) + " out of range [" + std::to_string(min) + ", " +
                 std::to_string(max) + "]");
        return static_cast<std::int64_t>(v);
    }
    fail("expected an integer, found " + typeName());
}

Vec2 JsonView::asVec2(double min, double max) const {
    if (!value_->is_array() || value_->size() != 2) fail("expected [x, y]");
    return {element(0).asFloat(min, max), element(1).asFloat(min, max)};
}

// A single number applies to both axes: 2 gives {2, 2}. The array check is repeated here so that
// the message mentions both forms.
Vec2 JsonView::asScale(double min, double max) const {
    if (value_->is_number()) {
        const float s = asFloat(min, max);
        return {s, s};
    }
    if (!value_->is_array() || value_->size() != 2) fail("expected [x, y] or a number");
    return asVec2(min, max);
}

// The range 0 to 255 is enforced before the narrowing casts, so 256 fails instead of wrapping to
// 0.
Color3B JsonView::asColor3() const {
    if (!value_->is_array() || value_->size() != 3) fail("expected [r, g, b]");
    return {static_cast<std::uint8_t>(element(0).asInteger(0, 255)),
            static_cast<std::uint8_t>(element(1).asInteger(0, 255)),
            static_cast<std::uint8_t>(element(2).asInteger(0, 255))};
}

// Unlike asColor3(), the channels stay floats on the 0 to 255 scale, so 127.5 is accepted and
// kept.
std::array<float, 4> JsonView::asColor4() const {
    if (!value_->is_array() || value_->size() != 4) fail("expected [r, g, b, a]");
    return {element(0).asFloat(0, 255), element(1).asFloat(0, 255), element(2).asFloat(0, 255),
            element(3).asFloat(0, 255)};
}

}  // namespace engine
