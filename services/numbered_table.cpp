#include "services/numbered_table.h"

#include <string>

#include "engine/base/log.h"

namespace numbered_table_detail {

void logOutside(const char* what, int n, int count) {
    engine::log(engine::LogPriority::Warn, "tables",
                std::string(what) + " " + std::to_string(n) + " is not one of 1 to " +
                    std::to_string(count) + "; using 1");
}

}  // namespace numbered_table_detail

int checkedNumber(int n, int count, const char* what) {
    if (n >= 1 && n <= count) return n;
    numbered_table_detail::logOutside(what, n, count);
    return 1;
}
