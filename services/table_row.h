#pragma once
// Reading the game's numbered tables safely: item numbers come from the store, and a damaged
// store (or a tester's `set`) may hold any integer.

#include <array>
#include <cstddef>

/// `n` when it is one of 1 to `count`; otherwise one log line, tagged `tag`, naming `what` and
/// the number, and 1, so that a table is never read outside and no file that is not shipped is
/// asked for.
int checkedNumber(int n, int count, const char* tag, const char* what);

/// The log line of a number outside a table of `count` rows: "<what> <n> is not one of 1 to
/// <count>; <consequence>".
void logOutOfTable(int n, int count, const char* tag, const char* what, const char* consequence);

/// Row `n` (1-based) of a table, the number checked as above (row 1 when it is outside).
template <class Row, std::size_t N>
const Row& tableRow(const std::array<Row, N>& table, int n, const char* tag, const char* what) {
    static_assert(N > 0, "a table has rows");
    return table[static_cast<std::size_t>(checkedNumber(n, static_cast<int>(N), tag, what) - 1)];
}

/// Row `n` (1-based) of a table, or `safe` (and one log line, tagged `tag`, naming `what`, the
/// number and `consequence`) when `n` is outside it: for tables where row 1 would be a wrong
/// choice and the scene rather goes on without the item.
template <class Row, std::size_t N>
const Row& tableRowOr(const std::array<Row, N>& table, int n, const Row& safe, const char* tag,
                      const char* what, const char* consequence) {
    if (n >= 1 && static_cast<std::size_t>(n) <= N) return table[static_cast<std::size_t>(n - 1)];
    logOutOfTable(n, static_cast<int>(N), tag, what, consequence);
    return safe;
}
