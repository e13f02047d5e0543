#include "engine/base/release_pool.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::shared_ptr<const void>>& pool() {
    static std::vector<std::shared_ptr<const void>> p;
    return p;
}
}  // namespace

void deferRelease(std::shared_ptr<const void> object) {
    if (object) pool().push_back(std::move(object));
}

void drainReleasePool() {
    // Destructors may defer more objects; keep draining until nothing is left.
    while (!pool().empty()) {
        std::vector<std::shared_ptr<const void>> batch;
        batch.swap(pool());
        batch.clear();
    }
}

}  // namespace engine
