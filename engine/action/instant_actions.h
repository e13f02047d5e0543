#pragma once
// Actions that happen at one moment: call back, show, hide, remove from the parent.

#include <functional>
#include <memory>

#include "engine/action/action.h"

namespace engine {

/// An action of no duration. It acts once per start, at its first update: run alone it acts in
/// its first step; inside a sequence it acts in the frame its time comes.
class InstantAction : public TimedAction {
public:
    InstantAction() : TimedAction(0) {}
    void startWithTarget(Node* target) override;
    void update(float t) final;

protected:
    /// The one thing the action does; called at most once per start.
    virtual void execute() = 0;

private:
    bool done_ = false;
};

/// Calls a function. The function may stop or start actions on the target, or remove it.
class CallBack : public InstantAction {
public:
    explicit CallBack(std::function<void()> function);
    static std::shared_ptr<CallBack> create(std::function<void()> function);
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

protected:
    void execute() override;

private:
    std::function<void()> function_;
};

/// Makes the target visible.
class Show : public InstantAction {
public:
    static std::shared_ptr<Show> create();
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

protected:
    void execute() override;
};

/// Makes the target invisible.
class Hide : public InstantAction {
public:
    static std::shared_ptr<Hide> create();
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

protected:
    void execute() override;
};

/// Removes the target from its parent. The target stays alive until the end of the frame, so
/// the rest of the current step is safe; it is then destroyed (unless something else owns it)
/// and its running actions end with it.
class RemoveSelf : public InstantAction {
public:
    static std::shared_ptr<RemoveSelf> create();
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

protected:
    void execute() override;
};

}  // namespace engine
