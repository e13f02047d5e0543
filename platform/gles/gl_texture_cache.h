#pragma once
// GlTextureCache: GL texture objects for engine textures, uploaded on first use.

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

/// Uploads each texture's pixels the first time it is drawn and records the upload in
/// Texture::gpuHandle. A texture destroyed later only queues its GL name: the deletion happens
/// at the next `collect()`, when the context is surely current, because textures may die while
/// no context is (a scene torn down between two frames, a texture cache emptied on exit).
/// The cache must be created and destroyed with its context current. On destruction it deletes
/// every GL name it made and clears the handle of each texture still alive, so that a later
/// cache (a new context) uploads them again instead of binding a name from a dead context.
/// Several caches may be alive at once; a texture drawn by two of them is uploaded by each.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// The GL name to bind for `texture`, uploading it now if needed; 0 (and one log line for
    /// that texture) when its picture is empty, malformed or larger than the GL limit.
    GLuint resolve(const std::shared_ptr<const Texture>& texture);
    /// Whether every pixel of `texture`, as uploaded, is opaque; false when it is not uploaded.
    [[nodiscard]] bool isOpaque(const Texture& texture) const;
    /// Deletes the GL names of textures destroyed since the last call.
    void collect();

    /// GL texture objects currently held, for tests of the release path.
    [[nodiscard]] std::size_t liveCount() const;
    /// GL names waiting for the next `collect()`.
    [[nodiscard]] std::size_t pendingReleaseCount() const;

private:
    struct Slot {
        GLuint name = 0;  // 0: unusable picture, remembered so it is reported once
        std::weak_ptr<const Texture> owner;
        bool used = false;
        bool opaque = false;
    };

    static void onTextureReleased(std::uint32_t handle);
    [[nodiscard]] std::uint32_t handleOf(std::size_t slot) const;
    [[nodiscard]] const Slot* slotFor(const Texture& texture) const;
    GLuint upload(const Texture& texture, bool& opaque);

    std::uint32_t serial_ = 0;  // which cache a handle belongs to, in its top 8 bits
    std::vector<Slot> slots_;
    std::vector<std::size_t> freeSlots_;
    mutable std::mutex releaseMutex_;  // guards released_ against a texture dying elsewhere
    std::vector<std::size_t> released_;
    GLint maxTextureSize_ = 0;
};

}  // namespace engine
