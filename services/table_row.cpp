#include "services/table_row.h"

#include <string>

#include "engine/base/log.h"

int checkedNumber(int n, int count, const char* tag, const char* what) {
    if (n >= 1 && n <= count) return n;
    engine::log(engine::LogPriority::Warn, tag,
                std::string(what) + " " + std::to_string(n) + " is not one of 1 to " +
                    std::to_string(count) + "; using 1");
    return 1;
}
