#include "engine/render/frame_cache.h"

#include "engine/base/log.h"

namespace engine {

FrameCache& FrameCache::instance() {
    static FrameCache cache;
    return cache;
}

void FrameCache::addFrame(std::string name, std::shared_ptr<const Texture> texture, Rect rect,
                          std::string sheet) {
    frames_[std::move(name)] = Entry{{std::move(texture), rect}, std::move(sheet)};
}

std::optional<SpriteFrame> FrameCache::find(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) return std::nullopt;
    return it->second.frame;
}

bool FrameCache::addSheet(const std::string& sheetPath) {
    if (!loader_) {
        log(LogPriority::Warn, "frames", "no reader for sheet " + sheetPath);
        return false;
    }
    return loader_(sheetPath, *this);
}

void FrameCache::removeFramesOfSheet(const std::string& sheetPath) {
    std::erase_if(frames_, [&](const auto& kv) { return kv.second.sheet == sheetPath; });
}

}  // namespace engine
