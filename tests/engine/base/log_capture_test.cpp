// The tests' log capture: what the engine logs reaches the newest capture alive, and standard
// error again once the last capture is gone.

#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

using engine::LogPriority;
using testing_support::LogCapture;

// Three lines go in, and each view of them is checked: the fields of a line, the joined texts, the
// bare messages, the lines of one tag and a text search.
TEST(LogCapture, KeepsEachLineWithItsPriorityTagAndMessage) {
    LogCapture logs;
    engine::log(LogPriority::Warn, "store", "damaged file set aside");
    engine::log(LogPriority::Error, "png", "cannot decode Image/a.png");
    // An empty message is still kept as a line; its text is the tag, a colon and a space, "store:
    // ".
    engine::log(LogPriority::Debug, "store", "");

    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs.lines()[1].priority, LogPriority::Error);
    EXPECT_EQ(logs.lines()[1].tag, "png");
    EXPECT_EQ(logs.lines()[1].message, "cannot decode Image/a.png");
    EXPECT_EQ(logs.texts(),
              (std::vector<std::string>{"store: damaged file set aside",
                                        "png: cannot decode Image/a.png", "store: "}));
    EXPECT_EQ(logs.messages(), (std::vector<std::string>{"damaged file set aside",
                                                         "cannot decode Image/a.png", ""}));
    EXPECT_EQ(logs.tagged("store").size(), 2u);
    EXPECT_TRUE(logs.tagged("sto").empty()) << "a tag is matched whole";
    // joined() ends each text with a newline, the last one too, so the empty message leaves
    // "store: " and then a line end.
    EXPECT_EQ(logs.joined(),
              "store: damaged file set aside\npng: cannot decode Image/a.png\nstore: \n");

    struct Case {
        const char* text;
        std::size_t lines;
    };
    // count() gives the lines whose joined text holds the given text. "png: cannot" matches across
    // the colon, and ": " is found in all 3 lines, even the one with no message.
    const Case cases[] = {
        {"store", 2}, {"png: cannot", 1}, {"Image/a.png", 1}, {": ", 3}, {"absent", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(logs.count(c.text), c.lines) << c.text;
    EXPECT_TRUE(logs.contains("set aside"));
    EXPECT_FALSE(logs.contains("set  aside"));

    // Clearing drops the kept lines but does not end the capture: the line logged next is kept,
    // and is the only one.
    logs.clear();
    EXPECT_TRUE(logs.empty());
    engine::log(LogPriority::Info, "store", "after");
    EXPECT_EQ(logs.texts(), std::vector<std::string>{"store: after"});
}

TEST(LogCapture, NestedCapturesHandTheLinesBackAndTheLastRestoresStandardError) {
    ::testing::internal::CaptureStderr();
    {
        LogCapture outer;
        engine::log(LogPriority::Info, "t", "one");
        {
            LogCapture inner;
            engine::log(LogPriority::Info, "t", "two");
            EXPECT_EQ(inner.messages(), std::vector<std::string>{"two"});
        }
        engine::log(LogPriority::Info, "t", "three");
        EXPECT_EQ(outer.messages(), (std::vector<std::string>{"one", "three"}));
    }
    {
        // Gone out of order: the one still alive keeps getting the lines.
        auto first = std::make_unique<LogCapture>();
        LogCapture second;
        // The older capture goes first here, the reverse of scope order. Its end must not cut off
        // the newer one, which still has to get "four".
        first.reset();
        engine::log(LogPriority::Info, "t", "four");
        EXPECT_EQ(second.messages(), std::vector<std::string>{"four"});
    }
    // Both blocks have ended, so this line is printed. The exact comparison below also proves that
    // "one" to "four" were not.
    engine::log(LogPriority::Warn, "t", "five");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "W/t: five\n")
        << "only the line logged with no capture alive is printed";
}

TEST(LogCapture, ACaptureOfEveryLineAlsoGetsTheLinesOfNewerOnes) {
    // The watcher is the oldest of the three, so a plain capture in its place would get nothing.
    // "one" goes to outer and watcher, "two" to inner and watcher.
    LogCapture watcher(LogCapture::Echo::Off, LogCapture::Reach::Every);
    LogCapture outer;
    engine::log(LogPriority::Info, "t", "one");
    {
        LogCapture inner;
        engine::log(LogPriority::Info, "t", "two");
        EXPECT_EQ(inner.messages(), std::vector<std::string>{"two"});
    }
    EXPECT_EQ(outer.messages(), std::vector<std::string>{"one"}) << "plain captures still nest";
    EXPECT_EQ(watcher.messages(), (std::vector<std::string>{"one", "two"}))
        << "each line once, whatever is newer";
    {
        // Alone, it gets the lines once too.
        LogCapture alone(LogCapture::Echo::Off, LogCapture::Reach::Every);
        engine::log(LogPriority::Info, "t", "three");
        EXPECT_EQ(alone.messages(), std::vector<std::string>{"three"});
    }
}

TEST(LogCapture, EchoPrintsEachLineItKeeps) {
    ::testing::internal::CaptureStderr();
    {
        // An echoed line starts with "log/", not with the priority letter of an uncaptured line
        // such as "W/t: five".
        LogCapture logs(LogCapture::Echo::On);
        engine::log(LogPriority::Error, "album", "no picture 3");
        EXPECT_EQ(logs.texts(), std::vector<std::string>{"album: no picture 3"});
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "log/album: no picture 3\n");
}

}  // namespace
