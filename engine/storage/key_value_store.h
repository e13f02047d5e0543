#pragma once
// The progress store: booleans and 32-bit integers under case-sensitive keys, kept in one file in
// the writable folder and made durable on every write.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// Booleans and 32-bit ints under case-sensitive keys; durable on every write. A damaged file is
/// set aside with one log line and play continues from an empty store. A file that cannot be
/// read (no file handle left, no permission) is left untouched: the launch plays on defaults
/// and keeps its changes in memory only, so the progress is there again at the next launch.
class KeyValueStore {
public:
    /// The shared store; loads lazily from Files::instance().getWritablePath().
    static KeyValueStore& getInstance();

    /// The boolean under `key`, or `defaultValue` when absent or stored as an integer.
    [[nodiscard]] bool getBool(const std::string& key, bool defaultValue = false);
    /// The integer under `key`, or `defaultValue` when absent or stored as a boolean.
    [[nodiscard]] std::int32_t getInt(const std::string& key, std::int32_t defaultValue = 0);
    /// Stores a boolean and writes the file; on a failed write the value stays in memory. A write
    /// that would make the file larger than the store can read back is refused with a log line.
    void setBool(const std::string& key, bool value);
    /// Stores an integer and writes the file; on a failed write the value stays in memory.
    void setInt(const std::string& key, std::int32_t value);
    using Value = std::variant<bool, std::int32_t>;
    /// Stores several values with one write of the file, so that a crash at any moment leaves
    /// all of them saved or none (a purchase's lock key with its price, a reward coin's credit).
    /// Nothing is written when every value is already held. On a failed write the values stay
    /// in memory, as for a single one; a write too big for the store changes nothing.
    void setMany(const std::vector<std::pair<std::string, Value>>& values);
    /// Removes a key (of either type) and writes the file.
    void remove(const std::string& key);
    /// True when the key holds a value of either type.
    [[nodiscard]] bool contains(const std::string& key);

    /// Every entry, sorted by key (the runner's `store`).
    [[nodiscard]] std::vector<std::pair<std::string, Value>> entries();

    /// Forgets memory, including changes a failed write could not save; the next access reads
    /// the file again (tests, a new writable folder), which also ends a launch's holding back
    /// of writes after a file it could not read. A new writable folder takes effect only
    /// here: until then writes go to the file the contents came from.
    void reload();

    /// The store's file name inside the writable folder.
    static constexpr const char* kFileName = "progress.json";

private:
    KeyValueStore() = default;
    void ensureLoadedLocked();
    void saveLocked(const std::string& text);
    bool ensureFolderLocked(std::string& reason) const;
    void storeLocked(const std::vector<std::pair<std::string, Value>>& changes);

    std::mutex mutex_;
    bool loaded_ = false;
    bool dirty_ = false;           // memory holds changes that the last write could not save
    bool unreadable_ = false;      // the file could not be read: nothing is written this launch
    bool heldBackLogged_ = false;  // the first write held back by unreadable_ said so
    std::string path_;             // the file the current contents came from
    std::map<std::string, Value> values_;
};

}  // namespace engine
