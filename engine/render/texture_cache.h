#pragma once
// TextureCache: pictures loaded once and shared by every sprite that shows them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/texture.h"

namespace engine {

/// Where the atlas index puts one packed picture: a rectangle of a page (a resource path), in
/// page pixels from its top-left; the rectangle's size is the picture's own size.
struct AtlasFrame {
    std::string page;
    int x = 0, y = 0, width = 0, height = 0;
};
/// The atlas index: packed pictures by resource path.
using AtlasIndex = std::map<std::string, AtlasFrame>;

/// Pictures by full path. A picture whose file changed on disk since it was decoded (a saved
/// photo written again under the same name) is decoded anew on the next load.
///
/// Pictures named in the atlas index (kAtlasIndexPath, read on first use, and again when the
/// resources in use change) are rectangles of an atlas page: loading one loads its page, once
/// for all its pictures, so that sprites of one page draw with one call. The pictures of a page
/// that cannot be used load from their own files.
class TextureCache {
public:
    /// Where the asset builder writes the atlas index.
    static constexpr const char* kAtlasIndexPath = "Atlas/index.json";
    /// Reads the atlas index at a resource path; nothing if it cannot (it logs why). Set by the
    /// scene-file loader, which reads our JSON files; without a reader no picture is packed.
    using AtlasReader = std::function<std::optional<AtlasIndex>(const std::string& path)>;
    void setAtlasReader(AtlasReader reader) { atlasReader_ = std::move(reader); }

    /// The process-wide cache; alive until the process ends.
    static TextureCache& instance();

    /// The picture at a resource path (or full path), decoded on first use; nullptr and one log
    /// line if it is missing or damaged. Costs one file look-up per call once cached.
    std::shared_ptr<const Texture> load(const std::string& path);
    /// The cached picture, without loading; nullptr if it is not cached.
    [[nodiscard]] std::shared_ptr<const Texture> find(const std::string& path) const;
    /// Drops one picture (by path or full path); sprites showing it keep their own reference.
    void remove(const std::string& path);
    /// Drops every picture, and the atlas index: the next load reads it again.
    void clear();
    /// Pictures decoded and held now, an atlas page counting once (for tests and diagnostics).
    [[nodiscard]] std::size_t size() const { return textures_.size(); }
    /// Bytes of decoded pixels the held pictures take (4 per pixel), shared or not.
    [[nodiscard]] std::size_t decodedBytes() const;

private:
    /// The packed picture of that resource path, its page loaded if needed; nullptr if it is in
    /// no atlas or its page cannot be used (logged once).
    std::shared_ptr<const Texture> loadFromAtlas(const std::string& path);
    void readAtlasIndex();
    /// Leaves a page that cannot be used out of the index (one log line).
    void forgetPage(const std::string& page);

    struct Entry {
        std::shared_ptr<const Texture> texture;
        std::filesystem::file_time_type modified;
        std::uintmax_t bytes = 0;
    };
    std::map<std::string, Entry> textures_;                         // by full path
    std::map<std::string, std::shared_ptr<const Texture>> packed_;  // by resource path
    AtlasReader atlasReader_;
    std::optional<AtlasIndex> atlas_;  // nothing when there is none, or it cannot be read
    std::string atlasFile_;            // the full path it was read from
    bool atlasRead_ = false;           // atlasFile_ was read (or found missing or damaged)
};

}  // namespace engine
