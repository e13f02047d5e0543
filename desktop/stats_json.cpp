/*
 * Gathers the runner's figures into one JSON object, joining the director's record of the last
 * frame with counts taken from the live game at the moment of the call. It only reads, so asking
 * changes nothing in the scene.
 */
#include "desktop/stats_json.h"

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "engine/particle/particle_system.h"
#include "engine/render/texture_cache.h"

using namespace engine;
using nlohmann::json;

namespace {

// Adds a node's own count to those of its whole subtree: a node with 2 actions whose two leaf
// children have 1 and 3 gives 6.
std::size_t actionsUnder(const Node& node) {
    std::size_t actions = node.runningActionCount();
    for (const auto& child : node.getChildren()) actions += actionsUnder(*child);
    return actions;
}

/// The actions stepped each frame: those of the running scene and, during a transition, of the
/// two scenes it stands between (they are not its children).
std::size_t runningActions() {
    const Scene* running = Director::getInstance()->getRunningScene();
    if (!running) return 0;
    std::size_t actions = actionsUnder(*running);
    if (const auto* transition = dynamic_cast<const TransitionScene*>(running)) {
        // Either side may be null and is then skipped.
        for (const Scene* side : {transition->getInScene(), transition->getOutScene()})
            if (side) actions += actionsUnder(*side);
    }
    return actions;
}

}  // namespace

json describeFrameStats() {
    const Director& director = *Director::getInstance();
    const FrameStats& frame = director.getLastFrameStats();
    const TextureCache& textures = TextureCache::instance();
    // Each entry is a pair led by a string, which is what makes the library build an object here
    // and not an array.
    return {
        {"frame", director.getFrameCount()},
        {"drawCalls", frame.drawCalls},
        {"quads", frame.quads},
        {"overdraw", frame.fill},
        {"nodes", Node::liveCount()},
        {"actions", runningActions()},
        {"particleSystems", ParticleSystem::liveCount()},
        {"textures", textures.size()},
        {"textureBytes", textures.decodedBytes()},
        {"updateMicros", frame.updateMicros},
        {"drawMicros", frame.drawMicros},
    };
}
