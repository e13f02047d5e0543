#include "services/progress_keys.h"

#include "engine/storage/key_value_store.h"

namespace keys {

void writeFirstPlayDefaults() {
    auto& store = engine::KeyValueStore::getInstance();
    // "isFirstPlay" goes last: if a write fails half-way (a full disk), the next hub visit
    // still sees a first play and writes everything again, rather than starting with no coins
    // and no dress for good.
    store.setInt(currentLevel, 1);
    store.setInt(goldCoinsNum, 30);
    store.setInt(currentHeadwearId, 1);
    store.setInt(currentHairId, 1);
    store.setInt(currentClothId, 1);
    store.setInt(cardImageId, 1);
    store.setInt(reloadImageId, 1);
    store.setBool(isFirstPlay, true);
}

}  // namespace keys
