#pragma once
// Where `shot` may write a picture.

#include <optional>
#include <string>

/// Why no picture may be written at `file`, or nothing when one may. The file must be a new path
/// or a regular file, never a link, a device, a pipe or a folder, and so must the temporary file
/// the picture is written to first: renaming over such a thing would replace it, and writing
/// into one would reach whatever it leads to.
std::optional<std::string> shotTargetProblem(const std::string& file);
