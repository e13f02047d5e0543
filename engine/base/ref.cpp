/*
 * Turns the use of a missing or destroyed node into one Error line naming its type.
 */
#include "engine/base/ref.h"

#include <string>

#include "engine/base/log.h"

namespace engine::detail {

void reportGoneHandle(std::string_view typeName) {
    log(LogPriority::Error, "engine",
        "a node that is missing or gone was used (" + std::string(typeName) + "); ignored");
}

}  // namespace engine::detail
