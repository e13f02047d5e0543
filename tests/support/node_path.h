#pragma once
// The headless runner's path rule, for tests: "a/b" names the first node, depth first, whose
// chain of names ends with "a", "b".

#include <string_view>

namespace engine {
class Node;
}

namespace testing_support {

/// The first node, depth first from `root` (itself included), whose own name and the names of
/// its ancestors end with the parts of `path`. Empty parts are skipped; an empty path finds
/// nothing.
[[nodiscard]] engine::Node* findByNameChain(engine::Node& root, std::string_view path);

}  // namespace testing_support
