#include "engine/storage/key_value_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/base/log.h"
#include "engine/storage/durable_file.h"
#include "engine/storage/files.h"
#include "engine/storage/store_format.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr std::string_view kTag = "store";

// What loading found at the store's path.
enum class Found {
    nothing,     // no file: a fresh install
    content,     // the whole file was read; it may still fail to parse
    damage,      // something that can never be a store file (a folder, an oversized file)
    unreadable,  // a file may be there but could not be read this time
};

struct ReadResult {
    Found found = Found::nothing;
    std::string content;
    std::string problem;  // why it is damage or unreadable
};

ReadResult problemWith(Found found, std::string problem) {
    ReadResult r;
    r.found = found;
    r.problem = std::move(problem);
    return r;
}

std::string errorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

ReadResult readStoreFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    if (link.type() == fs::file_type::not_found) return {};
    // Anything but "not there" (a folder that may not be searched, say) hides a file that may
    // hold the progress.
    if (ec) return problemWith(Found::unreadable, "it cannot be looked at: " + ec.message());
    const fs::file_status target = fs::status(path, ec);
    if (ec && target.type() != fs::file_type::not_found)
        return problemWith(Found::unreadable, "it cannot be looked at: " + ec.message());
    if (!fs::is_regular_file(target)) return problemWith(Found::damage, "it is not a regular file");
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return problemWith(Found::unreadable, "its size cannot be read: " + ec.message());
    if (size > kMaxStoreFileBytes) {
        return problemWith(Found::damage,
                           "it has " + std::to_string(size) + " bytes, more than a store can hold");
    }

    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return problemWith(Found::unreadable, "it cannot be opened: " + errorText(errno));
    // Read in pieces up to one byte past the limit, so that a file that grew since its size was
    // read is still caught, without zeroing the largest possible store on every load.
    ReadResult r;
    r.found = Found::content;
    char piece[64 * 1024];
    std::size_t got = 0;
    while (r.content.size() <= kMaxStoreFileBytes &&
           (got = std::fread(piece, 1,
                             std::min(sizeof piece, kMaxStoreFileBytes + 1 - r.content.size()),
                             file)) > 0)
        r.content.append(piece, got);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) return problemWith(Found::unreadable, "it cannot be read: " + errorText(error));
    if (r.content.size() > kMaxStoreFileBytes)
        return problemWith(Found::damage, "it grew beyond what a store can hold while read");
    return r;
}

// Keeps a damaged file for whoever wants to look at it, under the first free
// "<name>.damaged-<n>", so that the next write cannot destroy what was left of the progress.
void setAside(const std::string& path, const std::string& problem) {
    std::error_code ec;
    std::string target;
    for (unsigned n = 1;; ++n) {
        target = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(target, ec))) break;
    }
    fs::rename(path, target, ec);
    if (ec) {
        log(LogPriority::Error, kTag,
            "progress file " + path + " is damaged (" + problem + ") and cannot be set aside (" +
                ec.message() + "); starting from an empty store");
        return;
    }
    log(LogPriority::Error, kTag,
        "progress file " + path + " is damaged (" + problem + "); set aside as " +
            fs::path(target).filename().string() + ", starting from an empty store");
}

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore store;
    return store;
}

void KeyValueStore::ensureLoadedLocked() {
    if (loaded_) return;
    loaded_ = true;
    dirty_ = false;
    unreadable_ = false;
    heldBackLogged_ = false;
    values_.clear();
    path_ = Files::instance().getWritablePath() + kFileName;

    // A temporary file left by a write that was cut short never became the store; the store
    // file itself still holds the last complete write.
    std::error_code ec;
    const std::string temp = durableTempPath(path_);
    if (fs::is_regular_file(fs::symlink_status(temp, ec))) fs::remove(temp, ec);

    ReadResult file = readStoreFile(path_);
    std::string problem = file.problem;
    switch (file.found) {
        case Found::nothing:
            return;
        case Found::unreadable:
            // Not knowing what the file holds, this launch must not replace it: the progress
            // comes back at the next launch that can read it.
            unreadable_ = true;
            log(LogPriority::Error, kTag,
                "progress file " + path_ + " cannot be read (" + problem +
                    "); it is left as it is, and this launch plays on defaults without saving");
            return;
        case Found::content:
            if (auto parsed = parseStore(file.content, &problem)) {
                values_ = std::move(*parsed);
                return;
            }
            break;
        case Found::damage:
            break;
    }
    setAside(path_, problem);
}

bool KeyValueStore::ensureFolderLocked(std::string& reason) const {
    // The writable folder may have been deleted while the game runs; the store makes it again
    // rather than failing every save until the next launch.
    const fs::path folder = fs::path(path_).parent_path();
    if (folder.empty()) return true;
    bool made = false;
    std::string why;
    if (!ensureFolder(folder.string(), made, why)) {
        reason = "cannot make the folder " + folder.string() + why;
        return false;
    }
    if (made)
        log(LogPriority::Warn, kTag, "the folder " + folder.string() + " was gone; made again");
    return true;
}

void KeyValueStore::saveLocked(const std::string& text) {
    if (unreadable_) {
        dirty_ = true;
        if (!heldBackLogged_) {
            heldBackLogged_ = true;
            log(LogPriority::Error, kTag,
                "progress not saved: " + path_ +
                    " could not be read at launch and must not be replaced; changes are kept "
                    "until the game ends");
        }
        return;
    }
    std::string reason;
    if (!ensureFolderLocked(reason) || !writeFileDurably(path_, text, &reason)) {
        dirty_ = true;
        log(LogPriority::Error, kTag,
            "progress not saved (" + reason + "); the change is kept until the game ends");
        return;
    }
    dirty_ = false;
}

void KeyValueStore::storeLocked(const std::vector<std::pair<std::string, Value>>& changes) {
    std::map<std::string, Value> next = values_;
    bool changed = dirty_;
    std::size_t keyBytes = 0;
    for (const auto& [key, value] : changes) {
        auto [it, added] = next.try_emplace(key, value);
        if (!added && it->second == value) continue;
        it->second = value;
        changed = true;
        keyBytes += key.size();
    }
    if (!changed) return;
    // A store the next start could not read back would lose everything, so the write that would
    // make it too big is refused instead, and memory keeps what it had.
    std::string text = serializeStore(next);
    if (text.size() > kMaxStoreFileBytes) {
        log(LogPriority::Error, kTag,
            "write of " + std::to_string(keyBytes) +
                " bytes of keys refused: the store would exceed " +
                std::to_string(kMaxStoreFileBytes) + " bytes");
        return;
    }
    values_ = std::move(next);
    saveLocked(text);
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const bool* b = std::get_if<bool>(&it->second)) return *b;
    log(LogPriority::Warn, kTag,
        "\"" + key + "\" holds an integer, read as a boolean; default used");
    return defaultValue;
}

std::int32_t KeyValueStore::getInt(const std::string& key, std::int32_t defaultValue) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    log(LogPriority::Warn, kTag,
        "\"" + key + "\" holds a boolean, read as an integer; default used");
    return defaultValue;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    storeLocked({{key, Value{value}}});
}

void KeyValueStore::setInt(const std::string& key, std::int32_t value) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    storeLocked({{key, Value{value}}});
}

void KeyValueStore::setMany(const std::vector<std::pair<std::string, Value>>& values) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    storeLocked(values);
}

void KeyValueStore::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    if (values_.erase(key) == 0 && !dirty_) return;
    saveLocked(serializeStore(values_));
}

bool KeyValueStore::contains(const std::string& key) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    return values_.count(key) != 0;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> KeyValueStore::entries() {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    return {values_.begin(), values_.end()};
}

void KeyValueStore::reload() {
    std::lock_guard lock(mutex_);
    loaded_ = false;
    dirty_ = false;
    unreadable_ = false;
    heldBackLogged_ = false;
    values_.clear();
    path_.clear();
}

}  // namespace engine
