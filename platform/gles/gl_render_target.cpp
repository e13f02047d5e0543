/*
 * Creates off-screen framebuffers, each a colour texture with depth and stencil buffers, and reads
 * framebuffers back as pictures. create() checks the size against the GL limits, allocates the
 * texture and lets attach() try depth and stencil combinations until the driver accepts one. A
 * target given up halfway deletes what it already has in its destructor. The GL work needs the
 * owning context current. create() and read() restore the framebuffer binding, but create() leaves
 * its texture and renderbuffer bindings changed.
 */
#include "platform/gles/gl_render_target.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace engine {
namespace {

std::string describe(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// GL keeps error flags until they are read and may hold several, hence the loop. Run it before a
// group of calls whose own errors are to be tested.
void clearErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Leaves the new buffer bound and hands its name to the caller to delete. A refused format or size
// does not show in the result, only as a GL error that attach() tests.
GLuint makeRenderbuffer(GLenum format, int width, int height) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return rb;
}

}  // namespace

// Matches whole words, so a longer name containing the wanted one does not count. For the last
// word find() gives npos, which min() turns into the list's length: in "A B" the second word spans
// 2 to 3, and pos 4 ends the loop.
bool hasGlExtension(const char* name) {
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (list == nullptr) return false;
    const std::string_view all(list);
    const std::string_view wanted(name);
    for (std::size_t pos = 0; pos < all.size();) {
        const std::size_t end = std::min(all.find(' ', pos), all.size());
        if (all.substr(pos, end - pos) == wanted) return true;
        pos = end + 1;
    }
    return false;
}

std::unique_ptr<GlRenderTarget> GlRenderTarget::create(int width, int height,
                                                       DepthStencilLayout layout) {
    GLint maxTexture = 0, maxRenderbuffer = 0;
    GLint maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // Texture, renderbuffers and viewport all have to cover the picture, so the smallest limit
    // counts: 8192, 4096 and 16384 allow 4096. A query that fails leaves its 0, and every size is
    // refused.
    const int limitX = std::min({maxTexture, maxRenderbuffer, maxViewport[0]});
    const int limitY = std::min({maxTexture, maxRenderbuffer, maxViewport[1]});
    if (width < 1 || height < 1 || width > limitX || height > limitY) {
        log(LogPriority::Warn, "gles",
            "off-screen picture of " + describe(width, height) +
                " pixels is outside the GL limits (1 .. " + describe(limitX, limitY) + ")");
        return nullptr;
    }

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // Drops errors left by earlier calls, which the check after glTexImage2D() would otherwise
    // blame on this allocation.
    clearErrors();

    std::unique_ptr<GlRenderTarget> target(new GlRenderTarget);
    target->width_ = width;
    target->height_ = height;
    glGenTextures(1, &target->color_);
    glBindTexture(GL_TEXTURE_2D, target->color_);
    // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
    // incomplete. GLES2 also requires clamping to the edge for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null pointer allocates storage without filling it, so the content is undefined until
    // something is drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        log(LogPriority::Error, "gles",
            "cannot allocate an off-screen picture of " + describe(width, height) +
                " pixels (GL error " + std::to_string(error) + ")");
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return nullptr;
    }
    glGenFramebuffers(1, &target->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color_, 0);

    // attach() works on the bound framebuffer, so it has to run before the previous binding is
    // restored. That happens ahead of the test of `ok`, which covers both outcomes.
    const bool ok = target->attach(layout, hasGlExtension("GL_OES_packed_depth_stencil"));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ok) {
        log(LogPriority::Error, "gles",
            "off-screen framebuffer of " + describe(width, height) +
                " pixels is not complete with any depth and stencil buffer");
        return nullptr;
    }
    return target;
}

// Tries packed 24-bit depth with 8-bit stencil, then separate 16-bit depth and 8-bit stencil, then
// stencil alone, and records the bits of the first that works. A layout other than Best skips the
// packed try. On false no depth or stencil buffer remains.
bool GlRenderTarget::attach(DepthStencilLayout layout, bool packedAvailable) {
    auto complete = [] {
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };

    if (layout == DepthStencilLayout::Best && packedAvailable) {
        depthStencil_ = makeRenderbuffer(GL_DEPTH24_STENCIL8_OES, width_, height_);
        // GLES2 has no combined attachment point, so the one packed buffer is attached at both.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil_);
        // Both tests matter: refused storage raises a GL error, while a combination the driver
        // rejects shows in the framebuffer status.
        if (glGetError() == GL_NO_ERROR && complete()) {
            depthBits_ = 24;
            stencilBits_ = 8;
            return true;
        }
        // Frees the packed buffer before depthStencil_ is overwritten below, and clears errors
        // that would spoil the next test.
        releaseDepthStencil();
    }

    // In this fallback depthStencil_ holds depth alone and stencil_ is a buffer of its own.
    depthStencil_ = makeRenderbuffer(GL_DEPTH_COMPONENT16, width_, height_);
    stencil_ = makeRenderbuffer(GL_STENCIL_INDEX8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    if (glGetError() == GL_NO_ERROR && complete()) {
        depthBits_ = 16;
        stencilBits_ = 8;
        return true;
    }
    // Some GLES2 drivers refuse separate depth and stencil buffers together; clipping needs only
    // the stencil, so keep that.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &depthStencil_);
    depthStencil_ = 0;
    if (glGetError() == GL_NO_ERROR && complete()) {
        log(LogPriority::Warn, "gles", "off-screen framebuffer has a stencil buffer but no depth");
        depthBits_ = 0;
        stencilBits_ = 8;
        return true;
    }
    releaseDepthStencil();
    return false;
}

// Detaches from the currently bound framebuffer, so this target's must be bound. The names are set
// to 0 because GL may reuse a deleted name, and the destructor would then delete somebody else's
// buffer.
void GlRenderTarget::releaseDepthStencil() {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    if (depthStencil_ != 0) glDeleteRenderbuffers(1, &depthStencil_);
    if (stencil_ != 0) glDeleteRenderbuffers(1, &stencil_);
    depthStencil_ = stencil_ = 0;
    clearErrors();
}

// Also runs for targets given up halfway, where 0 marks an object that was not created. Names
// belong to a context, so the owning one must be current.
GlRenderTarget::~GlRenderTarget() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (depthStencil_ != 0) glDeleteRenderbuffers(1, &depthStencil_);
    if (stencil_ != 0) glDeleteRenderbuffers(1, &stencil_);
    if (color_ != 0) glDeleteTextures(1, &color_);
}

// glReadPixels() reads the bound framebuffer, so this one is bound for the call and the previous
// one restored, even if reading fails.
std::optional<Image> GlRenderTarget::read() const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    std::optional<Image> image = readFramebuffer(width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

// Reads from whichever framebuffer is bound, starting at its lower left corner. The result has its
// top row first and colours no longer multiplied by alpha; it is empty for a size below 1, lack of
// memory or a GL error.
std::optional<Image> readFramebuffer(int width, int height) {
    if (width < 1 || height < 1) return std::nullopt;
    // Computed in std::size_t because int would overflow on large pictures: 30000 x 30000 pixels
    // take 3,600,000,000 bytes.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    Image image;
    std::vector<std::uint8_t> row;
    try {
        image.rgba.resize(rowBytes * static_cast<std::size_t>(height));
        row.resize(rowBytes);
    } catch (const std::bad_alloc&) {
        log(LogPriority::Error, "gles",
            "not enough memory to read back " + describe(width, height) + " pixels");
        return std::nullopt;
    }
    clearErrors();
    // Rows must follow each other without padding, as the code below assumes. With an alignment of
    // 8, a row of 3 pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        log(LogPriority::Error, "gles",
            "reading back the picture failed with GL error " + std::to_string(error));
        return std::nullopt;
    }
    image.width = width;
    image.height = height;
    // GL rows run from the bottom; pictures run from the top. Turned in place: a screenshot
    // costs one picture's memory, not two.
    for (int y = 0; y < height / 2; ++y) {
        // Swaps row y with its mirror. With a height of 5, rows 0 and 4 and rows 1 and 3 change
        // places, and row 2 stays.
        std::uint8_t* top = image.rgba.data() + rowBytes * static_cast<std::size_t>(y);
        std::uint8_t* bottom =
            image.rgba.data() + rowBytes * static_cast<std::size_t>(height - 1 - y);
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    // Turns premultiplied colour into straight colour. Opaque pixels would come out unchanged and
    // are skipped; those with alpha 0 become all zero, which also avoids dividing by zero.
    std::uint8_t* pixels = image.rgba.data();
    for (std::size_t x = 0; x < image.rgba.size(); x += 4) {
        const unsigned a = pixels[x + 3];
        if (a == 255) continue;
        if (a == 0) {
            std::memset(pixels + x, 0, 4);
            continue;
        }
        // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128. A
        // colour above its alpha would exceed the byte, so 200 at alpha 100 gives 510 and is
        // capped at 255.
        for (int c = 0; c < 3; ++c) {
            pixels[x + c] =
                static_cast<std::uint8_t>(std::min(255u, (pixels[x + c] * 255u + a / 2) / a));
        }
    }
    return image;
}

}  // namespace engine
