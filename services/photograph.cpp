#include "services/photograph.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"
#include "engine/storage/key_value_store.h"

namespace photograph {
namespace {

constexpr const char* kTag = "photograph";
// The largest side a saved picture may have (the PNG writer refuses more).
constexpr float kLargestSide = 8192.f;

std::string sizeText(engine::Size s) {
    return std::to_string(static_cast<long long>(s.width)) + " x " +
           std::to_string(static_cast<long long>(s.height));
}

}  // namespace

engine::Size pictureSize(const PhotoDef& def) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // For a 1920 by 1080 window and a share of 0.79, the sides 1516.8 and 853.2 become 1516 and
    // 853.
    return {std::floor(window.width * def.windowShare),
            std::floor(window.height * def.windowShare)};
}

std::optional<engine::Image> capture(const PhotoDef& def, engine::Node* subject) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    if (!renderer) {
        engine::log(engine::LogPriority::Warn, kTag, "nothing draws pictures here; no photograph");
        return std::nullopt;
    }
    const engine::Size size = pictureSize(def);
    if (!(size.width >= 1.f && size.height >= 1.f && size.width <= kLargestSide &&
          size.height <= kLargestSide)) {
        engine::log(engine::LogPriority::Error, kTag,
                    "a picture of " + sizeText(size) + " pixels cannot be taken");
        return std::nullopt;
    }
    if (!subject) {
        engine::log(engine::LogPriority::Error, kTag, "no node to photograph");
        return std::nullopt;
    }
    engine::RenderQueue queue;
    engine::DrawState placement;
    if (const engine::Node* parent = subject->getParent())
        placement.world = parent->worldTransform();
    subject->visit(queue, placement);
    queue.sort();
    std::optional<engine::Image> image = renderer->renderToImage(queue, size, size);
    if (!image || !image->valid()) {
        engine::log(engine::LogPriority::Error, kTag,
                    "the renderer gave no picture of " + sizeText(size) + " pixels");
        return std::nullopt;
    }
    return image;
}

std::optional<int> saveAsNextPicture(PictureKind kind, const engine::Image& image) {
    // The album visits the numbers 1 to counter - 1 only: a picture numbered 0 would never be
    // shown, and the counter itself must stay within what pictureCounter accepts.
    const int counted = std::max(1, pictureCounter(kind));
    int n = counted;
    std::string path;
    for (;; ++n) {
        if (n >= kMaxPictureNumber) {
            engine::log(engine::LogPriority::Error, kTag,
                        "no free number from " + pictureFileName(kind, counted) +
                            " on; the picture is not saved");
            return std::nullopt;
        }
        path = pictureFullPath(kind, n);
        // Anything at the name (a folder, a link) would fail this write and every later one.
        if (pictureNameFree(kind, n)) break;
    }
    if (n != counted) {
        // A counter set back while pictures remain (a damaged store) must not cost a photo.
        engine::log(engine::LogPriority::Warn, kTag,
                    pictureFileName(kind, counted) + " already exists; saving as " +
                        pictureFileName(kind, n));
    }
    if (!image.savePng(path)) return std::nullopt;  // savePng logs why
    engine::KeyValueStore::getInstance().setInt(pictureCounterKey(kind), n + 1);
    return n;
}

Photo take(const PhotoDef& def, engine::Node* subject) {
    Photo photo;
    photo.image = capture(def, subject);
    // savedAs stays empty when either step fails; whether image is set tells the caller which one
    // it was.
    if (photo.image) photo.savedAs = saveAsNextPicture(def.kind, *photo.image);
    return photo;
}

std::shared_ptr<engine::Sprite> snapshotSprite(const engine::Image& image) {
    if (!image.valid()) return nullptr;
    return engine::Sprite::createWithTexture(
        std::make_shared<engine::Texture>("photograph/snapshot", image));
}

}  // namespace photograph
