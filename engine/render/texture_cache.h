#pragma once
// TextureCache: pictures loaded once and shared by every sprite that shows them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

/// Pictures by full path. A picture whose file changed on disk since it was decoded (a saved
/// photo written again under the same name) is decoded anew on the next load.
class TextureCache {
public:
    /// The process-wide cache; alive until the process ends.
    static TextureCache& instance();

    /// The picture at a resource path (or full path), decoded on first use; nullptr and one log
    /// line if it is missing or damaged. Costs one file look-up per call once cached.
    std::shared_ptr<const Texture> load(const std::string& path);
    /// The cached picture, without loading; nullptr if it is not cached.
    [[nodiscard]] std::shared_ptr<const Texture> find(const std::string& path) const;
    /// Drops one picture (by path or full path); sprites showing it keep their own reference.
    void remove(const std::string& path);
    /// Drops every picture.
    void clear() { textures_.clear(); }
    /// Pictures held now (for tests and diagnostics).
    [[nodiscard]] std::size_t size() const { return textures_.size(); }
    /// Bytes of decoded pixels the held pictures take (4 per pixel), shared or not.
    [[nodiscard]] std::size_t decodedBytes() const;

private:
    struct Entry {
        std::shared_ptr<const Texture> texture;
        std::filesystem::file_time_type modified;
        std::uintmax_t bytes = 0;
    };
    std::map<std::string, Entry> textures_;  // by full path
};

}  // namespace engine
