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
