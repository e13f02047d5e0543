/*
 * Keeps named rectangles of textures, each checked when it is added. Sheets come in through a
 * registered loader, which is handed this cache to fill. Frames leave by sheet name, or when the
 * number of owners of their texture shows that nothing else is using it.
 */
#include "engine/render/frame_cache.h"

#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr const char* kTag = "frames";

// The far edges may touch the picture's border: in a picture 64 wide, x 54 with width 10 ends at
// 64 and passes, while x 60 ends at 70 and is refused.
bool fitsPicture(const Rect& r, const Texture& texture) {
    const float values[4] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return r.minX() >= 0 && r.minY() >= 0 && r.size.width > 0 && r.size.height > 0 &&
           r.maxX() <= static_cast<float>(texture.getWidth()) &&
           r.maxY() <= static_cast<float>(texture.getHeight());
}

}  // namespace

FrameCache& FrameCache::instance() {
    static FrameCache cache;
    return cache;
}

bool FrameCache::addFrame(std::string name, std::shared_ptr<const Texture> texture, Rect rect,
                          std::string sheet) {
    if (!texture) {
        log(LogPriority::Warn, kTag, "frame " + name + " has no picture; not added");
        return false;
    }
    if (!fitsPicture(rect, *texture)) {
        log(LogPriority::Warn, kTag,
            "frame " + name + " does not lie inside its " + std::to_string(texture->getWidth()) +
                " x " + std::to_string(texture->getHeight()) + " picture; not added");
        return false;
    }
    frames_[std::move(name)] = Entry{{std::move(texture), rect}, std::move(sheet)};
    return true;
}

std::optional<SpriteFrame> FrameCache::find(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) return std::nullopt;
    // The copy shares ownership of the texture, so it stays usable after the frame is removed, and
    // while held it counts as a user in removeUnusedSheets.
    return it->second.frame;
}

bool FrameCache::addSheet(const std::string& sheetPath) {
    if (!loader_) {
        log(LogPriority::Warn, kTag, "no reader for sheet " + sheetPath);
        return false;
    }
    return loader_(sheetPath, *this);
}

void FrameCache::removeUnusedSheets() {
    // Frames of one sheet share a texture, and each is an owner, so they are counted before any is
    // erased. With three frames and the texture cache there are 4 owners, 4 <= 3 + 1, and the
    // frames go; a sprite makes it 5 and they stay.
    std::map<const Texture*, long> framesShowing;
    for (const auto& [name, entry] : frames_) ++framesShowing[entry.frame.texture.get()];
    std::erase_if(frames_, [&](const auto& kv) {
        const auto& texture = kv.second.frame.texture;
        // Held by its frames and at most once more, by the texture cache: no node shows it.
        return !kv.second.sheet.empty() && texture.use_count() <= framesShowing[texture.get()] + 1;
    });
}

void FrameCache::removeFramesOfSheet(const std::string& sheetPath) {
    std::erase_if(frames_, [&](const auto& kv) { return kv.second.sheet == sheetPath; });
}

}  // namespace engine
