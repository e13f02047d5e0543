/*
 * Turns the store's text into a sorted map of entries and back. parseStore checks the size, then
 * runs a single forward pass with a Parser, whose cursor pos_ is shared by all its parsing
 * methods; the first failure stores a message with the byte offset and ends the parse, so a caller
 * gets either the complete map or nothing. serializeStore writes text the parser accepts: the
 * escapes appendQuoted produces are ones parseEscape undoes, which lets keys survive a round trip
 * byte for byte. Only the parser checks the size limit, so callers must compare the serialized
 * length themselves before writing.
 */
#include "engine/storage/store_format.h"

#include <charconv>
#include <limits>

namespace engine {
namespace {

// Holds only a view of the text, so the text must outlive the parser. An instance serves one
// parse, because neither pos_ nor error_ is ever reset.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<StoreEntries> parse() {
        skipSpace();
        if (atEnd()) return fail("the file is empty");
        if (!consume('{')) return fail("expected '{' at the start");
        StoreEntries entries;
        skipSpace();
        if (consume('}')) return finish(std::move(entries));
        while (true) {
            skipSpace();
            if (peek() != '"') return fail("expected a key in double quotes");
            std::string key;
            if (!parseString(key)) return std::nullopt;
            skipSpace();
            if (!consume(':')) return fail("expected ':' after a key");
            skipSpace();
            StoreValue value;
            if (!parseValue(value)) return std::nullopt;
            // emplace leaves an existing entry alone and reports false, so a repeated key rejects
            // the whole text instead of one value silently winning.
            if (!entries.emplace(std::move(key), value).second) return fail("a key appears twice");
            skipSpace();
            // After a comma the loop demands another key, so a trailing comma as in {"a":1,} fails
            // at the '}'.
            if (consume(',')) continue;
            if (consume('}')) return finish(std::move(entries));
            return fail("expected ',' or '}' after a value");
        }
    }

    [[nodiscard]] const std::string& error() const { return error_; }

private:
    // Whitespace may follow the object, which admits the newline serializeStore ends with; any
    // other byte there rejects the text.
    std::optional<StoreEntries> finish(StoreEntries entries) {
        skipSpace();
        if (!atEnd()) return fail("unexpected content after the closing '}'");
        return entries;
    }

    // Keeps only the first message, so a caller further up may report its own failure without
    // hiding the more exact cause. Returning nullopt lets parse() fail in one statement; the bool
    // methods drop the result and return false.
    std::nullopt_t fail(const char* what) {
        if (error_.empty()) error_ = std::string(what) + " (at byte " + std::to_string(pos_) + ")";
        return std::nullopt;
    }

    [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }
    // Yields '\0' at the end, which matches none of the characters callers compare it with, so
    // they can test it without a separate end check.
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool consume(char c) {
        if (atEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    void skipSpace() {
        while (!atEnd()) {
            char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }
    bool consumeWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    bool parseValue(StoreValue& out) {
        if (consumeWord("true")) {
            out = true;
            return true;
        }
        if (consumeWord("false")) {
            out = false;
            return true;
        }
        char c = peek();
        if (c == '-' || (c >= '0' && c <= '9')) return parseInteger(out);
        fail("a value is neither true, false nor an integer");
        return false;
    }

    // Takes an optional minus and decimal digits. A plain 0 and -0 both give 0, while 07 and -07
    // are refused.
    bool parseInteger(StoreValue& out) {
        const std::size_t start = pos_;
        if (peek() == '-') ++pos_;
        if (atEnd() || peek() < '0' || peek() > '9') {
            fail("a '-' is not followed by digits");
            return false;
        }
        if (peek() == '0' && pos_ + 1 < text_.size() && text_[pos_ + 1] >= '0' &&
            text_[pos_ + 1] <= '9') {
            fail("an integer has a leading zero");
            return false;
        }
        while (!atEnd() && peek() >= '0' && peek() <= '9') ++pos_;
        // Without this check 1.5 would be read as 1 and then be reported as a missing ',' or '}'.
        if (peek() == '.' || peek() == 'e' || peek() == 'E') {
            fail("a value is a fraction, not an integer");
            return false;
        }
        // Parsing into 64 bits lets 2147483648 be read and then refused by the range test; digit
        // runs too long even for 64 bits come back as an error in ec.
        std::int64_t wide = 0;
        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        auto [ptr, ec] = std::from_chars(first, last, wide);
        if (ec != std::errc() || ptr != last || wide < std::numeric_limits<std::int32_t>::min() ||
            wide > std::numeric_limits<std::int32_t>::max()) {
            // Moves back so that the reported offset is the start of the number, not its end.
            pos_ = start;
            fail("an integer does not fit in 32 bits");
            return false;
        }
        out = static_cast<std::int32_t>(wide);
        return true;
    }

    bool parseHex4(std::uint32_t& out) {
        // Checking for all four digits up front is what allows the loop to index text_ without
        // testing for the end.
        if (pos_ + 4 > text_.size()) {
            fail("a \\u escape is cut short");
            return false;
        }
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text_[pos_++];
            out <<= 4;
            if (c >= '0' && c <= '9') {
                out |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                out |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                out |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                fail("a \\u escape has a character that is not hexadecimal");
                return false;
            }
        }
        return true;
    }

    // Writes one code point as one to four UTF-8 bytes: 0xE9 becomes C3 A9, and 0x1F600 becomes F0
    // 9F 98 80. Surrogates must be combined or refused beforehand, as parseEscape does, since
    // nothing here checks for them.
    static void appendUtf8(std::string& s, std::uint32_t cp) {
        if (cp < 0x80) {
            s.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // Expects the backslash to be consumed already and appends the decoded character to out.
    bool parseEscape(std::string& out) {
        if (atEnd()) {
            fail("a key ends inside an escape");
            return false;
        }
        char c = text_[pos_++];
        switch (c) {
            case '"':
                out.push_back('"');
                return true;
            case '\\':
                out.push_back('\\');
                return true;
            case '/':
                out.push_back('/');
                return true;
            case 'b':
                out.push_back('\b');
                return true;
            case 'f':
                out.push_back('\f');
                return true;
            case 'n':
                out.push_back('\n');
                return true;
            case 'r':
                out.push_back('\r');
                return true;
            case 't':
                out.push_back('\t');
                return true;
            case 'u':
                break;
            default:
                fail("a key has an unknown escape");
                return false;
        }
        std::uint32_t cp = 0;
        if (!parseHex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            fail("a key has a lone low surrogate");
            return false;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            // If parseHex4 fails here, its message stands, because fail keeps the first one.
            if (!consumeWord("\\u") || !parseHex4(low) || low < 0xDC00 || low > 0xDFFF) {
                fail("a key has a high surrogate without its low half");
                return false;
            }
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, cp);
        return true;
    }

    // Bytes from 0x80 up are kept as they are, so a key that is not valid UTF-8 still comes back
    // exactly as it was stored.
    bool parseString(std::string& out) {
        // The caller must have seen the quote with peek(), as this steps over it unchecked.
        ++pos_;  // the opening quote
        while (true) {
            if (atEnd()) {
                fail("a key is not closed");
                return false;
            }
            char c = text_[pos_++];
            if (c == '"') return true;
            if (c == '\\') {
                if (!parseEscape(out)) return false;
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                // Steps back so that the offset names the control character itself.
                --pos_;
                fail("a key has a raw control character");
                return false;
            }
            out.push_back(c);
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

// Escapes what parseString would refuse or misread: quotes, backslashes and control characters.
// 0x7F is escaped too, though the parser would take it raw.
void appendQuoted(std::string& out, const std::string& key) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : key) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the < 0x20 test;
        // the unsigned copy keeps them out of the escape branch.
        auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (u < 0x20 || u == 0x7F) {
                    out += "\\u00";
                    out.push_back(kHex[u >> 4]);
                    out.push_back(kHex[u & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

}  // namespace

// error may be null and is written only on failure, so a caller's string keeps its old content
// after a successful parse.
std::optional<StoreEntries> parseStore(std::string_view text, std::string* error) {
    if (text.size() > kMaxStoreFileBytes) {
        if (error)
            *error = "the file is larger than " + std::to_string(kMaxStoreFileBytes) + " bytes";
        return std::nullopt;
    }
    Parser parser(text);
    auto entries = parser.parse();
    if (!entries && error) *error = parser.error();
    return entries;
}

std::string serializeStore(const StoreEntries& entries) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : entries) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        appendQuoted(out, key);
        out += ": ";
        if (const bool* b = std::get_if<bool>(&value)) {
            out += *b ? "true" : "false";
        } else {
            out += std::to_string(std::get<std::int32_t>(value));
        }
    }
    // With no entries, first is still true and the result is "{}" plus a newline, without a blank
    // line between the braces.
    out += first ? "}\n" : "\n}\n";
    return out;
}

}  // namespace engine
