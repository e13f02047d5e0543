#include "services/progress_keys.h"

#include "engine/storage/key_value_store.h"

namespace keys {

void writeFirstPlayDefaults() {
    auto& store = engine::KeyValueStore::getInstance();
    store.setBool(isFirstPlay, true);
    store.setInt(currentLevel, 1);
    store.setInt(goldCoinsNum, 30);
    store.setInt(currentHeadwearId, 1);
    store.setInt(currentHairId, 1);
    store.setInt(currentClothId, 1);
    store.setInt(cardImageId, 1);
    store.setInt(reloadImageId, 1);
}

}  // namespace keys
