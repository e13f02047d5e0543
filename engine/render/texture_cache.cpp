#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

std::shared_ptr<const Texture> TextureCache::load(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string full = Files::instance().fullPathForFilename(path);
    if (full.empty()) {
        log(LogPriority::Warn, "texture", "missing picture " + path);
        return nullptr;
    }
    if (auto it = textures_.find(full); it != textures_.end()) return it->second;
    auto image = Image::loadPng(full);
    if (!image) return nullptr;
    auto texture = std::make_shared<const Texture>(path, std::move(*image));
    textures_[full] = texture;
    return texture;
}

std::shared_ptr<const Texture> TextureCache::find(const std::string& path) const {
    const std::string full = Files::instance().fullPathForFilename(path);
    auto it = textures_.find(full.empty() ? path : full);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::remove(const std::string& path) {
    if (textures_.erase(path) > 0) return;
    const std::string full = Files::instance().fullPathForFilename(path);
    if (!full.empty()) textures_.erase(full);
}

}  // namespace engine
