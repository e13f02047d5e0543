/*
 * Maps resource names to files on disk, reads and removes files, and finds or makes the folder for
 * saved progress. A read goes from `readText` through `readBytes` and `fullPathForFilename` to
 * `getSearchPaths`, which resolves the stored entries against the current folders. The settings
 * are shared state under `mutex_`, which is not recursive: a method that holds it must not call
 * another one that locks it. Disk checks for lookups and for the writable folder therefore work on
 * copies, after the lock is released.
 */
#include "engine/storage/files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/lookup_record.h"
#include "engine/storage/file_changes.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr std::string_view kTag = "files";
constexpr const char* kAppFolder = "CakeParade";

// An empty string becomes "/", the root, so the setters deal with empty input before they call
// this.
std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Follows links and is false for folders. With the error code a failed check counts as "no file"
// instead of throwing.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string defaultBaseFolder() {
    // The program lives in <build>/bin/, its resources in <build>/res/.
    std::error_code ec;
    // The link gives the program's full path: /game/bin/app leads to /game/, whatever folder it
    // was started from.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path() && exe.parent_path().has_parent_path()) {
        return withSlash(exe.parent_path().parent_path().string());
    }
    // Used where that link cannot be read; if the working folder is unknown too, the result is
    // "./".
    fs::path cwd = fs::current_path(ec);
    return withSlash(ec ? std::string(".") : cwd.string());
}

std::string defaultWritableFolder() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && isAbsolute(xdg)) {
        return withSlash(withSlash(xdg) + kAppFolder);
    }
    if (const char* home = std::getenv("HOME"); home && isAbsolute(home)) {
        return withSlash(withSlash(home) + ".local/share/" + kAppFolder);
    }
    std::error_code ec;
    // Reached when neither variable holds an absolute path, so a relative HOME ends up here as
    // well.
    fs::path tmp = fs::temp_directory_path(ec);
    std::string folder = withSlash(withSlash(ec ? std::string("/tmp") : tmp.string()) + kAppFolder);
    log(LogPriority::Warn, kTag,
        "neither XDG_DATA_HOME nor HOME is set; progress is kept in " + folder);
    return folder;
}

}  // namespace

Files& Files::instance() {
    static Files files;
    return files;
}

Files::Files() : baseFolder_(defaultBaseFolder()) {}

void Files::setBaseFolder(std::string dir) {
    std::lock_guard lock(mutex_);
    if (dir.empty()) {
        baseFolder_ = defaultBaseFolder();
        return;
    }
    std::error_code ec;
    // Made absolute now, so that a later change of the working folder does not move it. If that
    // fails the folder is kept as given.
    fs::path abs = fs::absolute(dir, ec);
    baseFolder_ = withSlash(ec ? dir : abs.string());
}

const std::string& Files::getBaseFolder() const {
    std::lock_guard lock(mutex_);
    return baseFolder_;
}

void Files::setResourceFolder(std::string dir) {
    std::lock_guard lock(mutex_);
    if (dir.empty()) {
        resourceFolder_.clear();
        return;
    }
    // A folder given on the command line is relative to where the program was started.
    std::error_code ec;
    fs::path abs = fs::absolute(dir, ec);
    resourceFolder_ = withSlash(ec ? dir : abs.string());
}

// The caller must hold `mutex_`, since this reads both folders without locking. Only the exact
// entries "res" and "res/" are mapped: with base folder /game/, the entry "res/img" still gives
// /game/res/img/.
std::string Files::resolveSearchPath(const std::string& path) const {
    if (!resourceFolder_.empty() && (path == "res" || path == "res/")) return resourceFolder_;
    if (isAbsolute(path)) return withSlash(path);
    return withSlash(baseFolder_ + path);
}

void Files::setSearchPaths(std::vector<std::string> paths) {
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    for (auto& p : paths) {
        if (p.empty()) {
            log(LogPriority::Warn, kTag, "empty search path ignored");
            continue;
        }
        // Entries are compared and stored as given, so "res" and "res/" count as two. Resolving
        // them only on use lets a later change of the base or resource folder affect paths already
        // set. A repeated entry keeps its first place in the lookup order.
        if (std::find(searchPaths_.begin(), searchPaths_.end(), p) == searchPaths_.end()) {
            searchPaths_.push_back(std::move(p));
        }
    }
}

std::vector<std::string> Files::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(searchPaths_.size());
    for (const auto& p : searchPaths_) out.push_back(resolveSearchPath(p));
    return out;
}

void Files::addSearchPath(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (path.empty()) {
        log(LogPriority::Warn, kTag, "empty search path ignored");
        return;
    }
    if (std::find(searchPaths_.begin(), searchPaths_.end(), path) != searchPaths_.end()) return;
    searchPaths_.push_back(path);
}

std::string Files::fullPathForFilename(const std::string& path) const {
    if (path.empty()) {
        log(LogPriority::Warn, kTag, "empty resource path");
        return {};
    }
    if (isAbsolute(path)) return isRegularFile(path) ? path : std::string();
    // `getSearchPaths` takes the lock itself, so it must not be held here. The files are then
    // checked on the returned copy, in order, and the first match wins.
    std::vector<std::string> folders = getSearchPaths();
    for (const auto& folder : folders) {
        std::string candidate = folder + path;
        if (isRegularFile(candidate)) {
            noteLookup(LookupKind::Resource, path, true);
            return candidate;
        }
    }
    // Relative paths are noted once per lookup, as found or not found; absolute paths return
    // earlier and are not noted.
    noteLookup(LookupKind::Resource, path, false);
    return {};
}

bool Files::isFileExist(const std::string& path) const {
    // Answers here because `fullPathForFilename` would log a warning for an empty path.
    if (path.empty()) return false;
    return !fullPathForFilename(path).empty();
}

bool Files::removeFile(const std::string& fullPath) {
    if (!isAbsolute(fullPath)) {
        // A relative path would be taken against wherever the program was started.
        log(LogPriority::Warn, kTag, "not removing \"" + fullPath + "\": not a full path");
        return false;
    }
    std::error_code ec;
    // Looks at the entry itself, not at what a link points to: a dangling link can be removed, and
    // for a link to a folder only the link goes.
    fs::file_status st = fs::symlink_status(fullPath, ec);
    if (ec || !fs::exists(st)) {
        log(LogPriority::Warn, kTag, "cannot remove " + fullPath + ": no such file");
        return false;
    }
    if (fs::is_directory(st)) {
        log(LogPriority::Warn, kTag, "cannot remove " + fullPath + ": it is a folder");
        return false;
    }
    // `remove` also returns false without an error when the file vanished after the check above,
    // hence the fallback text.
    if (!fs::remove(fullPath, ec) || ec) {
        log(LogPriority::Warn, kTag,
            "cannot remove " + fullPath + ": " + (ec ? ec.message() : std::string("not removed")));
        return false;
    }
    // Only a removal that succeeded is reported; the failures above return first.
    notifyFileChanged();
    return true;
}

std::string Files::getWritablePath() const {
    std::string folder;
    {
        std::lock_guard lock(mutex_);
        // The default is worked out anew on each call while no override is set.
        folder = writablePath_.empty() ? defaultWritableFolder() : writablePath_;
    }
    // Checked on every call: a folder deleted while the game runs is made again for the next
    // saved picture instead of failing every save until the next launch.
    bool made = false;
    std::string reason;
    // Runs without the lock. On failure the path is still returned, so a caller cannot tell from
    // the result that the folder is missing.
    if (!ensureFolder(folder, made, reason)) {
        log(LogPriority::Error, kTag, "cannot create the writable folder " + folder + reason);
        return folder;
    }
    std::lock_guard lock(mutex_);
    // Warns only if this same folder was seen before; making it for the first time is silent.
    if (made && createdWritable_ == folder)
        log(LogPriority::Warn, kTag, "the writable folder " + folder + " was gone; made again");
    createdWritable_ = folder;
    return folder;
}

bool ensureFolder(const std::string& folder, bool& made, std::string& reason) {
    made = false;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    // Checks again after creating, so success means that the folder is really there. The reason
    // starts with ": " because the caller appends it directly to its message.
    if (ec || !fs::is_directory(folder, ec)) {
        reason = ec ? ": " + ec.message() : std::string();
        return false;
    }
    made = true;
    return true;
}

void Files::setWritablePath(std::string dir) {
    std::lock_guard lock(mutex_);
    if (dir.empty()) {
        writablePath_.clear();
    } else {
        std::error_code ec;
        fs::path abs = fs::absolute(dir, ec);
        writablePath_ = withSlash(ec ? dir : abs.string());
    }
    // Forgets the folder last seen, so that making the newly set one is not logged as a folder
    // that was gone.
    createdWritable_.clear();
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(const std::string& path) const {
    std::string full = fullPathForFilename(path);
    if (full.empty()) {
        log(LogPriority::Warn, kTag, "cannot read \"" + path + "\": not found");
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        log(LogPriority::Warn, kTag, "cannot open " + full);
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. An empty file gives an empty vector, not nullopt.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        log(LogPriority::Warn, kTag, "cannot read " + full);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Files::readText(const std::string& path) const {
    auto bytes = readBytes(path);
    if (!bytes) return std::nullopt;
    // Copies the bytes unchanged, zero bytes included; no encoding is checked or converted.
    return std::string(bytes->begin(), bytes->end());
}

// Changes only the settings; files and folders on disk stay.
void Files::reset() {
    std::lock_guard lock(mutex_);
    baseFolder_ = defaultBaseFolder();
    resourceFolder_.clear();
    searchPaths_.clear();
    writablePath_.clear();
    createdWritable_.clear();
}

}  // namespace engine
