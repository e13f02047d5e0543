/*
 * Keeps one process-wide observer and passes it each reported look-up; while it is empty, a report
 * does nothing.
 */
#include "engine/base/lookup_record.h"

namespace engine {
namespace {
LookupObserver& observer() {
    static LookupObserver o;
    return o;
}
}  // namespace

void setLookupObserver(LookupObserver o) { observer() = std::move(o); }

void noteLookup(LookupKind kind, std::string_view what, bool found) {
    if (observer()) observer()(kind, what, found);
}

}  // namespace engine
