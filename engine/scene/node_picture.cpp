/*
 * Swaps the picture of a node that already exists, trying the frame cache before the file system
 * for sprites. Existence is tested before the node is touched, so a name that leads nowhere leaves
 * the old picture showing.
 */
#include "engine/scene/node_picture.h"

#include "engine/base/log.h"
#include "engine/node/sprite.h"
#include "engine/render/frame_cache.h"
#include "engine/storage/files.h"
#include "engine/ui/image_view.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "scene";

bool pictureFound(Node& node, const std::string& picture) {
    if (!Files::instance().fullPathForFilename(picture).empty()) return true;
    log(LogPriority::Warn, kTag,
        "node \"" + node.getName() + "\" keeps its picture: " + picture + " not found");
    return false;
}

}  // namespace

bool setNodePicture(Node& node, const std::string& picture) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        if (auto frame = FrameCache::instance().find(picture)) {
            sprite->setSpriteFrame(*frame);
            return true;
        }
        // A cached frame wins over a file of the same name. The && stops setTexture from running
        // on a path that was not found.
        return pictureFound(node, picture) && sprite->setTexture(picture);
    }
    if (auto* image = dynamic_cast<ui::ImageView*>(&node))
        return pictureFound(node, picture) && image->loadTexture(picture);
    log(LogPriority::Warn, kTag,
        "node \"" + node.getName() + "\" (" + std::string(node.getTypeName()) +
            ") shows no picture; " + picture + " not applied");
    return false;
}

}  // namespace engine
