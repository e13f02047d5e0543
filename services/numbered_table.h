#pragma once
// Numbered tables and rows: whatever the game numbers from 1 (the rows of a level's tables, the
// numbered nodes of a scene file: "spr_1" to "spr_6"), read through one checked accessor. Item
// numbers come from the store and from node tags, and a damaged store (or a tester's `set`) may
// hold any integer: a number outside is told and read as 1, never outside the table.

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/node/node.h"
#include "services/numbered.h"

/// The line of a number outside a table: "<what> <n> is not one of 1 to <count>; <consequence>".
void logOutsideTable(const char* what, int n, int count, const char* consequence);

/// n when it is one of 1 to `count`; otherwise the line of a number outside (naming `what`) and
/// 1: for a number that picks among things kept elsewhere (pictures, layouts), not in a table.
[[nodiscard]] int checkedNumber(int n, int count, const char* what);

/// Items 1 to N. `what` names one item for the log line ("a cake panel").
template <class Item, std::size_t N>
class NumberedTable {
public:
    static_assert(N > 0, "a numbered table has an item 1");

    /// One item with its number, as iteration gives it: `for (auto [n, item] : table)`.
    template <class Ref>
    struct Entry {
        int n;
        Ref& item;
    };
    template <class Ref, class Table>
    class Iterator {
    public:
        Iterator(Table* table, int n) : table_(table), n_(n) {}
        Entry<Ref> operator*() const {
            return {n_, table_->items_[static_cast<std::size_t>(n_ - 1)]};
        }
        Iterator& operator++() {
            ++n_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return n_ != other.n_; }

    private:
        Table* table_;
        int n_;
    };

    constexpr NumberedTable() = default;
    constexpr NumberedTable(const char* what, std::array<Item, N> items)
        : what_(what), items_(items) {}
    /// An empty row, whose items are set later (numbered nodes: findNumbered).
    constexpr explicit NumberedTable(const char* what) : what_(what) {}

    [[nodiscard]] static constexpr int count() { return static_cast<int>(N); }
    /// Whether n is one of 1 to N.
    [[nodiscard]] static constexpr bool holds(int n) { return n >= 1 && n <= count(); }

    /// Item n. A number outside 1 to N logs one line naming the table and the number, and gives
    /// item 1.
    [[nodiscard]] const Item& at(int n) const { return items_[index(n)]; }
    [[nodiscard]] Item& at(int n) { return items_[index(n)]; }
    /// n when it is one of 1 to N; otherwise the same line as `at`, and 1.
    [[nodiscard]] int checked(int n) const { return static_cast<int>(index(n)) + 1; }
    /// Item n; outside 1 to N, `safe` and one line saying `consequence`: for a table where item
    /// 1 would be a wrong choice and the scene rather goes on without the item.
    [[nodiscard]] const Item& atOr(int n, const Item& safe, const char* consequence) const {
        if (holds(n)) return items_[static_cast<std::size_t>(n - 1)];
        logOutsideTable(what_, n, count(), consequence);
        return safe;
    }

    /// The items in order, for what treats them all alike (a drifting row).
    [[nodiscard]] const std::array<Item, N>& items() const { return items_; }

    [[nodiscard]] auto begin() { return Iterator<Item, NumberedTable>(this, 1); }
    [[nodiscard]] auto end() { return Iterator<Item, NumberedTable>(this, count() + 1); }
    [[nodiscard]] auto begin() const { return Iterator<const Item, const NumberedTable>(this, 1); }
    [[nodiscard]] auto end() const {
        return Iterator<const Item, const NumberedTable>(this, count() + 1);
    }

private:
    [[nodiscard]] std::size_t index(int n) const {
        if (holds(n)) return static_cast<std::size_t>(n - 1);
        logOutsideTable(what_, n, count(), "using 1");
        return 0;
    }

    const char* what_ = "an item";
    std::array<Item, N> items_{};
};

/// A row of numbered nodes.
template <class T, std::size_t N>
using NodeRow = NumberedTable<engine::Ref<T>, N>;

/// A row of N numbered nodes below `under`: node n at prefix + n + suffix ("panel/spr_3"), each
/// looked up as Node::find does (a missing one is told by its path and file and stays an empty
/// handle, whose uses are ignored).
template <class T, std::size_t N>
[[nodiscard]] NodeRow<T, N> findNumbered(const engine::Node& under, const char* what,
                                         std::string_view prefix, std::string_view suffix = {}) {
    NodeRow<T, N> row(what);
    for (auto [n, node] : row) node = under.find<T>(numbered(prefix, n, suffix));
    return row;
}
