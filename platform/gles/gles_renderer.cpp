/*
 * Draws a queue of quads, clips and tile grids with GLES2, to the screen or to an off-screen
 * picture that is read back. beginTarget sets the GL state for a target, then drawQueue walks the
 * items: quads are gathered in batches_ and reach GL in flush, while clips and tiles flush first
 * and call drawQueue again for their content. target_ says where drawing goes and at which clip
 * level; clips and tiles put it back when done. Whoever calls drawQueue must flush before the
 * target or the stencil changes, or gathered quads land in the wrong place.
 */
#include "platform/gles/gles_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/base/log.h"
#include "engine/render/covered_area.h"

namespace engine {
namespace {

// Vertices go to the GPU exactly as the render queue holds them, without a copy per quad.
static_assert(sizeof(Vertex) == 20, "Vertex layout changed: update the attribute pointers");
static_assert(offsetof(Vertex, x) == 0 && offsetof(Vertex, u) == 8 && offsetof(Vertex, color) == 16,
              "Vertex layout changed: update the attribute pointers");

// Colours leave the shaders premultiplied by alpha: blending is then one formula for pictures
// and plain quads alike, and off-screen pictures with transparent parts blend correctly again
// when they are shown (tiles) or read back (renderToImage undoes the premultiplication).
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
}
)";

constexpr const char* kQuadFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// A discarded fragment changes no stencil value, which is how the transparent parts of a clip's
// picture stay outside the shape. At threshold 0 the comparison still drops fully transparent
// pixels.
constexpr const char* kClipFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord) * v_color;
    if (c.a <= u_alphaThreshold) discard;
    gl_FragColor = c;
}
)";

// 16-bit indices address 65536 vertices: 16384 quads per call.
constexpr std::size_t kShortIndexQuads = 65536 / 4;
// Keeps the 32-bit index buffer within 96 MiB even for absurd batches.
constexpr std::size_t kWideIndexQuads = std::size_t{1} << 22;
// The top value of an 8-bit stencil. A clip at level 254 can still raise pixels to 255; one at 255
// has no value left.
constexpr int kMaxStencilLevel = 255;
constexpr std::size_t kMaxTileDepth = 4;
constexpr long long kMaxTiles = 65536;
// Checked before sizes become int, so the conversions cannot overflow.
constexpr float kMaxPixels = 1 << 20;

bool usable(Size s) {
    return std::isfinite(s.width) && std::isfinite(s.height) && s.width > 0 && s.height > 0;
}

std::string describe(Size s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

}  // namespace

std::unique_ptr<GlesRenderer> GlesRenderer::create(bool allowWideIndices) {
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer);
    if (!renderer->init(allowWideIndices)) return nullptr;
    return renderer;
}

bool GlesRenderer::init(bool allowWideIndices) {
    quadProgram_ = GlProgram::build("quad", kVertexShader, kQuadFragmentShader);
    clipProgram_ = GlProgram::build("clip", kVertexShader, kClipFragmentShader);
    if (!quadProgram_ || !clipProgram_) {
        log(LogPriority::Error, "gles", "renderer unavailable: its shaders do not build");
        return false;
    }
    quadProjection_ = quadProgram_->uniform("u_projection");
    clipProjection_ = clipProgram_->uniform("u_projection");
    clipThreshold_ = clipProgram_->uniform("u_alphaThreshold");
    for (const GlProgram* p : {quadProgram_.get(), clipProgram_.get()}) {
        glUseProgram(p->id());
        glUniform1i(p->uniform("u_texture"), 0);
    }

    // Indices of 32 bits are an extension in GLES2. Without it, or when the caller refuses them, a
    // draw call takes at most 16384 quads and drawVertices splits larger batches.
    wideIndices_ = allowWideIndices && hasGlExtension("GL_OES_element_index_uint");
    maxQuadsPerDraw_ = wideIndices_ ? kWideIndexQuads : kShortIndexQuads;
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Sized once: a nested level must never move the picture an outer level is drawing into.
    tilePictures_.resize(kMaxTileDepth);

    // Plain quads sample this, so one shader serves pictures and colours.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        log(LogPriority::Error, "gles",
            "renderer unavailable: setting up failed with GL error " + std::to_string(error));
        return false;
    }
    return true;
}

// Needs the context current: render targets, buffers and, as members right after this body, the
// texture cache and the kept picture delete GL objects.
GlesRenderer::~GlesRenderer() {
    tilePictures_.clear();
    imageTarget_.reset();
    if (whiteTexture_ != 0) glDeleteTextures(1, &whiteTexture_);
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
}

void GlesRenderer::reportOnce(Problem problem, const std::string& message) {
    bool& seen = reported_[static_cast<int>(problem)];
    if (seen) return;  // a bad value in the scene would otherwise log sixty lines a second
    seen = true;
    log(LogPriority::Warn, "gles", message);
}

void GlesRenderer::startCounting() {
    drawCalls_ = 0;
    quads_ = 0;
    pixelsDrawn_ = 0;
    fill_ = 0;
}

// The result is how often the average pixel was painted: 4147200 pixels drawn on a 1920 x 1080
// target give 2.0. Drawing into tile pictures counts as well.
void GlesRenderer::finishCounting(int width, int height) {
    fill_ = pixelsDrawn_ / (static_cast<double>(width) * height);
}

// Released textures are collected before the size check, since that work is due even if nothing
// gets drawn. A refused frame leaves the counters at 0 and the kept picture alone.
void GlesRenderer::drawFrame(const RenderQueue& queue, Size design, Size viewportPixels) {
    startCounting();
    textures_.collect();
    if (!usable(design) || !usable(viewportPixels) || viewportPixels.width > kMaxPixels ||
        viewportPixels.height > kMaxPixels) {
        reportOnce(Problem::BadSize, "frame not drawn: design " + describe(design) + ", viewport " +
                                         describe(viewportPixels) + " pixels");
        return;
    }
    Target screen;
    screen.framebuffer = screenFramebuffer_;
    screen.width = std::max(1, static_cast<int>(std::lround(viewportPixels.width)));
    screen.height = std::max(1, static_cast<int>(std::lround(viewportPixels.height)));
    screen.design = design;
    beginTarget(screen, {0, 0, 0, 255});
    drawQueue(queue);
    flush();
    finishCounting(screen.width, screen.height);
    releaseUnshownKeptPicture();
}

// Follows the path of drawFrame, but logs each refusal, cuts fractions off instead of rounding
// (100.7 becomes 100) and does not call releaseUnshownKeptPicture.
std::optional<Image> GlesRenderer::renderToImage(const RenderQueue& queue, Size design,
                                                 Size pixels) {
    startCounting();
    textures_.collect();
    if (!usable(design) || !std::isfinite(pixels.width) || !std::isfinite(pixels.height) ||
        pixels.width < 1 || pixels.height < 1 || pixels.width > kMaxPixels ||
        pixels.height > kMaxPixels) {
        log(LogPriority::Warn, "gles",
            "no picture rendered: design " + describe(design) + ", picture " + describe(pixels) +
                " pixels");
        return std::nullopt;
    }
    const int width = static_cast<int>(pixels.width);
    const int height = static_cast<int>(pixels.height);
    if (!imageTarget_ || imageTarget_->width() != width || imageTarget_->height() != height) {
        imageTarget_.reset();
        imageTarget_ = GlRenderTarget::create(width, height);
        if (!imageTarget_) return std::nullopt;  // create() logged why
    }
    Target picture;
    picture.framebuffer = imageTarget_->framebuffer();
    picture.width = width;
    picture.height = height;
    picture.design = design;
    // Clears to transparent, where the screen gets opaque black, so areas without content stay
    // see-through in the picture.
    beginTarget(picture, {0, 0, 0, 0});
    drawQueue(queue);
    flush();
    finishCounting(width, height);
    std::optional<Image> image = imageTarget_->read();
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
    return image;
}

// Sets the state the other methods rely on without assuming what earlier GL calls left. glClear
// obeys the scissor box and the colour and stencil masks, so these are reset before it; with a
// leftover stencil mask, old clip marks could survive into the new drawing.
void GlesRenderer::beginTarget(const Target& target, Color4B clear) {
    target_ = target;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClearColor(clear.r / 255.f, clear.g / 255.f, clear.b / 255.f, clear.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glEnableVertexAttribArray(kAttribPosition);
    glEnableVertexAttribArray(kAttribTexCoord);
    glEnableVertexAttribArray(kAttribColor);
    currentProgram_ = nullptr;
    applyProjection();
    applyStencil();
}

// Uniforms belong to a program, so both get the projection. With a design 800 wide, sx is 0.0025:
// x = 400 maps to 0 and x = 800 to 1.
void GlesRenderer::applyProjection() {
    // Exact fit: design (0, 0)..(w, h) covers clip space (-1, -1)..(1, 1) of the whole target.
    const float sx = 2.f / target_.design.width;
    const float sy = 2.f / target_.design.height;
    glUseProgram(quadProgram_->id());
    glUniform4f(quadProjection_, sx, sy, -1.f, -1.f);
    glUseProgram(clipProgram_->id());
    glUniform4f(clipProjection_, sx, sy, -1.f, -1.f);
    currentProgram_ = clipProgram_.get();
}

// Content passes where the stencil equals the clip level exactly, and leaves the stencil as it is.
// At level 0 there is no clip, and the test is off.
void GlesRenderer::applyStencil() {
    if (target_.clipDepth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, target_.clipDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Code that calls glUseProgram directly must update currentProgram_ too, or this shortcut would
// leave the wrong program bound.
void GlesRenderer::useProgram(const GlProgram& program) {
    if (currentProgram_ == &program) return;
    glUseProgram(program.id());
    currentProgram_ = &program;
}

namespace {

/// Whether four corners (bottom-left, bottom-right, top-left, top-right) are an upright
/// rectangle over the whole of `design`.
bool coversWholeArea(const Vertex* q, Size design) {
    // Sides are compared exactly, so a slightly rotated quad does not count and what lies below it
    // is drawn.
    const bool upright =
        q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[2].x && q[1].x == q[3].x;
    if (!upright) return false;
    const float minX = std::min(q[0].x, q[1].x), maxX = std::max(q[0].x, q[1].x);
    const float minY = std::min(q[0].y, q[2].y), maxY = std::max(q[0].y, q[2].y);
    return minX <= 0 && minY <= 0 && maxX >= design.width && maxY >= design.height;
}

}  // namespace

// Searches from the top item down for a quad that is opaque and fills the target, and returns its
// place. With a background, a full-size picture and a sprite as items 0, 1 and 2, it returns item
// 1. This holds within a clip too, as the skipped items belong to the same queue and meet the same
// stencil test.
GlesRenderer::Start GlesRenderer::firstShown(const RenderQueue& queue) {
    const std::vector<DrawItem>& items = queue.items();
    for (std::size_t i = items.size(); i-- > 0;) {
        const DrawItem& item = items[i];
        if (item.kind != DrawItem::Kind::Quads || !item.texture) continue;
        // resolve comes first because it uploads: coversWhatIsBelow says no to a texture that has
        // no GL name yet.
        if (textures_.resolve(drawnTexture(item.texture)) == 0 || !coversWhatIsBelow(item))
            continue;
        for (std::size_t q = item.vertices.size() / 4; q-- > 0;) {
            if (coversWholeArea(&item.vertices[q * 4], target_.design)) return {i, q};
        }
    }
    return {};
}

void GlesRenderer::drawQueue(const RenderQueue& queue) {
    // What an opaque picture over the whole target paints over is not drawn at all.
    const Start start = firstShown(queue);
    const std::vector<DrawItem>& items = queue.items();
    for (std::size_t i = start.item; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        switch (item.kind) {
            case DrawItem::Kind::Quads:
                addQuads(item, i == start.item ? start.quad : 0);
                break;
            case DrawItem::Kind::Clip:
                // Quads gathered so far lie below the clip and belong to the present stencil
                // level, so they are drawn before drawClip changes it.
                flush();
                drawClip(item);
                break;
            case DrawItem::Kind::Tiles:
                flush();
                drawTiles(item);
                break;
        }
    }
}

// Gathers complete quads only: 10 vertices count as 8. Skipping up to firstQuad leaves out quads
// of this item that the one found by firstShown paints over.
void GlesRenderer::addQuads(const DrawItem& item, std::size_t firstQuad) {
    const std::size_t count = item.vertices.size() / 4 * 4;
    if (count != item.vertices.size()) {
        reportOnce(Problem::RaggedQuads,
                   "a draw item has " + std::to_string(item.vertices.size()) +
                       " vertices, not a multiple of 4; the incomplete quad is dropped");
    }
    if (count == 0) return;
    const GLuint texture =
        item.texture ? textures_.resolve(drawnTexture(item.texture)) : whiteTexture_;
    if (texture == 0) return;  // an unusable picture, reported once by the cache
    const bool opaque = coversWhatIsBelow(item);
    const std::size_t first = std::min(firstQuad * 4, count);
    const Vertex* vertices = item.vertices.data() + first;
    batches_.add({texture, item.blend, opaque}, vertices, count - first);
}

void GlesRenderer::flush() {
    if (batches_.empty()) return;
    // Clip shapes and applyProjection may have left the clip program bound, which would discard
    // transparent fragments.
    useProgram(*quadProgram_);
    for (const DrawBatches::Batch& batch : batches_.batches()) {
        drawVertices(batch.vertices.data(), batch.vertices.size() / 4, batch.key.texture,
                     batch.key.blend, batch.key.opaque);
    }
    batches_.clear();
}

// Grows the shared index buffer and never shrinks it; the pattern is the same for any batch, so it
// is refilled only on growth. From 1024 quads, a need for 1500 gives 2048. The caller must not ask
// for more than maxQuadsPerDraw_, at which the size is capped.
void GlesRenderer::ensureIndices(std::size_t quads) {
    if (quads <= indexQuads_) return;
    const std::size_t want =
        std::min(maxQuadsPerDraw_, std::max({quads, indexQuads_ * 2, std::size_t{1024}}));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Corners come bottom-left, bottom-right, top-left, top-right: triangles 0-1-2 and 2-1-3.
    auto fill = [want](auto* indices) {
        for (std::size_t q = 0; q < want; ++q) {
            using Index = std::remove_pointer_t<decltype(indices)>;
            // Quad 1 starts at vertex 4 and gets 4, 5, 6, 6, 5, 7. With 16-bit indices the last
            // quad is 16383, whose corners 65532 to 65535 just fit.
            const auto base = static_cast<Index>(q * 4);
            Index* out = indices + q * 6;
            out[0] = base;
            out[1] = static_cast<Index>(base + 1);
            out[2] = static_cast<Index>(base + 2);
            out[3] = static_cast<Index>(base + 2);
            out[4] = static_cast<Index>(base + 1);
            out[5] = static_cast<Index>(base + 3);
        }
    };
    if (wideIndices_) {
        std::vector<GLuint> indices(want * 6);
        fill(indices.data());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
    } else {
        std::vector<GLushort> indices(want * 6);
        fill(indices.data());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                     GL_STATIC_DRAW);
    }
    indexQuads_ = want;
}

void GlesRenderer::drawVertices(const Vertex* vertices, std::size_t quads, GLuint texture,
                                BlendMode blend, bool opaque) {
    if (quads == 0) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Blending an opaque picture gives what it is; without blending the GPU reads nothing back.
    if (opaque) glDisable(GL_BLEND);
    if (blend == BlendMode::Additive) {
        // Light is added in full, but alpha follows the normal rule: 0.5 over 0.5 gives 0.75,
        // where a sum would give 1. Pictures read back or shown as tiles need that alpha.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(Vertex)), vertices,
                 GL_STREAM_DRAW);
    const std::size_t chunk = std::min(quads, maxQuadsPerDraw_);
    ensureIndices(chunk);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // With 16-bit indices, 40000 quads go out as 16384, 16384 and 7232.
    for (std::size_t first = 0; first < quads; first += maxQuadsPerDraw_) {
        const std::size_t n = std::min(maxQuadsPerDraw_, quads - first);
        // Each chunk starts its indices at 0; the attribute pointers move to its first vertex.
        const std::size_t base = first * 4 * sizeof(Vertex);
        glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, x)));
        glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, u)));
        glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(base + offsetof(Vertex, color)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6),
                       wideIndices_ ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
        quads_ += n;
    }
    if (opaque) glEnable(GL_BLEND);
    countPixels(vertices, quads);
}

// Additive blending lets what is below shine through, and a corner alpha under 255 fades part of a
// quad, so both rule an item out. Plain coloured quads have no texture and count as see-through
// here, whatever their alpha.
bool GlesRenderer::coversWhatIsBelow(const DrawItem& item) const {
    if (item.blend != BlendMode::Normal || !item.texture) return false;
    if (!textures_.isOpaque(*drawnTexture(item.texture))) return false;
    return std::all_of(item.vertices.begin(), item.vertices.end(),
                       [](const Vertex& v) { return v.color.a == 255; });
}

// The area is summed in design units and scaled at the end: an 800 x 600 design on 1600 x 1200
// pixels has 4 pixels per square unit. Overlapping quads are counted once each, which is what lets
// fill exceed 1.
void GlesRenderer::countPixels(const Vertex* vertices, std::size_t quads) {
    double area = 0;
    for (std::size_t q = 0; q < quads; ++q) area += coveredArea(vertices + q * 4, target_.design);
    const double pixelsPerUnit = static_cast<double>(target_.width) / target_.design.width *
                                 target_.height / target_.design.height;
    pixelsDrawn_ += area * pixelsPerUnit;
}

void GlesRenderer::drawClip(const DrawItem& item) {
    // Content that draws nothing needs no stencil either.
    if (!item.content || item.content->empty()) return;
    // Inside the clip the allowed pixels carry level + 1, elsewhere they keep `level` or less. The
    // steps are to mark the shape, draw the content where the mark is, and take the mark away.
    const int level = target_.clipDepth;
    if (level >= kMaxStencilLevel) {
        reportOnce(Problem::ClipTooDeep, "clips nested deeper than the stencil buffer's " +
                                             std::to_string(kMaxStencilLevel) +
                                             " levels clip by their outer clips only");
        drawQueue(*item.content);
        flush();
        return;
    }
    float threshold = item.alphaThreshold;
    // NaN < 1 is false and would switch the alpha test off below; 0 keeps it on.
    if (std::isnan(threshold)) {
        reportOnce(Problem::BadThreshold, "a clip's alpha threshold is not a number; using 0");
        threshold = 0.f;
    }
    // From 1 up, the shader would discard every pixel, as no alpha exceeds 1; instead the whole
    // quads make the shape.
    const bool alphaTest = threshold < 1.f;
    const bool hasShape = item.stencil && !item.stencil->empty();
    // An inverted clip without a shape excludes nothing, so its content is still drawn.
    if (!hasShape && !item.inverted) return;  // nothing lets the content through

    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Only pixels still at `level` are raised, so overlapping quads of a shape raise a pixel once:
    // the second quad finds level + 1 and fails the test. Pixels outside the outer clip hold a
    // lower value and stay out.
    glStencilFunc(GL_EQUAL, level, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    if (!item.inverted) {
        drawStencilShape(*item.stencil, alphaTest, threshold);
    } else {
        // Everything the outer clip lets through goes one level up, then the shape goes back
        // down: the level above then means "inside the outer clip, outside this shape", and
        // clips nested in the content keep working by the same rule.
        drawFullTarget();
        if (hasShape) {
            glStencilFunc(GL_EQUAL, level + 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
            drawStencilShape(*item.stencil, alphaTest, threshold);
        }
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    target_.clipDepth = level + 1;
    applyStencil();
    drawQueue(*item.content);
    flush();

    // Put the stencil back as it was, so that the clip's siblings see the outer level again.
    // Outside every other clip that is a clear: every pixel the shape marked goes back to 0.
    if (level == 0) {
        if (item.inverted) {
            glClear(GL_STENCIL_BUFFER_BIT);
        } else {
            clearStencilUnder(*item.stencil);
        }
        target_.clipDepth = level;
        applyStencil();
        return;
    }
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Marks are lowered by drawing the same shape with the same alpha test again; a pixel at level
    // + 1 drops to `level` once and then fails the comparison. For an inverted clip the shape
    // itself is at `level` already, so the full quad suffices.
    glStencilFunc(GL_EQUAL, level + 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    if (!item.inverted) {
        drawStencilShape(*item.stencil, alphaTest, threshold);
    } else {
        drawFullTarget();
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    target_.clipDepth = level;
    applyStencil();
}

void GlesRenderer::clearStencilUnder(const RenderQueue& stencil) {
    // These start values survive if the shape has no vertices; the bounds are then not finite and
    // the whole stencil is cleared.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    std::function<void(const RenderQueue&)> extend = [&](const RenderQueue& queue) {
        for (const DrawItem& item : queue.items()) {
            for (const Vertex& v : item.vertices) {
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
            }
            // drawStencilQuads draws the quads of nested content too, so their marks must lie
            // within these bounds.
            if (item.content) extend(*item.content);
        }
    };
    extend(stencil);
    const float sx = static_cast<float>(target_.width) / target_.design.width;
    const float sy = static_cast<float>(target_.height) / target_.design.height;
    // Whole pixels that hold every pixel the shape can have marked. Outside every clip the
    // whole stencil may go back to 0, so a shape without finite bounds clears all of it.
    const auto w = static_cast<float>(target_.width), h = static_cast<float>(target_.height);
    // Rounding goes outwards: at 2 pixels per unit, x from 10.3 to 20.2 spans 20.6 to 40.4 and
    // becomes 20 to 41. Design and scissor both count y from the bottom, so no flip is needed.
    const float x0 = std::clamp(std::floor(minX * sx), 0.f, w);
    const float y0 = std::clamp(std::floor(minY * sy), 0.f, h);
    const float x1 = std::clamp(std::ceil(maxX * sx), 0.f, w);
    const float y1 = std::clamp(std::ceil(maxY * sy), 0.f, h);
    const bool bounded = std::isfinite(minX * sx) && std::isfinite(maxX * sx) &&
                         std::isfinite(minY * sy) && std::isfinite(maxY * sy);
    // The shape lies outside the target and marked nothing; from -50 to -10 both edges clamp to 0.
    if (bounded && (x1 <= x0 || y1 <= y0)) return;
    if (bounded) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                  static_cast<int>(y1 - y0));
    }
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GlesRenderer::drawStencilShape(const RenderQueue& stencil, bool alphaTest, float threshold) {
    if (alphaTest) {
        useProgram(*clipProgram_);
        glUniform1f(clipThreshold_, threshold);
    } else {
        useProgram(*quadProgram_);
    }
    drawStencilQuads(stencil, alphaTest, threshold);
}

void GlesRenderer::drawStencilQuads(const RenderQueue& stencil, bool alphaTest, float threshold) {
    // The stencil is a picture, not a scene: groups inside it count by their content's quads.
    for (const DrawItem& item : stencil.items()) {
        if (item.kind != DrawItem::Kind::Quads) {
            if (item.content) drawStencilQuads(*item.content, alphaTest, threshold);
            continue;
        }
        const std::size_t quads = item.vertices.size() / 4;
        const GLuint texture =
            item.texture ? textures_.resolve(drawnTexture(item.texture)) : whiteTexture_;
        if (texture == 0 || quads == 0) continue;
        // Drawn at once and not through batches_, since flush would switch to the quad program and
        // lose the alpha test.
        drawVertices(item.vertices.data(), quads, texture, item.blend);
    }
}

// Both callers have colour writes off, so the white quad changes the stencil and nothing on show.
void GlesRenderer::drawFullTarget() {
    const float w = target_.design.width, h = target_.design.height;
    const Color4B white{255, 255, 255, 255};
    const Vertex quad[4] = {
        {0, 0, 0, 0, white}, {w, 0, 1, 0, white}, {0, h, 0, 1, white}, {w, h, 1, 1, white}};
    useProgram(*quadProgram_);
    drawVertices(quad, 1, whiteTexture_, BlendMode::Normal);
}

void GlesRenderer::drawTiles(const DrawItem& item) {
    if (!item.content) return;
    // Multiplied as long long because 65536 x 65536 would overflow an int. Columns and rows are
    // also tested one by one, as two negative numbers give a positive product.
    const long long tiles = static_cast<long long>(item.columns) * item.rows;
    if (item.columns <= 0 || item.rows <= 0 || tiles > kMaxTiles) {
        reportOnce(Problem::BadTiles, "a tile grid of " + std::to_string(item.columns) + " x " +
                                          std::to_string(item.rows) +
                                          " is unusable; its content is drawn whole");
        drawQueue(*item.content);
        flush();
        return;
    }
    if (item.tileScales.size() != static_cast<std::size_t>(tiles)) {
        reportOnce(Problem::BadTiles, "a tile grid of " + std::to_string(tiles) + " tiles has " +
                                          std::to_string(item.tileScales.size()) +
                                          " scales; tiles without one are shown whole");
    }
    const std::size_t depth = tileDepth_;
    if (depth >= kMaxTileDepth) {
        reportOnce(Problem::TilesTooDeep, "tiles nested more than " +
                                              std::to_string(kMaxTileDepth) +
                                              " deep draw their content whole");
        drawQueue(*item.content);
        flush();
        return;
    }
    // On success the content is already on the target, so no tiles are drawn and their scales are
    // left aside.
    if (item.keepAsDrawn && item.keepId != 0 && depth == 0 && keepAsDrawn(item)) return;
    GlRenderTarget* picture = tilesPicture(item);
    if (!picture) {  // show the content rather than a hole
        drawQueue(*item.content);
        flush();
        return;
    }
    const Target outer = target_;

    std::vector<Vertex> quads;
    quads.reserve(static_cast<std::size_t>(tiles) * 4);
    const Rect& area = item.area;
    const float cellW = area.size.width / static_cast<float>(item.columns);
    const float cellH = area.size.height / static_cast<float>(item.rows);
    const Color4B white{255, 255, 255, 255};
    for (int row = 0; row < item.rows; ++row) {
        for (int col = 0; col < item.columns; ++col) {
            // Scales are stored row by row, and row 0 is the bottom one because y grows upwards.
            const std::size_t index = static_cast<std::size_t>(row) * item.columns + col;
            const float scale = index < item.tileScales.size() ? item.tileScales[index] : 1.f;
            if (!std::isfinite(scale)) {
                reportOnce(Problem::BadTileScale,
                           "a tile scale is not finite; that tile is hidden");
                continue;
            }
            if (scale == 0.f) continue;
            const float x0 = area.minX() + cellW * static_cast<float>(col);
            const float y0 = area.minY() + cellH * static_cast<float>(row);
            const float cx = x0 + cellW / 2, cy = y0 + cellH / 2;
            // Scaling shrinks the quad about the cell's centre while u and v still span the whole
            // cell. With an 800 x 600 area and design, 4 columns and 3 rows, column 1 of row 2
            // starts at (200, 400); scale 0.5 gives x 250 to 350 and y 450 to 550, with u 0.25 to
            // 0.5.
            const float hw = cellW / 2 * scale, hh = cellH / 2 * scale;
            // The picture's row 0 is the bottom of the design area, so v grows with y here.
            const float u0 = x0 / outer.design.width, u1 = (x0 + cellW) / outer.design.width;
            const float v0 = y0 / outer.design.height, v1 = (y0 + cellH) / outer.design.height;
            quads.push_back({cx - hw, cy - hh, u0, v0, white});
            quads.push_back({cx + hw, cy - hh, u1, v0, white});
            quads.push_back({cx - hw, cy + hh, u0, v1, white});
            quads.push_back({cx + hw, cy + hh, u1, v1, white});
        }
    }
    useProgram(*quadProgram_);
    drawVertices(quads.data(), quads.size() / 4, picture->colorTexture(), BlendMode::Normal);
}

// Draws the content straight onto the target and copies the result, with whatever lay below it,
// into the kept picture. Later frames that show the same keepId as tiles find it in tilesPicture
// and do not draw the content again, while the target keeps its size and no frame goes by without
// it.
bool GlesRenderer::keepAsDrawn(const DrawItem& item) {
    std::unique_ptr<GlRenderTarget>& picture = keptPicture_;
    if (!picture || picture->width() != target_.width || picture->height() != target_.height) {
        picture.reset();
        picture = GlRenderTarget::create(target_.width, target_.height);
        if (!picture) return false;  // create() logged why; the tiles draw it their way
    }
    drawQueue(*item.content);
    flush();
    // The target as it shows now becomes the picture: a copy, not a second drawing.
    glBindTexture(GL_TEXTURE_2D, picture->colorTexture());
    // Reads from the bound framebuffer, so the flush above must have put the last quads there.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, target_.width, target_.height);
    keptId_ = item.keepId;
    keptShown_ = true;
    return true;
}

// Returns a picture of the content as large as the target, or null if none can be made. Outermost
// tiles with a keepId use the one kept picture, which a different keepId overwrites; others use
// the picture of their nesting depth, redrawn on each call.
GlRenderTarget* GlesRenderer::tilesPicture(const DrawItem& item) {
    const bool keep = item.keepId != 0 && tileDepth_ == 0;
    std::unique_ptr<GlRenderTarget>& picture = keep ? keptPicture_ : tilePictures_[tileDepth_];
    const bool fits =
        picture && picture->width() == target_.width && picture->height() == target_.height;
    if (keep && fits && keptId_ == item.keepId) {
        // Reused content still has to be marked as shown, or the end of the frame would release
        // it.
        keptShown_ = true;
        return picture.get();
    }
    if (!fits) {
        picture.reset();
        picture = GlRenderTarget::create(target_.width, target_.height);
        if (!picture) return nullptr;  // create() logged why
    }
    const Target outer = target_;
    Target offscreen;
    offscreen.framebuffer = picture->framebuffer();
    offscreen.width = outer.width;
    offscreen.height = outer.height;
    offscreen.design = outer.design;
    // Tiles inside the content now take the next entry of tilePictures_ and leave the picture
    // being drawn alone.
    ++tileDepth_;
    beginTarget(offscreen, {0, 0, 0, 0});
    drawQueue(*item.content);
    // Must come before the outer framebuffer is bound again, or the last quads would be drawn
    // there.
    flush();
    --tileDepth_;

    // Back to the outer target as it was: no clear, its clip level still in force.
    target_ = outer;
    glBindFramebuffer(GL_FRAMEBUFFER, outer.framebuffer);
    glViewport(0, 0, outer.width, outer.height);
    currentProgram_ = nullptr;
    applyProjection();
    applyStencil();
    if (keep) {
        keptId_ = item.keepId;
        keptShown_ = true;
    }
    return picture.get();
}

// drawFrame calls this last. keptShown_ is set while a frame draws and cleared here, ready for the
// next one; a keptId_ of 0 matches no item, as keepId 0 means not kept.
void GlesRenderer::releaseUnshownKeptPicture() {
    // A fade is over once a frame no longer shows its picture: its memory goes back at once.
    if (!keptShown_) {
        keptPicture_.reset();
        keptId_ = 0;
    }
    keptShown_ = false;
}

}  // namespace engine
