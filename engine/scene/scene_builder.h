#pragma once
// SceneBuilder: turns one scene file, and the files it instances, into a node tree.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class JsonView;
class Node;

/// One builder per load: it tracks the chain of instanced files (to refuse cycles and deep
/// chains) and the number of nodes made. Every problem is thrown as a FormatError whose text
/// is the place in the outermost file and the problem; missing pictures are only logged.
class SceneBuilder {
public:
    /// Builds the file at a resource path; throws FormatError.
    std::shared_ptr<Node> buildFile(const std::string& path);

private:
    std::shared_ptr<Node> buildNode(const JsonView& v, int depth);
    std::shared_ptr<Node> makeKind(const std::string& kind, const JsonView& v, int depth);
    std::shared_ptr<Node> makeInstance(const JsonView& v);
    /// Checks that the file's timeline reads and that its tracks and events name nodes of
    /// `root`.
    static void checkTimeline(const JsonView& timeline, Node& root);
    /// True if the picture exists; otherwise logs one line naming the file and the place.
    bool pictureExists(const JsonView& field, const std::string& picture) const;
    /// Logs that an existing picture could not be shown, naming the file and the place.
    void undecodable(const JsonView& field, const std::string& picture) const;

    std::vector<std::string> fullPaths_;  // files being built, outermost first
    std::vector<std::string> paths_;      // the same as named in the files, for messages
    int nodes_ = 0;
};

}  // namespace engine
