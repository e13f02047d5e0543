#pragma once
// Finding a node by the tail of its chain of names: the path rule of the runner and the tests.

#include <string_view>

namespace engine {

class Node;

/// The first node, depth first from `root` (itself included), whose own name and the names of
/// its ancestors end with the parts of `path`: "btnNode/returnBtn" finds the child "returnBtn"
/// of any node named "btnNode". Empty parts are skipped; an empty path finds nothing.
[[nodiscard]] Node* findByNameChain(Node& root, std::string_view path);

}  // namespace engine
