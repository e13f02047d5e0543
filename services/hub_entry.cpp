/*
 * Keeps one process-wide recipe for building the hub, which registration replaces and the other
 * functions read.
 */
#include "services/hub_entry.h"

#include "engine/base/log.h"

namespace hub {
namespace {
// Built on first use, so registering works however early it is called.
Maker& registered() {
    static Maker maker;
    return maker;
}
}  // namespace

void registerMaker(Maker maker) { registered() = std::move(maker); }

std::shared_ptr<engine::Scene> create() {
    if (!registered().create) {
        engine::log(engine::LogPriority::Error, "hub",
                    "the hub was asked for before the app registered how to build it");
        return nullptr;
    }
    return registered().create();
}

const std::string& sceneFile() { return registered().sceneFile; }

}  // namespace hub
