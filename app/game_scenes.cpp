/*
 * Registers a lambda that builds a new hub scene when called, paired with its scene file.
 */
#include "app/game_scenes.h"

#include "frontend/main_interface.h"
#include "services/hub_entry.h"

void registerGameScenes() {
    hub::registerMaker({[] { return std::shared_ptr<engine::Scene>(MainInterface::createScene()); },
                        MainInterface::kSceneFile});
}
