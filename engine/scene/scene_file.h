#pragma once
// SceneFile: builds node trees and timelines from our scene files (docs/scene-format.md).

#include <memory>
#include <string>

namespace engine {

class Node;
class Timeline;

/// Scene files are JSON documents of the "cakeparade-scene" format, whatever their extension.
/// Loading checks the whole document before anything is returned: a file that is missing, not
/// JSON, or not of the documented shape gives nothing and one log line naming the file and the
/// place of the problem. A picture that is missing in a valid file is logged and its node is
/// made without it. Files are read anew on every call; nothing is cached.
class SceneFile {
public:
    /// Instances may nest this many files deep.
    static constexpr int kMaxInstanceDepth = 16;
    /// Nodes may nest this many levels deep within one file.
    static constexpr int kMaxNodeDepth = 64;
    /// One load builds at most this many nodes, instances included.
    static constexpr int kMaxNodes = 100'000;

    /// The tree of the file at a resource path, or nullptr (and one log line) if it is missing
    /// or malformed. The file's timeline is checked but not started.
    [[nodiscard]] static std::shared_ptr<Node> load(const std::string& path);
    /// A new timeline object over the file's timeline (one per call), or nullptr (and one log
    /// line) if the file is missing, malformed or has no timeline. Run it on the file's root or
    /// on an instance of the file.
    [[nodiscard]] static std::shared_ptr<Timeline> loadTimeline(const std::string& path);
};

}  // namespace engine
