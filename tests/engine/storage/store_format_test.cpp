/*
 * Checks serializeStore() and parseStore() against each other and against hand-written text. The
 * round trip, truncation and corruption tests start from the entries of sample(), while two tables
 * hold spellings that must be accepted or refused. parseStore() gives an optional and writes its
 * reason through a pointer; the refusal and corruption tests also check that reason.
 */
#include "engine/storage/store_format.h"

#include <gtest/gtest.h>

#include <random>

namespace engine {
namespace {

// Covers numbers, both booleans, the lowest 32-bit int and keys that need escaping or hold a
// three-byte UTF-8 character. The lowest int is a subtraction because 2147483648 does not fit an
// int, so its negated literal would have a wider type.
StoreEntries sample() {
    return {{"goldCoins_num", 30},
            {"isFirstPlay", true},
            {"isPlaySound", false},
            {"neg", -2147483647 - 1},
            {"quote\"back\\slash\ncontrol\x01", 1},
            {"snowman \xE2\x98\x83", 2}};
}

TEST(StoreFormat, SerializedEntriesParseBackEqual) {
    for (const StoreEntries& entries : {StoreEntries{}, sample()}) {
        std::string error;
        auto parsed = parseStore(serializeStore(entries), &error);
        // Stops the test here on failure, since the next line dereferences the optional.
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(*parsed, entries);
    }
}

TEST(StoreFormat, AcceptsStandardJsonSpellingsOfTheSameContent) {
    struct Case {
        const char* text;
        StoreEntries expected;
    };
    // The escaped pair d83c, df82 joins to the single code point 1F382, whose UTF-8 form is the
    // four bytes F0 9F 8E 82. The key with a zero byte is built by length because a plain literal
    // would end at that byte.
    const Case cases[] = {
        {"{}", {}},
        {" \r\n\t{ } \n", {}},
        {"{\"a\":1,\"b\":true}", {{"a", 1}, {"b", true}}},
        {"{\"a\": -0}", {{"a", 0}}},
        {"{\"\\u0041\\u00e9\\u4e2d\": 1}", {{"A\xC3\xA9\xE4\xB8\xAD", 1}}},
        {"{\"\\ud83c\\udf82\": 1}", {{"\xF0\x9F\x8E\x82", 1}}},
        {"{\"\\/\\b\\f\\n\\r\\t\\\"\\\\\": 1}", {{"/\b\f\n\r\t\"\\", 1}}},
        {"{\"\\u0000\": 1}", {{std::string(1, '\0'), 1}}},
        {"{\"a\": 2147483647, \"b\": -2147483648}", {{"a", 2147483647}, {"b", -2147483647 - 1}}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto parsed = parseStore(c.text, &error);
        ASSERT_TRUE(parsed) << c.text << ": " << error;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

TEST(StoreFormat, RejectsEverythingElseWithAReason) {
    // Some of these are valid JSON but no valid store: 1e3, an array or string as a value, or a
    // top level that is no object. Others break JSON itself, such as a lone half of a surrogate
    // pair, a raw tab inside a key or text after the closing brace.
    const char* cases[] = {
        "{\"a\": 01}",
        "{\"a\": +1}",
        "{\"a\": 1e3}",
        "{\"a\": -}",
        "{\"a\": tru}",
        "{\"a\": True}",
        "{\"a\": 1,}",
        "{,}",
        "{\"a\" 1}",
        "{\"a\": 1 \"b\": 2}",
        "{\"\\x41\": 1}",
        "{\"\\u12\": 1}",
        "{\"\\u12g4\": 1}",
        "{\"\\udc00\": 1}",
        "{\"\\ud800\": 1}",
        "{\"\\ud800\\u0041\": 1}",
        "{\"tab\there\": 1}",
        "{'a': 1}",
        "{\"a\": 1}}",
        "{\"a\": 1} {}",
        "\xEF\xBB\xBF{}",
        "{\"a\": [1]}",
        "{\"a\": \"1\"}",
        "{\"a",
        "{\"a\\",
        "{\"a\":",
        "{",
        "\"a\"",
        "true",
        "0",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(parseStore(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(StoreFormat, EveryTruncationOfAFileIsRejected) {
    const std::string full = serializeStore(sample());
    // The final newline is optional whitespace; any cut before it loses content.
    for (std::size_t length = 0; length + 1 < full.size(); ++length) {
        std::string error;
        // The cuts start at length 0, so empty text must be refused too.
        EXPECT_FALSE(parseStore(full.substr(0, length), &error)) << "cut at " << length;
    }
}

TEST(StoreFormat, CorruptedBytesGiveEntriesOrAReasonNeverACrash) {
    const std::string full = serializeStore(sample());
    // The fixed seed repeats the same damage on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<std::size_t> where(0, full.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 5000; ++i) {
        std::string damaged = full;
        // Writes one to four bytes: one for i = 0, four for i = 3, one again for i = 4. A write
        // may hit the same place twice or put back the old byte, so the text can still be valid.
        for (int flips = 1 + i % 4; flips > 0; --flips) {
            damaged[where(rng)] = static_cast<char>(byte(rng));
        }
        std::string error;
        auto parsed = parseStore(damaged, &error);
        // Fails both when entries come with a reason and when neither is given.
        EXPECT_TRUE(parsed.has_value() != !error.empty()) << "exactly one of entries or reason";
    }
}

TEST(StoreFormat, OversizedTextIsRejectedBeforeParsing) {
    std::string error;
    EXPECT_FALSE(parseStore(std::string(kMaxStoreFileBytes + 1, ' '), &error));
    // Blank text of any length holds no object, so the word in the reason is what tells the size
    // limit from an ordinary parse failure.
    EXPECT_NE(error.find("larger"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
