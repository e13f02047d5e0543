// The scenario tests' log rule: a warning or an error nobody declared breaks it, a declared line
// must come, and an allowance covers only the lines logged while it lives.

#include "tests/support/log_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/support/log_capture.h"

namespace {

using engine::LogPriority;
using testing_support::LogCapture;
using testing_support::LogRule;

// Each line gets the tag "scene", so a declared text can match the message alone or the joined
// form "scene: no node".
void say(LogPriority priority, const char* message) { engine::log(priority, "scene", message); }

TEST(LogRule, OnlyUndeclaredWarningsAndErrorsBreakIt) {
    struct Case {
        const char* name;
        LogPriority priority;
        const char* declared;  // nullptr: nothing declared
        std::size_t breaches;
    };
    // A declared text that fits no line costs two breaches: the error it did not cover and the
    // text that never came. A debug line needs no declaration, yet it fulfils one.
    const Case cases[] = {
        {"a debug line", LogPriority::Debug, nullptr, 0},
        {"an info line", LogPriority::Info, nullptr, 0},
        {"a warning", LogPriority::Warn, nullptr, 1},
        {"an error", LogPriority::Error, nullptr, 1},
        {"a declared error", LogPriority::Error, "btnNode/retrunBtn", 0},
        {"declared by its tag and message", LogPriority::Error, "scene: no node", 0},
        {"declared by a text of another line", LogPriority::Error, "Layer/Album.csb", 2},
        {"a declared debug line", LogPriority::Debug, "retrunBtn", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogRule rule;
        if (c.declared) rule.expect(c.declared);
        say(c.priority, "no node btnNode/retrunBtn");
        const std::vector<std::string> breaches = rule.breaches();
        ASSERT_EQ(breaches.size(), c.breaches);
        // Without a breach there is no breaches[0] to read.
        if (c.breaches == 0) continue;
        // The report quotes the whole text, tag included. When a declared text also failed to
        // come, the logged line is still the first entry.
        EXPECT_NE(breaches[0].find("\"scene: no node btnNode/retrunBtn\""), std::string::npos)
            << breaches[0];
        EXPECT_NE(breaches[0].find(c.priority == LogPriority::Warn ? "warning" : "error"),
                  std::string::npos)
            << breaches[0];
    }
}

// One expected text covers each line that holds it: "gone" takes both errors. That leaves the two
// pictures and "never said", 3 breaches from 4 lines and 2 declarations.
TEST(LogRule, EveryUndeclaredLineIsReportedAndAnExpectedLineThatNeverCameToo) {
    LogRule rule;
    rule.expect("gone");
    rule.expect("never said");
    say(LogPriority::Error, "a node that is missing or gone was used");
    say(LogPriority::Error, "a node that is missing or gone was used");
    say(LogPriority::Warn, "missing picture a.png");
    say(LogPriority::Warn, "missing picture b.png");
    const std::vector<std::string> breaches = rule.breaches();
    ASSERT_EQ(breaches.size(), 3u);
    EXPECT_NE(breaches[0].find("a.png"), std::string::npos) << breaches[0];
    EXPECT_NE(breaches[1].find("b.png"), std::string::npos) << breaches[1];
    EXPECT_NE(breaches[2].find("\"never said\" was expected"), std::string::npos) << breaches[2];
    // lines() keeps the declared lines too, so all 4 are there.
    EXPECT_EQ(rule.lines().size(), 4u);
}

TEST(LogRule, AnAllowanceCoversTheLinesOfItsLifeOnly) {
    LogRule rule;
    say(LogPriority::Error, "progress not saved (before)");
    {
        // The allowance has to be held in a named variable: its window lasts as long as the
        // object, and a discarded result would end at once.
        const LogRule::Allowance diskFull = rule.allow("progress not saved");
        say(LogPriority::Error, "progress not saved (during)");
        say(LogPriority::Error, "missing picture a.png (during, another text)");
        const std::vector<std::string> meanwhile = rule.breaches();
        // The two breaches are "(before)" and the picture line, whose text the allowance does not
        // match.
        EXPECT_EQ(meanwhile.size(), 2u) << "an open allowance covers the lines so far";
    }
    say(LogPriority::Error, "progress not saved (after)");
    const std::vector<std::string> breaches = rule.breaches();
    // Closing the window keeps "(during)" covered and adds only "(after)". Breaches come in the
    // order the lines were logged.
    ASSERT_EQ(breaches.size(), 3u);
    EXPECT_NE(breaches[0].find("(before)"), std::string::npos);
    EXPECT_NE(breaches[1].find("a.png"), std::string::npos);
    EXPECT_NE(breaches[2].find("(after)"), std::string::npos);

    // An allowance that no line used is no breach.
    LogRule quiet;
    { const LogRule::Allowance unused = quiet.allow("progress not saved"); }
    EXPECT_TRUE(quiet.breaches().empty());
}

TEST(LogRule, AMovedAllowanceClosesOnceWhereItEnds) {
    LogRule rule;
    std::optional<LogRule::Allowance> kept;
    {
        LogRule::Allowance first = rule.allow("store");
        // After the move, `first` still reaches the end of its block and is destroyed there. If
        // that closed the window, the next "store full" would be a breach.
        kept.emplace(std::move(first));
    }
    say(LogPriority::Error, "store full");
    EXPECT_TRUE(rule.breaches().empty()) << "the moved-from allowance did not close the window";
    // This ends the moved allowance. The "store full" logged before it stays covered, so only the
    // one after it counts.
    kept.reset();
    say(LogPriority::Error, "store full");
    EXPECT_EQ(rule.breaches().size(), 1u);
}

TEST(LogRule, SeesTheLinesThatANewerCaptureTakes) {
    LogRule rule;
    {
        // This capture is newer than the rule's own, and a plain older capture would miss the
        // line. Clearing it below empties its own list, not the rule's.
        LogCapture inner;
        say(LogPriority::Error, "inside a test's own capture");
        EXPECT_EQ(inner.size(), 1u);
        inner.clear();
    }
    EXPECT_EQ(rule.breaches().size(), 1u) << "neither the newer capture nor clearing it hides it";
}

}  // namespace
