#include "services/saved_pictures.h"

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "services/numbered.h"
#include "services/progress_keys.h"

namespace {
constexpr const char* kTag = "album";
}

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
    return n >= 0 && engine::Files::instance().isFileExist(pictureFullPath(kind, n));
}

int pictureCounter(PictureKind kind) {
    const int counter = engine::KeyValueStore::getInstance().getInt(pictureCounterKey(kind));
    if (counter >= 0 && counter <= kMaxPictureNumber) return counter;
    engine::log(engine::LogPriority::Warn, kTag,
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

std::shared_ptr<const engine::Texture> loadPictureForShowing(PictureKind kind, int n) {
    const std::string path = pictureFullPath(kind, n);
    // A picture the game saved is never larger than the canvas; a bigger one (copied in from
    // elsewhere) would cost its full size in memory for a frame that shows it shrunk anyway.
    if (const auto size = engine::Image::readPngSize(path)) {
        if (size->width > kMaxShownPictureWidth || size->height > kMaxShownPictureHeight) {
            engine::log(engine::LogPriority::Warn, kTag,
                        "not showing " + path + ": " + std::to_string(size->width) + " x " +
                            std::to_string(size->height) + " is larger than the screen");
            return nullptr;
        }
    }
    // Decoded off the game thread like every picture; the album's first frame need not wait.
    return engine::TextureCache::loadUncached(path);  // logs why when it fails
}
