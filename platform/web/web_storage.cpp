/*
 * Connects the game to storage functions on the JavaScript side. loadWebStorage keeps the caller's
 * callback until cp_storage_loaded reports the end of the load and runs it.
 */
#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <utility>

#include "engine/base/log.h"

extern "C" {
void cp_storage_load(const char* folder);
void cp_storage_sync();
}

namespace engine {

namespace {
std::function<void()>& readyCallback() {
    static std::function<void()> ready;
    return ready;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void cp_storage_loaded(int ok) {
    if (!ok) log(LogPriority::Warn, "storage", "the browser's storage could not be read");
    // Moved to a local first, so a callback that starts another load can store a new one without
    // replacing the function being run.
    auto ready = std::move(readyCallback());
    if (ready) ready();
}

void loadWebStorage(std::function<void()> ready) {
    // Stored before the load starts, so it is in place whenever the answer comes.
    readyCallback() = std::move(ready);
    cp_storage_load(kWebWritableFolder);
}

void syncWebStorage() { cp_storage_sync(); }

}  // namespace engine
