/*
 * Turns live nodes into JSON for the runner's "node" and "tree" answers. describeNode() writes the
 * fields shared by all nodes, then probes the concrete class to add texture, text and touch fields
 * where they apply. describeTree() builds on it and recurses through the children. Both only read
 * the node, and strings are put in as they are, since the runner makes them printable when it
 * prints.
 */
#include "desktop/node_json.h"

#include <string>

#include "engine/director/director.h"
#include "engine/director/transition.h"
#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget.h"

using namespace engine;
using nlohmann::json;

json describeNode(const Node& node) {
    const Rect box = node.worldBoundingBox();
    const Color3B c = node.getColor();
    json j = {
        {"name", node.getName()},
        {"type", std::string(node.getTypeName())},
        {"tag", node.getTag()},
        {"visible", node.isVisible()},
        {"shown", node.isShown()},
        {"x", node.getPositionX()},
        {"y", node.getPositionY()},
        {"bbox", {box.origin.x, box.origin.y, box.size.width, box.size.height}},
        {"scaleX", node.getScaleX()},
        {"scaleY", node.getScaleY()},
        {"rotation", node.getRotation()},
        {"opacity", node.getOpacity()},
        {"color", {c.r, c.g, c.b}},
        {"zOrder", node.getLocalZOrder()},
        {"actions", node.runningActionCount()},
    };
    // A node without a texture gets an explicit null, which differs from a node of another class,
    // where the "texture" key is absent.
    auto texturePath = [](const std::shared_ptr<const Texture>& texture) {
        return texture ? json(texture->getPath()) : json(nullptr);
    };
    // Buttons report the picture they show now, so a test sees the pressed and disabled looks.
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        j["texture"] = texturePath(sprite->getTexture());
    } else if (const auto* button = dynamic_cast<const ui::Button*>(&node)) {
        j["texture"] = texturePath(button->getTexture());
    } else if (const auto* image = dynamic_cast<const ui::ImageView*>(&node)) {
        j["texture"] = texturePath(image->getTexture());
    }
    // These two tests stand apart from the chain above, so one node can gain several of the
    // optional fields.
    if (const auto* label = dynamic_cast<const ui::AtlasLabel*>(&node))
        j["text"] = label->getString();
    if (const auto* widget = dynamic_cast<const ui::Widget*>(&node))
        j["touchEnabled"] = widget->isTouchEnabled();
    return j;
}

json describeTree(const Node& node) {
    json j = describeNode(node);
    json children = json::array();
    // Children keep the order of getChildren(), and a leaf gets an empty array, so readers can
    // rely on the key being there.
    for (const auto& child : node.getChildren()) children.push_back(describeTree(*child));
    j["children"] = std::move(children);
    return j;
}
