/*
 * Runs one inner action on a reshaped clock. EaseAction takes over the inner duration, so the
 * normal frame step drives it, and passes the time through ease(t), supplied by the subclass,
 * before handing it inward. Starting and stopping are forwarded too, so the inner action shares
 * the wrapper's target.
 */
#include "engine/action/ease_actions.h"

#include "engine/action/easing.h"
#include "engine/base/log.h"

namespace engine {

// The base is initialised first, so the duration is read before inner is moved from.
EaseAction::EaseAction(std::shared_ptr<TimedAction> inner)
    : TimedAction(inner ? inner->getDuration() : 0), inner_(std::move(inner)) {
    if (!inner_) log(LogPriority::Warn, "action", "easing: no action given; it does nothing");
}

void EaseAction::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::updateAt(double t) {
    if (!target_ || !inner_) return;
    // The end bypasses the curve, so the inner action gets exactly 1.0 whatever ease(1) would
    // round to.
    inner_->updateAt(t >= 1.0 ? 1.0 : ease(t));
}

void EaseAction::stop() {
    // A null target means the inner action was not started or has already stopped, and it is not
    // stopped again.
    if (inner_ && inner_->getTarget()) inner_->stop();
    TimedAction::stop();
}

std::shared_ptr<BounceOut> BounceOut::create(std::shared_ptr<TimedAction> inner) {
    return std::make_shared<BounceOut>(std::move(inner));
}

double BounceOut::ease(double t) const { return easeBounceOut(t); }

std::shared_ptr<Action> BounceOut::clone() const {
    return create(inner_ ? inner_->cloneTimed() : nullptr);
}

std::shared_ptr<SineInOut> SineInOut::create(std::shared_ptr<TimedAction> inner) {
    return std::make_shared<SineInOut>(std::move(inner));
}

double SineInOut::ease(double t) const { return easeSineInOut(t); }

std::shared_ptr<Action> SineInOut::clone() const {
    return create(inner_ ? inner_->cloneTimed() : nullptr);
}

RateEase::RateEase(std::shared_ptr<TimedAction> inner, float rate)
    : EaseAction(std::move(inner)), rate_(rate) {}

std::shared_ptr<RateEase> RateEase::create(std::shared_ptr<TimedAction> inner, float rate) {
    return std::make_shared<RateEase>(std::move(inner), rate);
}

double RateEase::ease(double t) const { return easeLinear(t); }

std::shared_ptr<Action> RateEase::clone() const {
    return create(inner_ ? inner_->cloneTimed() : nullptr, rate_);
}

}  // namespace engine
