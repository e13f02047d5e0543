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

/// Pictures by full path. A picture is taken on its file's header: `load` gives a texture of the
/// declared size at once and asks the picture loader for its pixels, which arrive before a
/// frame draws it (see PictureLoader). A picture whose file changed on disk since it was loaded
/// (a saved photo written again under the same name) is loaded anew on the next load.
/// Pictures no one holds any more are let go by `releaseUnused`, which the director calls when
/// a scene has been replaced, so a scene holds the pictures it shows and no others.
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

    /// The picture at a resource path (or full path); nullptr and one log line if it is missing
    /// or its header is not a PNG's of a usable size. A file whose header is good but whose body
    /// is damaged gives a picture that draws nothing (logged when the decoding fails). Costs one
    /// file look-up per call once cached; the first call reads the 24 bytes of the header.
    std::shared_ptr<const Texture> load(const std::string& path);
    /// The same for a file that is shown once and not kept (a saved photo in the album).
    static std::shared_ptr<const Texture> loadUncached(const std::string& fullPath);
    /// Lets go of every picture that nothing but this cache holds.
    void releaseUnused();
    /// The cached picture, without loading; nullptr if it is not cached.
    [[nodiscard]] std::shared_ptr<const Texture> find(const std::string& path) const;
    /// Drops one picture (by path or full path); sprites showing it keep their own reference.
    void remove(const std::string& path);
    /// Drops every picture, and the atlas index: the next load reads it again.
    void clear();
    /// Pictures decoded and held now, an atlas page counting once (for tests and diagnostics).
    [[nodiscard]] std::size_t size() const { return textures_.size(); }
    /// Bytes the held pictures take once decoded (4 per pixel), shared or not, wherever their
    /// pixels are (on the GPU, or not decoded at all in a run that draws nothing).
    [[nodiscard]] std::size_t decodedBytes() const;

private:
    /// The packed picture of that resource path, its page loaded if needed; nullptr if it is in
    /// no atlas or its page cannot be used (logged once).
    std::shared_ptr<const Texture> loadFromAtlas(const std::string& path);
    void readAtlasIndex();
    /// Leaves a page that cannot be used out of the index (one log line).
    void forgetPage(const std::string& page);

    static std::shared_ptr<const Texture> open(const std::string& path,
                                               const std::string& fullPath);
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
