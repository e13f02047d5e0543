/*
 * Shares textures between callers that ask for the same picture. load tries the atlas, then
 * resolves the path to a file, and opens that file only when it is not cached or has changed.
 * textures_ holds whole files, atlas pages included, and packed_ holds rectangles of those pages,
 * so load and loadFromAtlas call each other. Opening reads the PNG header and leaves the pixels to
 * PictureLoader.
 */
#include "engine/render/texture_cache.h"

#include <fstream>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/lookup_record.h"
#include "engine/render/frame_cache.h"
#include "engine/render/picture_loader.h"
#include "engine/storage/files.h"

namespace engine {
namespace {

constexpr const char* kTag = "texture";
constexpr const char* kPngTag = "png";

struct FileStamp {
    std::filesystem::file_time_type modified;
    std::uintmax_t bytes = 0;
};

// The error_code overloads keep a vanished file from throwing. What cannot be read takes a fixed
// value, so two failed readings compare equal and the cached texture stays.
FileStamp stampOf(const std::string& fullPath) {
    std::error_code ec;
    FileStamp stamp;
    stamp.modified = std::filesystem::last_write_time(fullPath, ec);
    if (ec) stamp.modified = {};
    stamp.bytes = std::filesystem::file_size(fullPath, ec);
    if (ec) stamp.bytes = 0;
    return stamp;
}

}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

std::shared_ptr<const Texture> TextureCache::load(const std::string& path) {
    if (path.empty()) {
        log(LogPriority::Warn, kTag, "a picture was asked for without a path");
        return nullptr;
    }
    // Null means not packed or no usable page; either way the picture's own file is tried next.
    if (auto packed = loadFromAtlas(path)) return packed;
    const std::string full = Files::instance().fullPathForFilename(path);
    if (full.empty()) {
        log(LogPriority::Warn, kTag, "missing picture " + path);
        return nullptr;
    }
    // Taken before the file is opened: a write that lands in between leaves the older stamp in the
    // entry, so the next load opens the file again.
    const FileStamp stamp = stampOf(full);
    if (auto it = textures_.find(full); it != textures_.end()) {
        if (it->second.modified == stamp.modified && it->second.bytes == stamp.bytes)
            return it->second.texture;
        textures_.erase(it);  // the file was written again: show what it holds now
    }
    auto texture = open(path, full);
    // A failure is not remembered, so the next load tries the file again.
    if (texture) textures_[full] = Entry{texture, stamp.modified, stamp.bytes};
    return texture;
}

void TextureCache::readAtlasIndex() {
    // The index of the resources in use: another resource folder brings its own (or none).
    const std::string full = Files::instance().fullPathForFilename(kAtlasIndexPath);
    // A missing or damaged index counts as read, which keeps it from being tried and logged on
    // each load. So does a read without a reader: set the reader before the first load.
    if (atlasRead_ && full == atlasFile_) return;
    atlasRead_ = true;
    atlasFile_ = full;
    // The same path may name another rectangle in the new index.
    packed_.clear();
    atlas_.reset();
    if (full.empty() || !atlasReader_) return;
    atlas_ = atlasReader_(kAtlasIndexPath);  // logs why it cannot
}

// Needs an index in atlas_. Once its frames are gone, loads of these pictures skip the atlas.
void TextureCache::forgetPage(const std::string& page) {
    std::size_t pictures = 0;
    for (auto it = atlas_->begin(); it != atlas_->end();) {
        if (it->second.page == page) {
            it = atlas_->erase(it);
            ++pictures;
        } else {
            ++it;
        }
    }
    log(LogPriority::Warn, kTag,
        "atlas page " + page + " cannot be used; its " + std::to_string(pictures) +
            " pictures load from their own files");
}

std::shared_ptr<const Texture> TextureCache::loadFromAtlas(const std::string& path) {
    readAtlasIndex();
    if (!atlas_) return nullptr;
    if (auto it = packed_.find(path); it != packed_.end()) {
        noteLookup(LookupKind::Resource, path, true);
        return it->second;
    }
    const auto it = atlas_->find(path);
    if (it == atlas_->end()) return nullptr;
    // A copy, because load may replace the index through readAtlasIndex, and forgetPage erases the
    // very entry whose page name it compares with.
    const AtlasFrame frame = it->second;
    auto page = load(frame.page);  // logs why it cannot
    std::shared_ptr<const Texture> picture;
    if (page) {
        picture = std::make_shared<const Texture>(
            path, frame.width, frame.height,
            AtlasPlacement{page, {static_cast<float>(frame.x), static_cast<float>(frame.y)}});
    }
    // A texture without a placement is treated like a missing page.
    if (!picture || !picture->atlasPlacement()) {
        forgetPage(frame.page);
        return nullptr;
    }
    // A packed picture is asked for as any resource is, for the resource contract.
    noteLookup(LookupKind::Resource, path, true);
    packed_[path] = picture;
    return picture;
}

void TextureCache::clear() {
    textures_.clear();
    packed_.clear();
    atlas_.reset();
    atlasFile_.clear();
    atlasRead_ = false;
}

std::shared_ptr<const Texture> TextureCache::open(const std::string& path,
                                                  const std::string& fullPath) {
    const auto size = Image::readPngSize(fullPath);
    if (!size) {
        // Opened again only to word the log line.
        const bool readable = static_cast<bool>(std::ifstream(fullPath, std::ios::binary));
        log(LogPriority::Warn, kPngTag,
            "cannot load " + fullPath + ": " + (readable ? "not a PNG picture" : "cannot open"));
        return nullptr;
    }
    if (size->width == 0 || size->height == 0 || size->width > kMaxPictureSide ||
        size->height > kMaxPictureSide) {
        log(LogPriority::Warn, kPngTag,
            "cannot load " + fullPath + ": picture size " + std::to_string(size->width) + " x " +
                std::to_string(size->height) + " out of range");
        return nullptr;
    }
    auto texture = std::make_shared<const Texture>(path, fullPath, *size);
    PictureLoader::instance().request(*texture);
    return texture;
}

std::shared_ptr<const Texture> TextureCache::loadUncached(const std::string& fullPath) {
    if (fullPath.empty()) {
        log(LogPriority::Warn, kTag, "a picture was asked for without a path");
        return nullptr;
    }
    return open(fullPath, fullPath);
}

void TextureCache::releaseUnused() {
    // Frames of sheets no node shows go first, so that their pictures are then unused too.
    FrameCache::instance().removeUnusedSheets();
    // Then packed pictures no node shows, so that their pages are then unused too.
    std::erase_if(packed_, [](const auto& kv) { return kv.second.use_count() == 1; });
    std::erase_if(textures_, [](const auto& kv) { return kv.second.texture.use_count() == 1; });
}

// Does not compare stamps, so the texture may be older than its file.
std::shared_ptr<const Texture> TextureCache::find(const std::string& path) const {
    if (auto it = packed_.find(path); it != packed_.end()) return it->second;
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.texture;
    const std::string full = Files::instance().fullPathForFilename(path);
    if (full.empty()) return nullptr;
    auto it = textures_.find(full);
    return it == textures_.end() ? nullptr : it->second.texture;
}

// Packed pictures are left out, as their pixels belong to a page. A 1024 x 512 page counts 1024 *
// 512 * 4 = 2,097,152 bytes.
std::size_t TextureCache::decodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [path, entry] : textures_) {
        bytes += static_cast<std::size_t>(entry.texture->getWidth()) *
                 static_cast<std::size_t>(entry.texture->getHeight()) * 4;
    }
    return bytes;
}

// A packed picture removed here is cut from its page again on the next load.
void TextureCache::remove(const std::string& path) {
    packed_.erase(path);
    if (textures_.erase(path) > 0) return;
    const std::string full = Files::instance().fullPathForFilename(path);
    if (!full.empty()) textures_.erase(full);
}

}  // namespace engine
