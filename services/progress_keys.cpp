#include "services/progress_keys.h"

#include <optional>
#include <string>
#include <variant>

#include "engine/base/log.h"
#include "engine/storage/key_value_store.h"

namespace keys {

void writeFirstPlayDefaults() {
    // One write with the mark: if it fails (a full disk), none of it is saved and the next hub
    // visit still sees a first play and writes everything again, rather than starting with no
    // coins and no dress for good.
    engine::KeyValueStore::getInstance().setMany({{currentLevel, 1},
                                                  {goldCoinsNum, 30},
                                                  {currentHeadwearId, 1},
                                                  {currentHairId, 1},
                                                  {currentClothId, 1},
                                                  {cardImageId, 1},
                                                  {reloadImageId, 1},
                                                  {isFirstPlay, true}});
}

bool firstPlayDone() {
    auto& store = engine::KeyValueStore::getInstance();
    // The mark's type is looked at first: reading a number as a boolean would give false.
    std::optional<engine::KeyValueStore::Value> mark;
    for (const auto& [key, value] : store.entries())
        if (key == isFirstPlay) mark = value;
    if (!mark) return false;
    if (const bool* played = std::get_if<bool>(&*mark)) return *played;
    engine::log(engine::LogPriority::Warn, "store",
                std::string(isFirstPlay) +
                    " holds a number, not true or false; taken as played, so the progress is "
                    "kept, and set to true");
    store.setBool(isFirstPlay, true);
    return true;
}

}  // namespace keys
