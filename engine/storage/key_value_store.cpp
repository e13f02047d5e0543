#include "engine/storage/key_value_store.h"

#include <filesystem>
#include <fstream>
#include <iterator>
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

struct ReadResult {
    bool present = false;
    std::string content;
    std::string problem;  // non-empty: the file is there but cannot be used as it is
};

ReadResult readStoreFile(const std::string& path) {
    ReadResult r;
    std::error_code ec;
    fs::file_status st = fs::symlink_status(path, ec);
    if (ec || !fs::exists(st)) return r;
    r.present = true;
    if (!fs::is_regular_file(fs::status(path, ec)) || ec) {
        r.problem = "it is not a regular file";
        return r;
    }
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        r.problem = "its size cannot be read: " + ec.message();
        return r;
    }
    if (size > kMaxStoreFileBytes) {
        r.problem = "it has " + std::to_string(size) + " bytes, more than a store can hold";
        return r;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.problem = "it cannot be opened";
        return r;
    }
    r.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) r.problem = "it cannot be read";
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
    values_.clear();
    path_ = Files::instance().getWritablePath() + kFileName;

    // A temporary file left by a write that was cut short never became the store; the store
    // file itself still holds the last complete write.
    std::error_code ec;
    const std::string temp = durableTempPath(path_);
    if (fs::is_regular_file(fs::symlink_status(temp, ec))) fs::remove(temp, ec);

    ReadResult file = readStoreFile(path_);
    if (!file.present) return;
    std::string problem = file.problem;
    if (problem.empty()) {
        if (auto parsed = parseStore(file.content, &problem)) {
            values_ = std::move(*parsed);
            return;
        }
    }
    setAside(path_, problem);
}

void KeyValueStore::saveLocked(const std::string& text) {
    std::string reason;
    if (!writeFileDurably(path_, text, &reason)) {
        dirty_ = true;
        log(LogPriority::Error, kTag,
            "progress not saved (" + reason + "); the change is kept until the game ends");
        return;
    }
    dirty_ = false;
}

void KeyValueStore::storeLocked(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value && !dirty_) return;
    std::optional<Value> previous;
    if (it != values_.end()) previous = it->second;
    values_.insert_or_assign(key, value);
    // A store the next start could not read back would lose everything, so the write that would
    // make it too big is refused instead.
    std::string text = serializeStore(values_);
    if (text.size() > kMaxStoreFileBytes) {
        if (previous) {
            values_.insert_or_assign(key, *previous);
        } else {
            values_.erase(key);
        }
        log(LogPriority::Error, kTag,
            "write of a " + std::to_string(key.size()) +
                "-byte key refused: the store would exceed " + std::to_string(kMaxStoreFileBytes) +
                " bytes");
        return;
    }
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
    storeLocked(key, Value{value});
}

void KeyValueStore::setInt(const std::string& key, std::int32_t value) {
    std::lock_guard lock(mutex_);
    ensureLoadedLocked();
    storeLocked(key, Value{value});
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
    values_.clear();
    path_.clear();
}

}  // namespace engine
