#pragma once
// File utilities: the resource search paths, the writable folder, existence, removal and reads.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Finds resources through an ordered list of search paths and reads them; owns the writable
/// folder where progress is kept. One instance for the whole program.
class Files {
public:
    /// The shared instance; created on first use and alive until the program ends.
    static Files& instance();

    /// Relative search paths resolve against the base folder (default: the parent of the running
    /// executable's folder, so "res" finds build/res for build/bin/cakeparade).
    void setBaseFolder(std::string dir);
    /// The folder relative search paths resolve against; ends with '/'.
    [[nodiscard]] const std::string& getBaseFolder() const;

    /// Maps the search-path entry "res" (as appended by the game) onto another folder (the
    /// runner's --res DIR). An empty string removes the mapping.
    void setResourceFolder(std::string dir);

    /// Replaces the search paths, in lookup order. There are none by default, so a relative
    /// resource path finds nothing until the game adds "res".
    void setSearchPaths(std::vector<std::string> paths);
    /// The search paths, resolved to full folders, each ending in '/'.
    [[nodiscard]] std::vector<std::string> getSearchPaths() const;
    /// Appends a search path after the existing ones; a duplicate is ignored.
    void addSearchPath(const std::string& path);

    /// First existing file for a resource path under the search paths (an absolute path is taken
    /// as is); "" if none. Costs one stat per search path.
    [[nodiscard]] std::string fullPathForFilename(const std::string& path) const;
    /// True when the file exists; a relative path goes through the search paths.
    [[nodiscard]] bool isFileExist(const std::string& path) const;
    /// Removes a file by full path; false (and a log line) on failure, e.g. when it is missing.
    bool removeFile(const std::string& fullPath);

    /// The folder for saved progress, ending with '/'. Desktop default:
    /// $XDG_DATA_HOME/CakeParade/ (or ~/.local/share/CakeParade/); created on demand, and made
    /// again when it was deleted while the game runs. Costs one stat when the folder is there.
    [[nodiscard]] std::string getWritablePath() const;
    /// Overrides the writable folder (a '/' is appended if missing); an empty string restores the
    /// default.
    void setWritablePath(std::string dir);

    /// The whole content of a resource path or absolute path; nullopt (and a log line) if it
    /// cannot be read.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path) const;
    /// As readBytes, as text.
    [[nodiscard]] std::optional<std::string> readText(const std::string& path) const;

    /// Back to defaults: base folder, no resource mapping, no search paths, default writable
    /// folder (tests).
    void reset();

private:
    Files();
    [[nodiscard]] std::string resolveSearchPath(const std::string& path) const;

    mutable std::mutex mutex_;
    std::string baseFolder_;
    std::string resourceFolder_;
    std::vector<std::string> searchPaths_;  // as given; resolved on use
    std::string writablePath_;              // empty: the desktop default
    mutable std::string createdWritable_;   // the writable folder last seen to exist
};

/// Makes `folder` and its parents unless it is a folder already (one deleted while the game
/// runs is made again). False, with the reason, when it cannot be made; `made` tells whether it
/// had to be made.
bool ensureFolder(const std::string& folder, bool& made, std::string& reason);

}  // namespace engine
