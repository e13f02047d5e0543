/*
 * Keeps one process-wide observer in a function-local static, without a lock, and calls it if one
 * is set.
 */
#include "engine/storage/file_changes.h"

#include <utility>

namespace engine {

namespace {
std::function<void()>& observer() {
    static std::function<void()> current;
    return current;
}
}  // namespace

void setFileChangeObserver(std::function<void()> o) { observer() = std::move(o); }

void notifyFileChanged() {
    if (const auto& o = observer()) o();
}

}  // namespace engine
