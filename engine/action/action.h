#pragma once
// Action: something a node does over time. Base classes and the exact time rules.

#include <memory>

namespace engine {

class Node;

/// Times closer than this count as equal, so that 60 frames of 1/60 s reach exactly 1 s.
inline constexpr double kTimeEpsilon = 1e-6;

/// An action runs on one target node, which owns it while it runs. Every action is stepped by
/// the frame interval from the scheduler pass after it was started.
class Action {
public:
    virtual ~Action() = default;

    /// Binds the action to `target` and resets it to its beginning. Called when a node runs it,
    /// and again by repeating actions.
    virtual void startWithTarget(Node* target) { target_ = target; }
    /// Advances by `dt` seconds. Returns true when the action has finished; its end state has
    /// then been applied exactly.
    virtual bool step(double dt) = 0;
    /// Called once when the action ends or is stopped; the target is still valid.
    virtual void stop() { target_ = nullptr; }
    /// A fresh, unstarted copy (for running one recipe on several nodes).
    [[nodiscard]] virtual std::shared_ptr<Action> clone() const = 0;

    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }
    [[nodiscard]] Node* getTarget() const { return target_; }

protected:
    Node* target_ = nullptr;  // valid while running: the target owns this action
    int tag_ = -1;
};

/// An action with a known duration, driven by a normalised time t in [0, 1]. Its step adds dt to
/// the elapsed time and calls update(elapsed / duration); at the end it calls update(1) exactly.
/// Composites (sequence, spawn, repeat) and easings are built on update(t).
class TimedAction : public Action {
public:
    explicit TimedAction(double duration) : duration_(duration < 0 ? 0 : duration) {}

    [[nodiscard]] double getDuration() const { return duration_; }
    [[nodiscard]] double getElapsed() const { return elapsed_; }

    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        elapsed_ = 0;
    }
    bool step(double dt) override;
    /// Applies the state at normalised time t (0 = start, 1 = end).
    virtual void update(float t) = 0;
    /// update(t) at full precision. The frame step and the composites call this one; composites
    /// and easings override it so that a boundary deep inside a long sequence still falls on its
    /// exact frame. By default it forwards to update(t).
    virtual void updateAt(double t) { update(static_cast<float>(t)); }
    [[nodiscard]] std::shared_ptr<TimedAction> cloneTimed() const {
        return std::static_pointer_cast<TimedAction>(clone());
    }

protected:
    double duration_;
    double elapsed_ = 0;
};

}  // namespace engine
