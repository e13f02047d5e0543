/*
 * Finds the scene the player sees and gives its class name for reports. A running transition
 * stands for its incoming scene. A plain engine scene is named after its first direct child of a
 * non-engine type, or by its own type if it has none.
 */
#include "app/shown_scene.h"

#include <set>
#include <string_view>

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/node/scene.h"

using namespace engine;

namespace {

// Names must match getTypeName exactly. An engine type left out of this list would be reported as
// a game class.
bool isEngineKind(std::string_view type) {
    static const std::set<std::string_view> kinds = {
        "Node",         "Scene",          "Layer",     "Sprite",          "ColorLayer",
        "ClippingNode", "Button",         "ImageView", "AtlasLabel",      "ScrollView",
        "Panel",        "ParticleSystem", "Widget",    "TransitionScene", "TiledFadeTransition"};
    return kinds.count(type) > 0;
}

std::string sceneClass(const Node& scene) {
    if (!isEngineKind(scene.getTypeName())) return std::string(scene.getTypeName());
    for (const auto& child : scene.getChildren())
        if (!isEngineKind(child->getTypeName())) return std::string(child->getTypeName());
    return std::string(scene.getTypeName());
}

}  // namespace

Scene* shownScene() {
    Scene* running = Director::getInstance()->getRunningScene();
    // The cast of a null pointer is null, so without a running scene the function returns nullptr.
    if (const auto* transition = dynamic_cast<const TransitionScene*>(running)) {
        if (Scene* in = transition->getInScene()) return in;
    }
    return running;
}

std::string gameSceneClass(const Scene& running) {
    if (const auto* transition = dynamic_cast<const TransitionScene*>(&running)) {
        if (const Scene* in = transition->getInScene()) return sceneClass(*in);
    }
    return sceneClass(running);
}
