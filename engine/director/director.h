#pragma once
// Director: runs the frame loop, owns the running scene and the platform backends.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "engine/base/types.h"
#include "engine/render/texture.h"

namespace engine {

class AudioEngine;
class Node;
class RenderQueue;
class Renderer;
class Scene;
class TouchDispatcher;
class View;

/// What the last frame cost. The drawing figures stay 0 while there is no renderer.
struct FrameStats {
    /// Draw calls and quads of the frame's drawing (pictures asked for in between not counted).
    int drawCalls = 0;
    std::size_t quads = 0;
    /// Pixels they covered over the screen's pixels (Renderer::lastFill).
    double fill = 0;
    /// Time on the engine's thread, in microseconds: everything of the frame but its drawing
    /// (input, the scheduler pass, a scene change, destroying what was removed), and the
    /// drawing up to the end of present().
    std::int64_t updateMicros = 0;
    std::int64_t drawMicros = 0;
};

/// One frame (`mainLoop`): queued input events are dispatched, the scheduler runs (per-frame
/// updates, timers, actions), a pending scene change takes effect, decoded pictures are handed
/// to their textures, the scene is drawn, nodes removed during the frame are destroyed, and
/// after a scene change the pictures no scene holds any more are let go.
class Director {
public:
    /// The process-wide director; it lives until the process ends and is never destroyed, so
    /// the order in which statics go away at exit does not matter.
    static Director* getInstance();
    /// Drops the running scene, the view, the backends and every queued event, and resets the
    /// scheduler: a fresh engine for the next test or the next start of the library.
    void reset();

    // --- backends (chosen once at start-up) ----------------------------------------------
    /// The renderer that draws every frame; null draws nothing (headless without rendering).
    void setRenderer(std::unique_ptr<Renderer> renderer);
    [[nodiscard]] Renderer* getRenderer() const { return renderer_.get(); }
    /// The audio backend; null goes back to the silent engine.
    void setAudioEngine(std::unique_ptr<AudioEngine> audio);
    /// Never null: a silent engine until a backend is set.
    [[nodiscard]] AudioEngine& getAudioEngine();

    // --- view ----------------------------------------------------------------------------
    void setOpenGLView(std::shared_ptr<View> view);
    [[nodiscard]] View* getOpenGLView() const { return view_.get(); }
    /// The view's visible design size; 1920 x 1080 while there is no view.
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Size getWinSize() const { return getVisibleSize(); }
    /// Whether the program may show frame statistics; the engine itself draws no overlay.
    void setDisplayStats(bool on) { displayStats_ = on; }
    [[nodiscard]] bool isDisplayStats() const { return displayStats_; }
    /// The time every frame advances by (1/60 s by default). Values that are not positive and
    /// finite are logged and ignored.
    void setAnimationInterval(double seconds);
    [[nodiscard]] double getAnimationInterval() const { return interval_; }

    // --- scenes --------------------------------------------------------------------------
    /// Runs the first scene at once. Called again (a second start of the library), it replaces
    /// whatever runs at once and clears an earlier end().
    void runWithScene(std::shared_ptr<Scene> scene);
    /// Replaces the running scene at the end of the current frame's scheduler pass (a
    /// transition scene makes it gradual). The old scene exits and is released through the
    /// release pool, so it dies at the end of that frame. The last request of a frame wins.
    void replaceScene(std::shared_ptr<Scene> scene);
    /// The running scene (during a transition, the transition itself).
    [[nodiscard]] Scene* getRunningScene() const { return running_.get(); }
    /// True while a replaceScene waits for the end of the scheduler pass.
    [[nodiscard]] bool hasPendingScene() const { return next_ != nullptr; }

    // --- frame loop ----------------------------------------------------------------------
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    /// Runs one frame if the loop is animating and not ended; while stopped nothing advances,
    /// so every remaining time is kept. The frame is drawn and presented if there is a renderer
    /// and drawing is on, unless `draw` is false: a frame the screen will never show (a slow
    /// device catching up several frames at once) runs everything but the drawing.
    void mainLoop(bool draw = true);
    /// Whether `mainLoop` draws its frame (on by default). Nothing the game does depends on the
    /// drawing, so a page stepped many frames at once for a test draws only the last one, the
    /// only one anybody sees, and a long soak draws none; pictures asked for (`renderScene`,
    /// `renderNode`, photographs) are drawn either way.
    void setDrawsFrames(bool on) { drawsFrames_ = on; }
    /// Ends the director: the running scene exits and is released, later scene changes are
    /// ignored, and the program's loop stops (it watches hasEnded()).
    void end();
    [[nodiscard]] bool hasEnded() const { return ended_; }
    [[nodiscard]] std::uint64_t getFrameCount() const { return frames_; }
    /// The figures of the last frame run; all 0 before the first.
    [[nodiscard]] const FrameStats& getLastFrameStats() const { return lastFrame_; }

    // --- input ---------------------------------------------------------------------------
    [[nodiscard]] TouchDispatcher& getTouchDispatcher();

    // --- drawing -------------------------------------------------------------------------
    /// Draws the running scene into an image of the view's design size (`pixels` defaults to
    /// the design size). Nothing if there is no renderer or the size is unusable (logged).
    std::optional<Image> renderScene(std::optional<Size> pixels = std::nullopt);
    /// Draws one node alone (with its children, as placed in the world) into an image that
    /// covers the whole design area.
    std::optional<Image> renderNode(Node& node, Size pixels);

private:
    Director();
    ~Director();
    void setNextScene();
    void deliverPictures();
    void drawScene();
    [[nodiscard]] Size viewportPixels() const;
    std::optional<Image> renderQueue(RenderQueue& queue, Size pixels);

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<AudioEngine> silent_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::shared_ptr<View> view_;
    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> next_;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool inFrame_ = false;
    bool drawsFrames_ = true;
    std::uint64_t frames_ = 0;
    FrameStats lastFrame_;
};

}  // namespace engine
