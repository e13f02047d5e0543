/*
 * Splits a path at its slashes, then walks the tree in pre-order, testing at each visited node
 * whether its name and its ancestors' names match the parts from last to first. The climb follows
 * parents past the search root, so names above `root` can complete a match.
 */
#include "engine/node/node_search.h"

#include <vector>

#include "engine/node/node.h"

namespace engine {
namespace {

std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // A slash at index 0 marks an empty part: "a//b/" yields "a" and "b".
        if (slash != 0) parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

bool chainEndsWith(const Node& node, const std::vector<std::string_view>& parts) {
    const Node* n = &node;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!n || n->getName() != *it) return false;
        n = n->getParent();
    }
    return true;
}

Node* depthFirst(Node& node, const std::vector<std::string_view>& parts) {
    if (chainEndsWith(node, parts)) return &node;
    for (const auto& child : node.getChildren())
        if (Node* found = depthFirst(*child, parts)) return found;
    return nullptr;
}

}  // namespace

Node* findByNameChain(Node& root, std::string_view path) {
    const auto parts = splitPath(path);
    if (parts.empty()) return nullptr;
    return depthFirst(root, parts);
}

}  // namespace engine
