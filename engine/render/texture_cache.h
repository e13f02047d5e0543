#pragma once
// TextureCache: pictures loaded once and shared by every sprite that shows them.

#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    /// The picture at a resource path (or full path), decoded on first use; nullptr and one log
    /// line if it is missing or damaged.
    std::shared_ptr<const Texture> load(const std::string& path);
    /// The cached picture, without loading.
    [[nodiscard]] std::shared_ptr<const Texture> find(const std::string& path) const;
    /// Drops one picture (by path or full path); sprites showing it keep their own reference.
    void remove(const std::string& path);
    void clear() { textures_.clear(); }

private:
    std::map<std::string, std::shared_ptr<const Texture>> textures_;  // by full path
};

}  // namespace engine
