/*
 * Answers questions about a scene's resources from one shared set of callbacks, where an unset one
 * has a fixed fallback.
 */
#include "engine/storage/resource_arrival.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
ResourceArrival& arrival() {
    static ResourceArrival current;
    return current;
}
}  // namespace

void setResourceArrival(ResourceArrival a) { arrival() = std::move(a); }

bool sceneResourcesReady(std::string_view sceneFile) {
    const auto& ready = arrival().ready;
    return !ready || ready(sceneFile);
}

float sceneResourcesProgress(std::string_view sceneFile) {
    // Readiness outranks the reported share: a ready scene gives 1 even if progress says 0.4, and
    // an unready one without a progress callback gives 0.
    if (sceneResourcesReady(sceneFile)) return 1.f;
    const auto& progress = arrival().progress;
    const float share = progress ? progress(sceneFile) : 0.f;
    return share >= 0.f ? std::min(share, 1.f) : 0.f;  // also a share that is not a number
}

void hurrySceneResources(std::string_view sceneFile) {
    if (const auto& hurry = arrival().hurry) hurry(sceneFile);
}

}  // namespace engine
