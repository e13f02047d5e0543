#include "services/saved_pictures.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/durable_file.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "services/numbered.h"
#include "services/progress_keys.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "album";

const char* prefixOf(PictureKind kind) {
    return kind == PictureKind::reload ? "reloadImage_" : "cardImage_";
}

/// n when `name` is the kind's prefix, n in plain decimal (as numbered() writes it) and
/// `suffix`; nothing otherwise.
std::optional<int> numberIn(std::string_view name, PictureKind kind, std::string_view suffix) {
    const std::string_view prefix = prefixOf(kind);
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return std::nullopt;
    const std::string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 4 || digits.front() == '0') return std::nullopt;  // 9999 at most
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

/// The names in the writable folder; none when it cannot be read.
template <class Visit>
void forEachWritableName(Visit visit) {
    std::error_code ec;
    fs::directory_iterator it(engine::Files::instance().getWritablePath(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        visit(it->path().filename().string());
}

}  // namespace

std::string pictureFileName(PictureKind kind, int n) { return numbered(prefixOf(kind), n, ".png"); }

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
    int counter = engine::KeyValueStore::getInstance().getInt(pictureCounterKey(kind));
    if (counter < 0 || counter > kMaxPictureNumber) {
        engine::log(engine::LogPriority::Warn, kTag,
                    std::string(pictureCounterKey(kind)) + " holds " + std::to_string(counter) +
                        ", outside 0 to " + std::to_string(kMaxPictureNumber) + "; clamped");
        counter = counter < 0 ? 0 : kMaxPictureNumber;
    }
    // A counter below a picture in the folder would leave that picture out of every search.
    const int highest = highestPictureNumber(kind);
    if (highest == 0 || highest < counter) return counter;
    engine::log(engine::LogPriority::Warn, kTag,
                std::string(pictureCounterKey(kind)) + " reads " + std::to_string(counter) +
                    ", but " + pictureFileName(kind, highest) + " is in the folder; counting to " +
                    std::to_string(highest + 1));
    return highest + 1;
}

int highestPictureNumber(PictureKind kind) {
    int highest = 0;
    forEachWritableName([&](const std::string& name) {
        const std::optional<int> n = numberIn(name, kind, ".png");
        if (n && *n<kMaxPictureNumber&& * n> highest && pictureExists(kind, *n)) highest = *n;
    });
    return highest;
}

bool pictureNameFree(PictureKind kind, int n) {
    const std::string path = pictureFullPath(kind, n);
    std::error_code ec;
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) return false;
    const fs::file_type temp = fs::symlink_status(engine::durableTempPath(path), ec).type();
    return temp == fs::file_type::not_found || temp == fs::file_type::regular;
}

void removeStalePictureTemporaries() {
    const std::string folder = engine::Files::instance().getWritablePath();
    forEachWritableName([&](const std::string& name) {
        if (!numberIn(name, PictureKind::reload, ".png.tmp") &&
            !numberIn(name, PictureKind::card, ".png.tmp"))
            return;
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(folder + name, ec))) return;
        if (fs::remove(folder + name, ec))
            engine::log(engine::LogPriority::Info, "photograph",
                        "removed " + name + ", left by a photograph that was cut short");
    });
}

int existingPictureCount(PictureKind kind) {
    const int counter = pictureCounter(kind);
    int count = 0;
    // The counter itself is included: with counter 3 and files 0 and 2, four look-ups give 2.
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
