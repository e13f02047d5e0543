#include "services/saved_pictures.h"

#include "engine/base/log.h"
#include "engine/node/sprite.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "services/numbered.h"
#include "services/progress_keys.h"

std::string pictureFileName(PictureKind kind, int n) {
    return numbered(kind == PictureKind::reload ? "reloadImage_" : "cardImage_", n, ".png");
}

std::string pictureFullPath(PictureKind kind, int n) {
    return engine::Files::instance().getWritablePath() + pictureFileName(kind, n);
}

const char* pictureCounterKey(PictureKind kind) {
    return kind == PictureKind::reload ? keys::reloadImageId : keys::cardImageId;
}

bool pictureExists(PictureKind kind, int n) {
    const std::string path = pictureFullPath(kind, n);
    return engine::Files::instance().isFileExist(path) && engine::Sprite::create(path) != nullptr;
}

int pictureCounter(PictureKind kind) {
    const int counter = engine::KeyValueStore::getInstance().getInt(pictureCounterKey(kind));
    if (counter >= 0 && counter <= kMaxPictureNumber) return counter;
    engine::log(engine::LogPriority::Warn, "album",
                std::string(pictureCounterKey(kind)) + " holds " + std::to_string(counter) +
                    ", outside 0 to " + std::to_string(kMaxPictureNumber) + "; clamped");
    return counter < 0 ? 0 : kMaxPictureNumber;
}

int existingPictureCount(PictureKind kind) {
    const int counter = pictureCounter(kind);
    int count = 0;
    for (int n = 0; n <= counter; ++n)
        if (pictureExists(kind, n)) ++count;
    return count;
}
