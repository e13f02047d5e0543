#pragma once
// GlesRenderer: draws render queues with the OpenGL ES 2.0 API into the current context.

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/draw_batches.h"
#include "engine/render/renderer.h"
#include "platform/gles/gl_program.h"
#include "platform/gles/gl_render_target.h"
#include "platform/gles/gl_texture_cache.h"

namespace engine {

/// The renderer of the game on GLES2. Design coordinates map onto the whole target (exact fit:
/// each axis stretched on its own). Quads with the same texture and blend mode are drawn by one
/// call, whatever their number, when they follow each other or nothing drawn between overlaps
/// them (DrawBatches). Clips use the stencil buffer: the stencil picture's
/// pixels with alpha above the threshold are marked, nested clips one stencil level deeper; a
/// threshold of 1 or more tests no alpha, so the stencil's whole geometry lets content through.
/// Tiles draw their content into an off-screen picture first and then show it tile by tile.
///
/// Lifetime: create, draw and destroy it with one context current, on one thread. Textures
/// may be destroyed at any time; their GL objects are deleted at the next frame.
class GlesRenderer final : public Renderer {
public:
    /// Builds the shaders and buffers in the current context; nothing (and one log line) if the
    /// context cannot run them. `allowWideIndices` false keeps to 16-bit indices (16,384 quads
    /// per call) even where 32-bit ones are offered, as on GPUs that have none.
    static std::unique_ptr<GlesRenderer> create(bool allowWideIndices = true);
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    /// Clears the screen framebuffer to opaque black and draws `queue`. An empty or non-finite
    /// design or viewport size draws nothing and logs one line.
    void drawFrame(const RenderQueue& queue, Size design, Size viewportPixels) override;
    /// Draws `queue` on a transparent background into a new picture of `pixels` (whole pixels,
    /// fractions dropped). Nothing (and one log line) if the size is empty or above the GL
    /// limits. Costs a full read-back of the picture.
    std::optional<Image> renderToImage(const RenderQueue& queue, Size design, Size pixels) override;
    void uploadTexture(const std::shared_ptr<const Texture>& texture) override {
        textures_.resolve(texture);
    }
    [[nodiscard]] int lastDrawCalls() const override { return drawCalls_; }
    [[nodiscard]] std::size_t lastQuads() const override { return quads_; }
    [[nodiscard]] double lastFill() const override { return fill_; }

    /// The framebuffer that drawFrame draws into: 0 for the window surface (the default), or an
    /// off-screen framebuffer that the headless context reads frames from.
    void setScreenFramebuffer(GLuint framebuffer) { screenFramebuffer_ = framebuffer; }
    [[nodiscard]] GLuint screenFramebuffer() const { return screenFramebuffer_; }

    /// The textures uploaded to the GPU, for tests of texture release.
    [[nodiscard]] const GlTextureCache& textures() const { return textures_; }
    /// The most quads one draw call takes (all of them with 32-bit indices).
    [[nodiscard]] std::size_t maxQuadsPerDraw() const { return maxQuadsPerDraw_; }

private:
    /// Where drawing goes now: the screen, a tiles picture or a picture being rendered.
    struct Target {
        GLuint framebuffer = 0;
        int width = 0, height = 0;
        Size design;
        int clipDepth = 0;  // stencil level that passes; 0: no clip
    };
    enum class Problem : std::uint8_t {
        BadSize,
        RaggedQuads,
        ClipTooDeep,
        BadThreshold,
        BadTiles,
        TilesTooDeep,
        BadTileScale,
        Count
    };

    GlesRenderer() = default;
    bool init(bool allowWideIndices);

    void beginTarget(const Target& target, Color4B clear);
    void drawQueue(const RenderQueue& queue);
    /// Where drawing a queue starts: an item and a quad of it.
    struct Start {
        std::size_t item = 0;
        std::size_t quad = 0;
    };
    /// The last quad of `queue` (outside nested items) that is an upright opaque picture over
    /// the whole target: everything before it would be painted over.
    Start firstShown(const RenderQueue& queue);
    void addQuads(const DrawItem& item, std::size_t firstQuad = 0);
    void flush();
    void drawVertices(const Vertex* vertices, std::size_t quads, GLuint texture, BlendMode blend,
                      bool opaque = false);
    /// Whether an item covers what is below it wholly: an opaque picture, not faded, blended
    /// normally.
    [[nodiscard]] bool coversWhatIsBelow(const DrawItem& item) const;
    /// Clears the stencil under the clip shape's bounding box (an outermost clip's way back
    /// to no clip, without drawing the shape again).
    void clearStencilUnder(const RenderQueue& stencil);
    void startCounting();
    void countPixels(const Vertex* vertices, std::size_t quads);
    void finishCounting(int width, int height);
    void useProgram(const GlProgram& program);
    void applyProjection();
    void applyStencil();
    void drawClip(const DrawItem& item);
    void drawStencilShape(const RenderQueue& stencil, bool alphaTest, float threshold);
    void drawStencilQuads(const RenderQueue& stencil, bool alphaTest, float threshold);
    void drawFullTarget();
    void drawTiles(const DrawItem& item);
    /// The picture tiles show: the content drawn now, or the kept picture of the item's id.
    /// Nothing if no picture can be had (the content is then drawn whole instead).
    GlRenderTarget* tilesPicture(const DrawItem& item);
    /// Draws the content of kept tiles straight into the target and keeps a copy of the target
    /// as their picture; false if no picture can be had.
    bool keepAsDrawn(const DrawItem& item);
    void releaseUnshownKeptPicture();
    void ensureIndices(std::size_t quads);
    void reportOnce(Problem problem, const std::string& message);

    std::unique_ptr<GlProgram> quadProgram_;
    std::unique_ptr<GlProgram> clipProgram_;
    GLint quadProjection_ = -1, clipProjection_ = -1, clipThreshold_ = -1;
    const GlProgram* currentProgram_ = nullptr;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t indexQuads_ = 0;  // quads the index buffer covers
    bool wideIndices_ = false;    // 32-bit indices (GL_OES_element_index_uint)
    std::size_t maxQuadsPerDraw_ = 0;
    GLuint whiteTexture_ = 0;
    GlTextureCache textures_;
    std::vector<std::unique_ptr<GlRenderTarget>> tilePictures_;  // one per nesting level
    /// The tiles picture kept for DrawItem::keepId (outermost tiles only); released after a
    /// frame that did not show it.
    std::unique_ptr<GlRenderTarget> keptPicture_;
    std::uint64_t keptId_ = 0;
    bool keptShown_ = false;
    std::unique_ptr<GlRenderTarget> imageTarget_;
    GLuint screenFramebuffer_ = 0;

    Target target_;
    DrawBatches batches_;  // quads waiting for their calls, until a clip, tiles or the end
    int drawCalls_ = 0;
    std::size_t quads_ = 0;
    double pixelsDrawn_ = 0;  // of every target this drawing used, in that target's pixels
    double fill_ = 0;
    std::size_t tileDepth_ = 0;  // tiles being drawn inside tiles
    bool reported_[static_cast<int>(Problem::Count)] = {};
};

}  // namespace engine
