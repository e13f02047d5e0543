#pragma once
// Easings as actions: a timed action whose time runs along an easing curve.

#include <memory>

#include "engine/action/action.h"

namespace engine {

/// Wraps a timed action and feeds it the eased time; the duration is the inner one. The curve
/// pins the end points, so the inner action still starts and ends exactly where it would.
/// A missing inner action is logged; the easing then does nothing and ends in its first step.
class EaseAction : public TimedAction {
public:
    explicit EaseAction(std::shared_ptr<TimedAction> inner);

    void startWithTarget(Node* target) override;
    void update(float t) override { updateAt(t); }
    void updateAt(double t) override;
    void stop() override;
    [[nodiscard]] const std::shared_ptr<TimedAction>& getInner() const { return inner_; }

protected:
    /// The curve: eased time for time t in [0, 1].
    [[nodiscard]] virtual double ease(double t) const = 0;

    std::shared_ptr<TimedAction> inner_;
};

/// Bounce-out: the inner action overshoots to its end early and bounces back three times.
class BounceOut : public EaseAction {
public:
    using EaseAction::EaseAction;
    static std::shared_ptr<BounceOut> create(std::shared_ptr<TimedAction> inner);
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

protected:
    [[nodiscard]] double ease(double t) const override;
};

/// Sine in-out: the inner action starts slowly, speeds up, and slows down at the end.
class SineInOut : public EaseAction {
public:
    using EaseAction::EaseAction;
    static std::shared_ptr<SineInOut> create(std::shared_ptr<TimedAction> inner);
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

protected:
    [[nodiscard]] double ease(double t) const override;
};

/// The base rate easing: it keeps a rate for curves built on it, but passes the time through
/// unchanged, so the inner action runs linearly whatever the rate.
class RateEase : public EaseAction {
public:
    RateEase(std::shared_ptr<TimedAction> inner, float rate);
    static std::shared_ptr<RateEase> create(std::shared_ptr<TimedAction> inner, float rate);
    [[nodiscard]] std::shared_ptr<Action> clone() const override;
    [[nodiscard]] float getRate() const { return rate_; }

protected:
    [[nodiscard]] double ease(double t) const override;

private:
    float rate_;
};

}  // namespace engine
