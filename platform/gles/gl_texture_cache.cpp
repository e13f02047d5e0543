/*
 * Turns the pixels of engine textures into GL texture objects and finds them again through a
 * number stored in the texture. A draw goes through resolve, which returns the recorded name or
 * takes a slot and uploads. A dying texture reports that number from whatever thread it dies on,
 * and the report waits in a queue until collect frees the slot with the context current. A
 * process-wide registry leads from the number to the right cache, and its lock is taken before a
 * cache's own.
 */
#include "platform/gles/gl_texture_cache.h"

#include <array>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

// A handle holds the cache's serial in its top 8 bits and the slot index plus one below, so 0 can
// mean not uploaded. Serial 3 and slot 5 give 0x03000006.
constexpr std::uint32_t kSerialShift = 24;
constexpr std::uint32_t kSlotMask = (1u << kSerialShift) - 1;

// Routes the release of a texture to the cache that uploaded it. Never destroyed: textures held
// by static caches die after every other static, and their release must still find this.
struct CacheRegistry {
    std::mutex mutex;
    std::array<GlTextureCache*, 256> caches{};
};

CacheRegistry& registry() {
    static CacheRegistry* r = new CacheRegistry;
    return *r;
}

bool everyPixelOpaque(const Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

}  // namespace

GlTextureCache::GlTextureCache() {
    CacheRegistry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        // Entry 0 stays unused: serial 0 marks a cache that found no room, for which resolve gives
        // up at once. That leaves 255 caches alive together.
        for (std::uint32_t s = 1; s < r.caches.size(); ++s) {
            if (r.caches[s] == nullptr) {
                r.caches[s] = this;
                serial_ = s;
                break;
            }
        }
    }
    if (serial_ == 0) {
        log(LogPriority::Error, "gles",
            "too many renderers alive at once; this one draws no textured quads");
    }
    // Every cache installs the same function, and it stays installed after the cache is gone; the
    // registry then holds null for that serial and the report is dropped.
    Texture::setGpuReleaseHook(&GlTextureCache::onTextureReleased);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
}

GlTextureCache::~GlTextureCache() {
    if (serial_ != 0) {
        CacheRegistry& r = registry();
        // Unregistering comes first: once the entry is null, no release on another thread can
        // reach the members torn down below.
        std::lock_guard lock(r.mutex);
        r.caches[serial_] = nullptr;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (!slot.used) continue;
        if (slot.name != 0) glDeleteTextures(1, &slot.name);
        // Another cache may have uploaded the texture since and put its own handle there, which
        // must stay.
        if (auto alive = slot.owner.lock(); alive && alive->gpuHandle == handleOf(i)) {
            alive->gpuHandle = 0;
        }
    }
}

void GlTextureCache::onTextureReleased(std::uint32_t handle) {
    const std::uint32_t serial = handle >> kSerialShift;
    const std::uint32_t slot = handle & kSlotMask;
    if (serial == 0 || slot == 0) return;
    CacheRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    GlTextureCache* cache = r.caches[serial];
    if (cache == nullptr) return;  // its GL names went with its context
    // The registry lock is still held, so the destructor cannot take this cache away during the
    // push.
    std::lock_guard own(cache->releaseMutex_);
    cache->released_.push_back(slot - 1);
}

std::uint32_t GlTextureCache::handleOf(std::size_t slot) const {
    return (serial_ << kSerialShift) | static_cast<std::uint32_t>(slot + 1);
}

const GlTextureCache::Slot* GlTextureCache::slotFor(const Texture& texture) const {
    const std::uint32_t handle = texture.gpuHandle;
    if (handle == 0 || (handle >> kSerialShift) != serial_) return nullptr;
    const std::size_t index = (handle & kSlotMask) - 1;
    if (index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (!slot.used || slot.owner.expired()) return nullptr;
    return &slot;
}

// Returns 0 without taking a slot while pixels are still to come, so a later call tries again. A
// failed picture does take a slot, with name 0: slotFor then finds it and the upload is not
// repeated.
GLuint GlTextureCache::resolve(const std::shared_ptr<const Texture>& texture) {
    if (!texture || serial_ == 0) return 0;
    if (const Slot* slot = slotFor(*texture)) return slot->name;
    switch (texture->pixelState()) {
        case Texture::Pixels::pending:
            return 0;  // not decoded yet: drawn from the frame its pixels arrive in
        case Texture::Pixels::released:
            // Uploaded by another context; a file picture let its pixels go and is decoded
            // once more for this one, a picture made in memory still has them.
            if (texture->requestPixelsAgain()) return 0;
            break;
        case Texture::Pixels::ready:
        case Texture::Pixels::failed:
            break;
    }

    std::size_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else if (slots_.size() < kSlotMask) {
        index = slots_.size();
        slots_.emplace_back();
    } else {
        log(LogPriority::Error, "gles",
            "too many textures uploaded; \"" + texture->getPath() + "\" is not drawn");
        return 0;
    }
    Slot& slot = slots_[index];
    slot.used = true;
    slot.owner = texture;
    slot.name = upload(*texture, slot.opaque);
    texture->gpuHandle = handleOf(index);
    texture->releasePixels();
    return slot.name;
}

// The name is tested too, because upload sets the flag before it knows whether GL took the
// picture.
bool GlTextureCache::isOpaque(const Texture& texture) const {
    const Slot* slot = slotFor(texture);
    return slot != nullptr && slot->name != 0 && slot->opaque;
}

GLuint GlTextureCache::upload(const Texture& texture, bool& opaque) {
    opaque = false;
    const Image& image = texture.getImage();
    if (texture.pixelState() == Texture::Pixels::failed) return 0;  // logged when it failed
    if (!image.valid()) {
        log(LogPriority::Warn, "gles",
            "texture \"" + texture.getPath() + "\" has no usable pixels; its quads are not drawn");
        return 0;
    }
    if (image.width > maxTextureSize_ || image.height > maxTextureSize_) {
        log(LogPriority::Warn, "gles",
            "texture \"" + texture.getPath() + "\" is " + std::to_string(image.width) + " x " +
                std::to_string(image.height) + ", above the GL limit of " +
                std::to_string(maxTextureSize_) + "; its quads are not drawn");
        return 0;
    }
    // Old errors are drained first, so that the check after glTexImage2D reports this upload and
    // nothing earlier.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Non-power-of-two pictures are complete in GLES2 only without mipmaps and with edge clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    opaque = everyPixelOpaque(image);
    const std::uint8_t* pixels = image.rgba.data();
    Image premultiplied;
    if (!texture.isPremultiplied()) {
        // Straight alpha in, premultiplied out: filtering then never bleeds the colour of
        // transparent pixels into the edges of a picture. Pictures from files come already
        // premultiplied by the loader's workers.
        premultiplied = image;
        premultiplied.premultiply();
        pixels = premultiplied.rgba.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        log(LogPriority::Error, "gles",
            "uploading texture \"" + texture.getPath() + "\" failed with GL error " +
                std::to_string(error) + "; its quads are not drawn");
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

void GlTextureCache::collect() {
    std::vector<std::size_t> released;
    {
        // The list is taken over under the lock and worked through without it, so a texture dying
        // elsewhere does not wait for GL calls.
        std::lock_guard lock(releaseMutex_);
        released.swap(released_);
    }
    for (std::size_t index : released) {
        // A slot reported twice is already unused the second time; without this check its index
        // would enter freeSlots_ twice and two textures would share it.
        if (index >= slots_.size() || !slots_[index].used) continue;
        Slot& slot = slots_[index];
        if (!slot.owner.expired()) continue;  // a stale report; the texture still draws
        if (slot.name != 0) glDeleteTextures(1, &slot.name);
        slot = Slot{};
        freeSlots_.push_back(index);
    }
}

std::size_t GlTextureCache::liveCount() const {
    std::size_t n = 0;
    for (const Slot& slot : slots_) {
        if (slot.used && slot.name != 0) ++n;
    }
    return n;
}

// Counts reports, so slots without a GL name are included.
std::size_t GlTextureCache::pendingReleaseCount() const {
    std::lock_guard lock(releaseMutex_);
    return released_.size();
}

}  // namespace engine
