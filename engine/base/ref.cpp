/*
 * Logs the use of a handle whose node is gone, with the node's type shortened to a readable name.
 */
#include "engine/base/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "engine/base/log.h"

namespace engine::detail {

std::string readableKindName(const std::type_info& kind) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status);
    // A failed demangle falls back to the raw type name.
    std::string name = status == 0 && demangled ? demangled : kind.name();
    std::free(demangled);  // NOLINT(cppcoreguidelines-no-malloc): the demangler's own buffer
    // The longer prefix must come first: engine::ui::X gives X, while engine:: tried first would
    // return ui::X.
    for (const std::string_view prefix : {"engine::ui::", "engine::"}) {
        if (name.rfind(prefix, 0) == 0) return name.substr(prefix.size());
    }
    return name;
}

void reportGoneHandle(const std::type_info& kind, HandleOrigin* origin) {
    // With no origin there is no flag to remember an earlier report.
    if (!origin) {
        log(LogPriority::Error, "engine",
            "a node that is missing or gone was used (" + readableKindName(kind) + "); ignored");
        return;
    }
    if (origin->reported) return;
    origin->reported = true;
    log(LogPriority::Error, "engine",
        "a node that is gone was used: " + origin->where + " (" + readableKindName(kind) +
            "); ignored");
}

}  // namespace engine::detail
