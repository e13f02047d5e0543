#pragma once
// TextureCache: pictures loaded once and shared by every sprite that shows them.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

/// Pictures by full path. A picture is taken on its file's header: `load` gives a texture of the
/// declared size at once and asks the picture loader for its pixels, which arrive before a
/// frame draws it (see PictureLoader). A picture whose file changed on disk since it was loaded
/// (a saved photo written again under the same name) is loaded anew on the next load.
/// Pictures no one holds any more are let go by `releaseUnused`, which the director calls when
/// a scene has been replaced, so a scene holds the pictures it shows and no others.
class TextureCache {
public:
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
    /// Drops every picture.
    void clear() { textures_.clear(); }
    /// Pictures held now (for tests and diagnostics).
    [[nodiscard]] std::size_t size() const { return textures_.size(); }
    /// Bytes the held pictures take once decoded (4 per pixel), shared or not, wherever their
    /// pixels are (on the GPU, or not decoded at all in a run that draws nothing).
    [[nodiscard]] std::size_t decodedBytes() const;

private:
    static std::shared_ptr<const Texture> open(const std::string& path,
                                               const std::string& fullPath);
    struct Entry {
        std::shared_ptr<const Texture> texture;
        std::filesystem::file_time_type modified;
        std::uintmax_t bytes = 0;
    };
    std::map<std::string, Entry> textures_;  // by full path
};

}  // namespace engine
