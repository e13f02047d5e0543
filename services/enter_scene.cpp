#include "services/enter_scene.h"

#include <string>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/storage/resource_arrival.h"
#include "services/resource_wait.h"

namespace {

constexpr double kTiledFadeSeconds = 0.5;

/// Ends every action, timer and per-frame update of `node` and of everything below it.
void stopEverythingBelow(engine::Node& node) {
    node.stopAllActions();
    node.unscheduleAllCallbacks();
    node.stopUpdate();
    const auto children = node.getChildren();  // held: the walk must not see the list change
    for (const auto& child : children) stopEverythingBelow(*child);
}

/// The scene being left stays on screen through the fade but does nothing more: whatever it had
/// planned (a hand-over to the finale, a reward's way to the hub, a voice, the next panel)
/// would otherwise happen during the fade, and a second scene change would override the first.
void stopTheSceneLeft(engine::Scene* running) {
    if (!running) return;
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
        // Cut short: the scene it was bringing in is left too.
        if (engine::Scene* in = transition->getInScene()) stopEverythingBelow(*in);
        if (engine::Scene* out = transition->getOutScene()) stopEverythingBelow(*out);
        return;
    }
    stopEverythingBelow(*running);
}

}  // namespace

bool enterScene(std::shared_ptr<engine::Scene> next, SceneEntry entry, std::string_view what,
                std::string_view askedBy) {
    // An empty scene would show the player a blank screen with nothing to press.
    if (!next || next->getChildrenCount() == 0) {
        engine::log(engine::LogPriority::Error, "scene",
                    "the scene of " + std::string(what) + " could not be built (asked for by " +
                        std::string(askedBy) + "); the game stays where it is");
        return false;
    }
    auto* director = engine::Director::getInstance();
    engine::Scene* left = director->getRunningScene();
    if (entry == SceneEntry::tiledFade) {
        auto fade = engine::TiledFadeTransition::create(kTiledFadeSeconds, next);
        if (!fade) return false;  // logged by the transition
        director->replaceScene(std::move(fade));
    } else {
        director->replaceScene(std::move(next));
    }
    stopTheSceneLeft(left);
    return true;
}

bool enterSceneWhenLoaded(const std::function<std::shared_ptr<engine::Scene>()>& build,
                          SceneEntry entry, std::string_view sceneFile, std::string_view askedBy) {
    if (engine::sceneResourcesReady(sceneFile))
        return enterScene(build ? build() : nullptr, entry, sceneFile, askedBy);
    auto wait = ResourceWait::create(std::string(sceneFile), build, entry, std::string(askedBy));
    return enterScene(wait, entry, sceneFile, askedBy);
}
