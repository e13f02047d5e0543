#include "services/enter_scene.h"

#include <string>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/storage/resource_arrival.h"
#include "services/resource_wait.h"

namespace {
constexpr double kTiledFadeSeconds = 0.5;
}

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
    if (entry == SceneEntry::tiledFade) {
        auto fade = engine::TiledFadeTransition::create(kTiledFadeSeconds, next);
        if (!fade) return false;  // logged by the transition
        director->replaceScene(std::move(fade));
    } else {
        director->replaceScene(std::move(next));
    }
    return true;
}

bool enterSceneWhenLoaded(const std::function<std::shared_ptr<engine::Scene>()>& build,
                          SceneEntry entry, std::string_view sceneFile, std::string_view askedBy) {
    if (engine::sceneResourcesReady(sceneFile))
        return enterScene(build ? build() : nullptr, entry, sceneFile, askedBy);
    auto wait = ResourceWait::create(std::string(sceneFile), build, entry, std::string(askedBy));
    return enterScene(wait, entry, sceneFile, askedBy);
}
