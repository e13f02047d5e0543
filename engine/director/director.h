#pragma once
// Director: runs the frame loop, owns the running scene and the platform backends.

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "engine/base/types.h"
#include "engine/render/texture.h"

namespace engine {

class AudioEngine;
class Node;
class Renderer;
class Scene;
class TouchDispatcher;
class View;

/// One frame (`mainLoop`): queued input events are dispatched, the scheduler runs (per-frame
/// updates, timers, actions), a pending scene change takes effect, the scene is drawn, and
/// nodes removed during the frame are destroyed.
class Director {
public:
    static Director* getInstance();
    /// Drops the running scene, the view, the backends and every queued event, and resets the
    /// scheduler: a fresh engine for the next test or the next start of the library.
    void reset();

    // --- backends (chosen once at start-up) ----------------------------------------------
    void setRenderer(std::unique_ptr<Renderer> renderer);
    [[nodiscard]] Renderer* getRenderer() const { return renderer_.get(); }
    void setAudioEngine(std::unique_ptr<AudioEngine> audio);
    /// Never null: a silent engine until a backend is set.
    [[nodiscard]] AudioEngine& getAudioEngine();

    // --- view ----------------------------------------------------------------------------
    void setOpenGLView(std::shared_ptr<View> view);
    [[nodiscard]] View* getOpenGLView() const { return view_.get(); }
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Size getWinSize() const { return getVisibleSize(); }
    void setDisplayStats(bool on) { displayStats_ = on; }
    [[nodiscard]] bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    [[nodiscard]] double getAnimationInterval() const { return interval_; }

    // --- scenes --------------------------------------------------------------------------
    /// Runs the first scene.
    void runWithScene(std::shared_ptr<Scene> scene);
    /// Replaces the running scene at the end of the current frame's scheduler pass (a
    /// transition scene makes it gradual). The old scene exits and is destroyed.
    void replaceScene(std::shared_ptr<Scene> scene);
    /// The running scene (during a transition, the transition itself).
    [[nodiscard]] Scene* getRunningScene() const { return running_.get(); }

    // --- frame loop ----------------------------------------------------------------------
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    /// Runs one frame if the loop is animating; does nothing while stopped.
    void mainLoop();
    /// Ends the director: the running scene exits, and the program's loop stops.
    void end();
    [[nodiscard]] bool hasEnded() const { return ended_; }
    [[nodiscard]] std::uint64_t getFrameCount() const { return frames_; }

    // --- input ---------------------------------------------------------------------------
    [[nodiscard]] TouchDispatcher& getTouchDispatcher();

    // --- drawing -------------------------------------------------------------------------
    /// Draws the running scene into an image of the view's design size (`pixels` defaults to
    /// the design size). Nothing if there is no renderer.
    std::optional<Image> renderScene(std::optional<Size> pixels = std::nullopt);
    /// Draws one node alone (with its children, as placed in the world) into an image.
    std::optional<Image> renderNode(Node& node, Size pixels);

private:
    Director();
    ~Director();
    void setNextScene();
    void drawScene();

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::shared_ptr<View> view_;
    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> next_;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool animating_ = true;
    bool ended_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
