#pragma once
// Transitions: scenes that stand between two game scenes while one gives way to the other.

#include <memory>

#include "engine/node/scene.h"

namespace engine {

/// A transition is run with Director::replaceScene. While it is the running scene, input
/// dispatch is held, the incoming scene has entered (its actions, timers and per-frame updates
/// run) and the outgoing scene keeps running. When the duration has passed, the incoming scene
/// becomes the running scene without entering again, the outgoing scene exits and is destroyed
/// at the end of that frame, and input is let through again. A scene change asked for while a
/// transition runs replaces it at once: the transition and its outgoing scene exit.
class TransitionScene : public Scene {
public:
    using Scene::init;
    /// Sets up a transition to `incoming` (already built) lasting `duration` seconds. False, with
    /// a log line, without an incoming scene; a negative or non-finite duration becomes 0.
    bool init(double duration, std::shared_ptr<Scene> incoming);

    [[nodiscard]] bool isTransition() const override { return true; }
    [[nodiscard]] std::string_view getTypeName() const override { return "TransitionScene"; }

    /// The scene coming in; null once the transition has handed it to the director.
    [[nodiscard]] Scene* getInScene() const { return in_.get(); }
    /// The scene going away; null before the transition starts and after it ends.
    [[nodiscard]] Scene* getOutScene() const { return out_.get(); }
    [[nodiscard]] double getDuration() const { return duration_; }
    [[nodiscard]] double getElapsed() const { return elapsed_; }
    /// 0 when the transition starts, 1 when its duration has passed.
    [[nodiscard]] float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    /// Draws the incoming scene, then the outgoing one as the transition shows it; children of
    /// the transition itself are drawn around them as any node's are.
    void visit(RenderQueue& queue, const DrawState& parent) override;

protected:
    /// Adds the picture of the outgoing scene, over the incoming one, at `progress` 0..1.
    virtual void drawOutgoing(RenderQueue& queue, const DrawState& parent, float progress) = 0;
    /// Unique to this transition: the id under which the renderer may keep its pictures.
    [[nodiscard]] std::uint64_t pictureId() const { return pictureId_; }
    /// True until the transition has been drawn once.
    [[nodiscard]] bool isFirstDrawing() const { return !drawn_; }

private:
    friend class Director;
    /// The director hands over the scene that was running when the transition started.
    void adoptOutgoing(std::shared_ptr<Scene> outgoing) { out_ = std::move(outgoing); }
    /// The director takes the scenes back (they exit or stay as the next scene needs) and the
    /// input hold is lifted.
    void standAside();
    void holdInput(bool on);

    std::shared_ptr<Scene> in_;
    std::shared_ptr<Scene> out_;
    double duration_ = 0;
    double elapsed_ = 0;
    bool holding_ = false;
    bool finishing_ = false;
    std::uint64_t pictureId_ = 0;
    bool drawn_ = false;
};

/// The outgoing picture is cut into a grid of tiles that shrink away, sweeping from the
/// top-right corner to the bottom-left, revealing the incoming scene below. The picture is the
/// outgoing scene as the fade's first frame shows it, whole, the incoming scene not yet drawn:
/// the renderer keeps what it drew, so a fade costs the incoming scene and the tiles after it,
/// whatever the outgoing one shows.
class TiledFadeTransition final : public TransitionScene {
public:
    static constexpr int kColumns = 32;
    static constexpr int kRows = 18;

    /// A transition to `next` over `duration` seconds; nothing (and a log line) without `next`.
    static std::shared_ptr<TiledFadeTransition> create(double duration,
                                                       std::shared_ptr<Scene> next);
    [[nodiscard]] std::string_view getTypeName() const override { return "TiledFadeTransition"; }

    /// The scale of the tile at (column, row), counted from the bottom-left, at `progress` 0..1:
    /// 1 before the sweep reaches it, easing down to 0 after. Every tile is 1 at 0 and 0 at 1.
    [[nodiscard]] static float tileScale(int column, int row, float progress);

protected:
    void drawOutgoing(RenderQueue& queue, const DrawState& parent, float progress) override;
};

}  // namespace engine
