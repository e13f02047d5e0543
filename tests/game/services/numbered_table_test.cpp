// The one numbered table: items from 1, a number outside told once per reading and read as 1
// (or as a safe item), iteration with the numbers, and rows filled from numbered nodes.

#include "services/numbered_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/node/node.h"
#include "tests/support/log_capture.h"

namespace {

using testing_support::LogCapture;

// The label leads the logged lines, so the messages expected below depend on it word for word. No
// item equals its own number, so a number returned in place of an item would show.
constexpr NumberedTable<int, 3> kScores{"a score", {10, 20, 30}};

TEST(NumberedTable, ReadsItemsFromOneAndReadsANumberOutsideAsOneWithOneLine) {
    struct Case {
        int n;
        int item;
        bool told;
    };
    // 1 and 3 are the ends of the range, 0 and 4 lie one step outside. INT32_MIN needs the range
    // check to come before any n - 1, which would overflow.
    const Case cases[] = {{1, 10, false}, {3, 30, false}, {0, 10, true},
                          {4, 10, true},  {-7, 10, true}, {INT32_MIN, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        LogCapture logs;
        EXPECT_EQ(kScores.at(c.n), c.item);
        EXPECT_EQ(kScores.checked(c.n), c.told ? 1 : c.n);
        EXPECT_EQ(kScores.holds(c.n), !c.told);
        if (!c.told) {
            EXPECT_TRUE(logs.empty()) << logs.joined();
            continue;
        }
        // Two readings were made, by at and checked, and each tells its own line; holds only
        // answers and logs nothing.
        ASSERT_EQ(logs.size(), 2u) << "one line for each reading: " << logs.joined();
        EXPECT_EQ(logs.lines()[0].priority, engine::LogPriority::Warn);
        EXPECT_EQ(logs.lines()[0].message,
                  "a score " + std::to_string(c.n) + " is not one of 1 to 3; using 1");
    }
}

TEST(NumberedTable, ASafeItemStandsInForANumberOutsideWithItsConsequence) {
    LogCapture logs;
    constexpr int kNone = -1;
    EXPECT_EQ(kScores.atOr(2, kNone, "no score"), 20);
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(kScores.atOr(9, kNone, "no score"), kNone);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs.lines()[0].message, "a score 9 is not one of 1 to 3; no score");
}

TEST(NumberedTable, IteratesItsItemsWithTheirNumbersAndLetsThemBeSet) {
    NumberedTable<std::string, 3> names("a name");
    // The pair is bound by value, yet the assignment must reach the table: iteration has to hand
    // out a reference to the item with each number. The reads below would find empty strings
    // otherwise.
    for (auto [n, name] : names) name = "item " + std::to_string(n);
    std::vector<std::string> seen;
    for (auto [n, name] : names) seen.push_back(std::to_string(n) + "=" + name);
    EXPECT_EQ(seen, (std::vector<std::string>{"1=item 1", "2=item 2", "3=item 3"}));
    EXPECT_EQ(names.at(2), "item 2");
    EXPECT_EQ(names.items().front(), "item 1");
}

TEST(NumberedTable, ARowOfNumberedNodesIsFoundInOneCallAndAMissingOneIsTold) {
    auto root = engine::Node::create();
    root->setName("root");
    auto panel = engine::Node::create();
    panel->setName("panel");
    root->addChild(panel);
    // spr_2 is left out, so the gap lies in the middle of the row and a row that closed up would
    // be noticed.
    for (const char* name : {"spr_1", "spr_3"}) {
        auto cell = engine::Node::create();
        cell->setName(name);
        panel->addChild(cell);
    }
    LogCapture logs;
    const NodeRow<engine::Node, 3> cells =
        findNumbered<engine::Node, 3>(*root, "a cell", "panel/spr_");
    EXPECT_EQ(cells.at(1).get(), panel->getChildByName("spr_1"));
    // The missing node leaves an empty handle at its own number, and spr_3 stays at 3.
    EXPECT_FALSE(cells.at(2));
    EXPECT_EQ(cells.at(3).get(), panel->getChildByName("spr_3"));
    ASSERT_EQ(logs.size(), 1u) << logs.joined();
    EXPECT_NE(logs.lines()[0].message.find("missing node \"panel/spr_2\""), std::string::npos)
        << logs.joined();
}

}  // namespace
