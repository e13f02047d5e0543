#include "desktop/shot_target.h"

#include <filesystem>
#include <system_error>

#include "engine/storage/durable_file.h"

namespace fs = std::filesystem;

namespace {

/// What the thing at `path` is when it is neither absent nor a regular file; nothing otherwise.
/// A path that cannot be looked at is left to the writer, which fails and says so.
std::optional<std::string> notARegularFile(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec) return std::nullopt;
    switch (status.type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return std::nullopt;
        case fs::file_type::symlink:
            return "a symbolic link";
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a pipe";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "not a regular file";
    }
}

}  // namespace

std::optional<std::string> shotTargetProblem(const std::string& file) {
    if (auto what = notARegularFile(file)) return file + " is " + *what;
    const std::string temp = engine::durableTempPath(file);
    if (auto what = notARegularFile(temp)) return "its temporary file " + temp + " is " + *what;
    return std::nullopt;
}
