#pragma once
// Actions made of actions: one after another, together, repeated.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/action/action.h"

namespace engine {

/// Runs timed actions one after another. Its duration is the sum of theirs, and its own time is
/// mapped onto them, so time left over at the end of one passes on exactly to the next. Each
/// child starts when its time comes (a move then reads where the previous one left the target)
/// and gets update(1) before the next begins, even when one large step passes over several.
/// A child of no duration acts in the frame its time comes, exactly once. A child may stop the
/// sequence (stopping the node's actions from a call-back): nothing after it runs.
/// Null entries are logged and skipped.
class Sequence : public TimedAction {
public:
    explicit Sequence(std::vector<std::shared_ptr<TimedAction>> actions);
    static std::shared_ptr<Sequence> create(std::vector<std::shared_ptr<TimedAction>> actions);
    template <class... Actions>
    static std::shared_ptr<Sequence> create(const std::shared_ptr<Actions>&... actions) {
        return create(std::vector<std::shared_ptr<TimedAction>>{actions...});
    }

    void startWithTarget(Node* target) override;
    void update(float t) override { updateAt(t); }
    void updateAt(double t) override;
    void stop() override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    enum class Phase : std::uint8_t { Waiting, Running, Done };
    struct Child {
        std::shared_ptr<TimedAction> action;
        double begin = 0;
        double end = 0;
        Phase phase = Phase::Waiting;
    };

    std::vector<Child> children_;
    std::uint64_t run_ = 0;  // changes on every start and stop, so a step notices either
};

/// Runs timed actions together. Its duration is the longest of theirs; a shorter one ends on
/// time (update(1)) and then holds its end state. Null entries are logged and skipped.
class Spawn : public TimedAction {
public:
    explicit Spawn(std::vector<std::shared_ptr<TimedAction>> actions);
    static std::shared_ptr<Spawn> create(std::vector<std::shared_ptr<TimedAction>> actions);
    template <class... Actions>
    static std::shared_ptr<Spawn> create(const std::shared_ptr<Actions>&... actions) {
        return create(std::vector<std::shared_ptr<TimedAction>>{actions...});
    }

    void startWithTarget(Node* target) override;
    void update(float t) override { updateAt(t); }
    void updateAt(double t) override;
    void stop() override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    struct Child {
        std::shared_ptr<TimedAction> action;
        bool running = false;
    };

    std::vector<Child> children_;
    std::uint64_t run_ = 0;
};

/// Runs a timed action `times` times in a row; its duration is times × the inner duration.
/// Each repetition restarts the inner action from the state the previous one left, and time
/// left over passes on. A negative count or a missing action is logged and repeats nothing.
class Repeat : public TimedAction {
public:
    Repeat(std::shared_ptr<TimedAction> action, int times);
    static std::shared_ptr<Repeat> create(std::shared_ptr<TimedAction> action, int times);

    void startWithTarget(Node* target) override;
    void update(float t) override { updateAt(t); }
    void updateAt(double t) override;
    void stop() override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;
    [[nodiscard]] int getTimes() const { return times_; }

private:
    std::shared_ptr<TimedAction> inner_;
    int times_;
    int completed_ = 0;
    bool innerRunning_ = false;
    std::uint64_t run_ = 0;
};

/// Runs a timed action again and again until it is stopped; it never finishes by itself.
/// Time left over at the end of a repetition is carried into the next, so repetitions do not
/// drift (a 0.5 s cycle ends on frames 30, 60, 90, ...). An inner action no longer than the
/// time tolerance repeats once per frame. A missing action is logged; the action then ends in
/// its first step.
class RepeatForever : public Action {
public:
    explicit RepeatForever(std::shared_ptr<TimedAction> action);
    static std::shared_ptr<RepeatForever> create(std::shared_ptr<TimedAction> action);

    void startWithTarget(Node* target) override;
    bool step(double dt) override;
    void stop() override;
    [[nodiscard]] std::shared_ptr<Action> clone() const override;
    /// Time into the current repetition, in seconds.
    [[nodiscard]] double getCycleElapsed() const { return cycleElapsed_; }

private:
    /// Ends the current repetition and starts the next; false if this action was stopped.
    bool finishCycle();

    std::shared_ptr<TimedAction> inner_;
    double cycleElapsed_ = 0;
    bool innerRunning_ = false;
    std::uint64_t run_ = 0;
};

}  // namespace engine
