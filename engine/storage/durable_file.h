#pragma once
// Whole-file replacement that survives a crash at any moment: the progress store and saved
// pictures use it so that a file is always either its old or its new content.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Replaces the file at `path` with `content`: writes "<path>.tmp" in the same folder, flushes
/// it to the disk, then renames it over `path`. On failure returns false, leaves any old file at
/// `path` untouched, removes the temporary file and, when `reason` is given, says why there.
/// Logs nothing itself. Costs one fsync of the file and one of its folder.
/// The first call of the process makes the file-size-limit signal (SIGXFSZ) ignored, unless the
/// host handles it itself, so that a write past `ulimit -f` fails here instead of ending the game.
[[nodiscard]] bool writeFileDurably(const std::string& path, std::string_view content,
                                    std::string* reason = nullptr);
/// As above, for binary content such as an encoded PNG.
[[nodiscard]] bool writeFileDurably(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                    std::string* reason = nullptr);

/// The moments of a durable write at which a crash leaves something different on the disk: before
/// anything is written, with half of the temporary file written, with all of it flushed but not
/// yet renamed, and renamed into place.
enum class DurableStep { begun, halfWritten, flushed, renamed };
/// Calls `observer` at each step of every durable write (null: none). For tests that end the
/// process at each of those moments and check what a relaunch finds; the game sets none.
void setDurableWriteObserver(std::function<void(DurableStep, const std::string& path)> observer);

/// The name of the temporary file writeFileDurably uses for `path`.
[[nodiscard]] std::string durableTempPath(const std::string& path);

}  // namespace engine
