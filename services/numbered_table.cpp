/*
 * Range checking for numbers counted from 1, with the shared warning line.
 */
#include "services/numbered_table.h"

#include <string>

#include "engine/base/log.h"

void logOutsideTable(const char* what, int n, int count, const char* consequence) {
    engine::log(engine::LogPriority::Warn, "tables",
                std::string(what) + " " + std::to_string(n) + " is not one of 1 to " +
                    std::to_string(count) + "; " + consequence);
}

// With a count of 8, 8 comes back unchanged, while 0 and 9 are logged and become 1.
int checkedNumber(int n, int count, const char* what) {
    if (n >= 1 && n <= count) return n;
    logOutsideTable(what, n, count, "using 1");
    return 1;
}
