/*
 * Checks 1-based numbers against a row count, logging and replacing those outside: with a count of
 * 5, both 0 and 6 give 1.
 */
#include "services/table_row.h"

#include <string>

#include "engine/base/log.h"

void logOutOfTable(int n, int count, const char* tag, const char* what, const char* consequence) {
    engine::log(engine::LogPriority::Warn, tag,
                std::string(what) + " " + std::to_string(n) + " is not one of 1 to " +
                    std::to_string(count) + "; " + consequence);
}

int checkedNumber(int n, int count, const char* tag, const char* what) {
    if (n >= 1 && n <= count) return n;
    logOutOfTable(n, count, tag, what, "using 1");
    return 1;
}
