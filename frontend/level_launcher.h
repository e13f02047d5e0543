#pragma once
// The levels behind the hub's cards.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/node/scene.h"

/// A level card: the value the hub stores in "currentLevel" when it starts the level, the
/// level's scene file (whose resources must have arrived) and its scene factory (empty while the
/// level is not part of the game yet).
struct LevelEntry {
    std::string_view cardName;
    int currentLevel;
    std::string_view sceneFile;
    std::function<std::shared_ptr<engine::Scene>()> create;
};

/// The entry of a card ("img_1" to "img_4"), or nullptr for any other name.
const LevelEntry* levelForCard(std::string_view cardName);
