#pragma once
// TempFolder: a folder of a test's own under the system's temporary folder.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/support/file_bytes.h"

namespace testing_support {

/// A fresh folder under the system's temporary folder, "cakeparade-<label>-XXXXXX" so that a
/// leftover tells whose it is, removed with everything in it when the object goes. Throws
/// std::runtime_error when no folder can be made (the test fails there, before using it).
class TempFolder {
public:
    explicit TempFolder(std::string_view label = "test") {
        std::string pattern = (std::filesystem::temp_directory_path() /
                               ("cakeparade-" + std::string(label) + "-XXXXXX"))
                                  .string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("could not create a temporary folder from " + pattern);
        path_ = pattern;
    }
    ~TempFolder() { (void)remove(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// The folder with a trailing '/', as the file utilities report folders.
    [[nodiscard]] std::string slashed() const { return path_.string() + "/"; }
    /// The full path of `name`, a path relative to the folder.
    [[nodiscard]] std::string file(std::string_view name) const { return (path_ / name).string(); }
    /// Writes `bytes` to `name` inside the folder, creating the folders on the way, and returns
    /// the full path; throws std::runtime_error when the file cannot be written.
    std::string write(std::string_view name, std::string_view bytes) const {
        const std::filesystem::path full = path_ / name;
        std::error_code ec;
        std::filesystem::create_directories(full.parent_path(), ec);
        writeFile(full.string(), bytes);
        return full.string();
    }

    /// Removes the folder and everything in it now rather than at the end; what went wrong, if
    /// anything. Later calls, and the destructor, then do nothing.
    std::error_code remove() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
        path_.clear();
        return ec;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
