/*
 * Turns a scene file into a tree of nodes. buildFile resolves and parses one file, buildNode makes
 * a node and then its children, and makeKind picks the class; an Instance leads back to buildFile,
 * so files nest as well. fullPaths_ and paths_ are the stack of files being built, used to find
 * cycles and to name the file in log lines, while nodes_ counts across all of them. A field of the
 * wrong shape throws FormatError and ends the build, but a missing picture or sprite frame is
 * logged and the node is made without it.
 */
#include "engine/scene/scene_builder.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/node/clipping_node.h"
#include "engine/node/color_layer.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "engine/render/frame_cache.h"
#include "engine/scene/json_view.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/timeline_data.h"
#include "engine/storage/files.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/image_view.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "scene";
constexpr double kCoordinateLimit = 1'000'000;
constexpr double kAnchorLimit = 1000;
constexpr double kSizeLimit = 100'000;
constexpr double kScaleLimit = 10'000;
constexpr Vec2 kCentre{0.5f, 0.5f};

std::string optionalString(const JsonView& v, std::string_view name) {
    auto field = v.optional(name);
    return field ? field->asString() : std::string{};
}

// Runs after makeKind, so a field in the file wins over what creation set. A size given here, for
// instance, replaces the one a label without its picture worked out from its text.
void applyCommon(Node& node, const JsonView& v) {
    if (auto f = v.optional("name")) node.setName(f->asString());
    if (auto f = v.optional("tag")) node.setTag(f->asInt());
    if (auto f = v.optional("size")) {
        const Vec2 s = f->asVec2(0, kSizeLimit);
        node.setContentSize({s.x, s.y});
    }
    if (auto f = v.optional("anchor")) node.setAnchorPoint(f->asVec2(-kAnchorLimit, kAnchorLimit));
    if (auto f = v.optional("relativeToAnchor")) node.setPositionRelativeToAnchor(f->asBool());
    if (auto f = v.optional("position"))
        node.setPosition(f->asVec2(-kCoordinateLimit, kCoordinateLimit));
    if (auto f = v.optional("scale")) {
        const Vec2 s = f->asScale(-kScaleLimit, kScaleLimit);
        node.setScale(s.x, s.y);
    }
    if (auto f = v.optional("rotation"))
        node.setRotation(f->asFloat(-kCoordinateLimit, kCoordinateLimit));
    if (auto f = v.optional("visible")) node.setVisible(f->asBool());
    if (auto f = v.optional("zOrder")) node.setLocalZOrder(f->asInt());
    if (auto f = v.optional("globalZOrder"))
        node.setGlobalZOrder(f->asFloat(-kCoordinateLimit, kCoordinateLimit));
    if (auto f = v.optional("color")) node.setColor(f->asColor3());
    // Checked before the cast: 256 would wrap to 0 and make the node invisible.
    if (auto f = v.optional("opacity"))
        node.setOpacity(static_cast<std::uint8_t>(f->asInt(0, 255)));
}

void applyWidget(ui::Widget& widget, const JsonView& v) {
    if (auto f = v.optional("touchEnabled")) widget.setTouchEnabled(f->asBool());
    if (auto f = v.optional("enabled")) {
        // A button swaps to its disabled picture, so it must be told through its own setter.
        if (auto* button = dynamic_cast<ui::Button*>(&widget))
            button->setEnabled(f->asBool());
        else
            widget.setEnabled(f->asBool());
    }
}

// Both "A" and 65 give 'A'. The string is measured in bytes, so a character that takes several in
// UTF-8 is refused.
char readStartChar(const JsonView& v) {
    if (v.raw().is_string()) {
        const std::string s = v.asString();
        if (s.size() != 1) v.fail("expected one character");
        return s[0];
    }
    return static_cast<char>(v.asInt(0, 255));
}

}  // namespace

// Only looks for the file; one that exists but does not load is reported by undecodable. paths_
// must not be empty, as its last entry names the scene file.
bool SceneBuilder::pictureExists(const JsonView& field, const std::string& picture) const {
    if (!picture.empty() && !Files::instance().fullPathForFilename(picture).empty()) return true;
    log(LogPriority::Warn, kTag,
        paths_.back() + ": " + field.place() + ": picture \"" + picture +
            "\" not found; the node is made without it");
    return false;
}

void SceneBuilder::undecodable(const JsonView& field, const std::string& picture) const {
    log(LogPriority::Warn, kTag,
        paths_.back() + ": " + field.place() + ": picture \"" + picture +
            "\" cannot be decoded; the node is made without it");
}

// Builds the outermost file or an instanced one. A throw skips the pops at the end, so a builder
// is not used again after a failure: the same file would look like a cycle.
std::shared_ptr<Node> SceneBuilder::buildFile(const std::string& path) {
    const std::string full = Files::instance().fullPathForFilename(path);
    if (full.empty()) throw FormatError("file not found");
    // Full paths are compared, so two spellings of one file match. With a.json and b.json open,
    // asking for a.json reports "a.json -> b.json -> a.json".
    if (std::find(fullPaths_.begin(), fullPaths_.end(), full) != fullPaths_.end()) {
        std::string chain;
        for (const auto& p : paths_) chain += p + " -> ";
        throw FormatError("instance cycle: " + chain + path);
    }
    // The size is the number of files around this one: 0 for the outermost, which leaves room for
    // kMaxInstanceDepth files nested below it.
    if (static_cast<int>(fullPaths_.size()) > SceneFile::kMaxInstanceDepth)
        throw FormatError("instances nested deeper than " +
                          std::to_string(SceneFile::kMaxInstanceDepth) + " files");
    fullPaths_.push_back(full);
    paths_.push_back(path);

    const nlohmann::json doc = readDocument(full);
    requireFormat(doc, "cakeparade-scene");
    const JsonView top(doc, "");
    // Depth starts at 1 again in each file, while nodes_ goes on counting across them.
    auto root = buildNode(top.member("root"), 1);
    if (root) root->setSceneFile(path);
    // Checked once the tree is whole, because tracks and events name nodes by their path in it.
    if (auto timeline = top.optional("timeline")) checkTimeline(*timeline, *root);

    fullPaths_.pop_back();
    paths_.pop_back();
    return root;
}

// An Instance counts twice against kMaxNodes: once for its own entry and once for the root of the
// file it names.
std::shared_ptr<Node> SceneBuilder::buildNode(const JsonView& v, int depth) {
    v.requireObject();
    if (depth > SceneFile::kMaxNodeDepth)
        v.fail("nodes nested deeper than " + std::to_string(SceneFile::kMaxNodeDepth) + " levels");
    if (++nodes_ > SceneFile::kMaxNodes)
        v.fail("more than " + std::to_string(SceneFile::kMaxNodes) + " nodes");
    std::string kind = "Node";
    if (auto f = v.optional("kind")) kind = f->asString();

    auto node = makeKind(kind, v, depth);
    if (!node) v.fail("cannot make a node of kind \"" + kind + "\"");
    // For an Instance the node is the root of the inner file, so the outer file's fields override
    // the inner ones, and the children below join those it already has.
    applyCommon(*node, v);
    if (auto* widget = dynamic_cast<ui::Widget*>(node.get())) applyWidget(*widget, v);

    if (auto children = v.optional("children")) {
        const std::size_t count = children->arraySize();
        for (std::size_t i = 0; i < count; ++i)
            node->addChild(buildNode(children->element(i), depth + 1));
    }
    return node;
}

std::shared_ptr<Node> SceneBuilder::makeKind(const std::string& kind, const JsonView& v,
                                             int depth) {
    if (kind == "Node") return Node::create();
    if (kind == "Layer") return Layer::create();
    if (kind == "Sprite") {
        std::shared_ptr<Sprite> sprite;
        // frame wins over picture: a missing frame does not fall back to the picture field.
        if (auto frame = v.optional("frame")) {
            const std::string name = frame->asString();
            const std::string sheet = optionalString(v, "sheet");
            // The sheet is read only when the name is not cached yet. A sheet that fails to load
            // shows as a missing frame below.
            if (!FrameCache::instance().find(name) && !sheet.empty())
                FrameCache::instance().addSheet(sheet);
            if (auto found = FrameCache::instance().find(name)) {
                sprite = Sprite::create();
                if (sprite) sprite->setSpriteFrame(*found);
            } else {
                log(LogPriority::Warn, kTag,
                    paths_.back() + ": " + frame->place() + ": no sprite frame \"" + name +
                        "\"; the node is made without it");
            }
        } else if (auto picture = v.optional("picture")) {
            const std::string path = picture->asString();
            if (pictureExists(*picture, path)) {
                sprite = Sprite::create(path);
                if (!sprite) undecodable(*picture, path);
            }
        }
        // Reached with neither field, too. The centre anchor is set here, before applyCommon, so
        // an anchor in the file still wins.
        if (!sprite) {
            sprite = Sprite::create();
            if (sprite) sprite->setAnchorPoint(kCentre);
        }
        if (!sprite) return nullptr;
        if (auto f = v.optional("flippedY")) sprite->setFlippedY(f->asBool());
        if (auto f = v.optional("blend")) {
            const std::string blend = f->asString();
            if (blend == "normal")
                sprite->setBlendMode(BlendMode::Normal);
            else if (blend == "additive")
                sprite->setBlendMode(BlendMode::Additive);
            else
                f->fail("unknown blend \"" + blend + "\" (normal or additive)");
        }
        return sprite;
    }
    if (kind == "ColorLayer") {
        // create needs these at once; applyCommon reads the same fields again with the same
        // limits, so the defaults count only where a field is absent.
        Color3B color = Color3B::kWhite;
        int opacity = 255;
        Vec2 size;
        if (auto f = v.optional("color")) color = f->asColor3();
        if (auto f = v.optional("opacity")) opacity = f->asInt(0, 255);
        if (auto f = v.optional("size")) size = f->asVec2(0, kSizeLimit);
        return ColorLayer::create({color.r, color.g, color.b, static_cast<std::uint8_t>(opacity)},
                                  size.x, size.y);
    }
    if (kind == "ClippingNode") {
        auto clip = ClippingNode::create();
        if (!clip) return nullptr;
        // Goes through buildNode, so a stencil can be of any kind and counts towards the depth and
        // node limits.
        if (auto f = v.optional("stencil")) clip->setStencil(buildNode(*f, depth + 1));
        if (auto f = v.optional("inverted")) clip->setInverted(f->asBool());
        if (auto f = v.optional("alphaThreshold")) clip->setAlphaThreshold(f->asFloat(0, 1));
        return clip;
    }
    if (kind == "Button") {
        std::string pictures[3];
        const char* names[3] = {"normal", "pressed", "disabled"};
        for (int i = 0; i < 3; ++i) {
            if (auto f = v.optional(names[i])) {
                pictures[i] = f->asString();
                if (!pictureExists(*f, pictures[i])) pictures[i].clear();
            }
        }
        auto button = ui::Button::create();
        if (!button) return nullptr;
        // Without a normal picture the other two are not loaded either.
        if (!pictures[0].empty()) {
            button->loadTextures(pictures[0], pictures[1], pictures[2]);
            if (!button->getTexture()) undecodable(v.member("normal"), pictures[0]);
        }
        return button;
    }
    if (kind == "ImageView") {
        auto image = ui::ImageView::create();
        if (!image) return nullptr;
        if (auto f = v.optional("picture")) {
            const std::string path = f->asString();
            if (pictureExists(*f, path) && !image->loadTexture(path)) undecodable(*f, path);
        }
        return image;
    }
    if (kind == "AtlasLabel") {
        const JsonView mapField = v.member("charMap");
        const std::string charMap = mapField.asString();
        const int itemWidth = v.member("itemWidth").asInt(1, 4096);
        const int itemHeight = v.member("itemHeight").asInt(1, 4096);
        char startChar = '0';
        if (auto f = v.optional("startChar")) startChar = readStartChar(*f);
        const std::string text = optionalString(v, "text");
        if (pictureExists(mapField, charMap))
            return ui::AtlasLabel::create(text, charMap, itemWidth, itemHeight, startChar);
        auto label = ui::AtlasLabel::create();
        if (!label) return nullptr;
        label->setString(text);
        // One item per byte of text: "120" with items 20 wide makes the label 60 wide, so it takes
        // up room even without its picture.
        label->setContentSize({static_cast<float>(text.size()) * static_cast<float>(itemWidth),
                               static_cast<float>(itemHeight)});
        return label;
    }
    if (kind == "ScrollView") {
        auto scroll = ui::ScrollView::create();
        if (!scroll) return nullptr;
        if (auto f = v.optional("scrollBar")) scroll->setScrollBarEnabled(f->asBool());
        return scroll;
    }
    if (kind == "Panel") return ui::Panel::create();
    if (kind == "Instance") return makeInstance(v);
    // An absent kind becomes "Node", so the member exists here; fail does not return, so no value
    // is needed after it.
    v.member("kind").fail("unknown kind \"" + kind + "\"");
}

// Places nest: "root.scale: expected [x, y]" in b.json becomes "root.children[2].file: b.json:
// root.scale: expected [x, y]".
std::shared_ptr<Node> SceneBuilder::makeInstance(const JsonView& v) {
    const JsonView fileField = v.member("file");
    const std::string file = fileField.asString();
    try {
        return buildFile(file);
    } catch (const FormatError& e) {
        // Report the problem at the instance's place in the outer file.
        fileField.fail(file + ": " + e.what());
    }
}

// A check only: the data read here is dropped. An empty nodePath means the root.
void SceneBuilder::checkTimeline(const JsonView& timeline, Node& root) {
    const TimelineData data = TimelineData::read(timeline);
    for (std::size_t i = 0; i < data.tracks.size(); ++i) {
        const TimelineTrack& track = data.tracks[i];
        Node* node = track.nodePath.empty() ? &root : root.getChildByPath(track.nodePath);
        // Right only while TimelineData::read keeps one track per array element, in file order.
        const JsonView place = timeline.member("tracks").element(i);
        if (!node) place.member("node").fail("no node \"" + track.nodePath + "\" in the file");
        if (track.property == TimelineProperty::Picture && !dynamic_cast<Sprite*>(node) &&
            !dynamic_cast<ui::ImageView*>(node))
            place.member("property")
                .fail("node \"" + track.nodePath +
                      "\" is no Sprite or ImageView and shows no picture");
    }
    for (std::size_t i = 0; i < data.events.size(); ++i) {
        const TimelineEvent& event = data.events[i];
        // An event without a node path is accepted as it is.
        if (!event.nodePath.empty() && !root.getChildByPath(event.nodePath))
            timeline.member("events").fail("event \"" + event.name + "\" names no node \"" +
                                           event.nodePath + "\" in the file");
    }
}

}  // namespace engine
