#pragma once
// Changing the picture of a node from a scene file's picture name.

#include <string>

namespace engine {

class Node;

/// Shows `picture` on a sprite (a sprite-frame name from the frame cache, else a picture path)
/// or an image view (a picture path). On failure, or for a node that shows no picture, logs one
/// line and keeps the node as it is; returns whether the picture changed.
bool setNodePicture(Node& node, const std::string& picture);

}  // namespace engine
