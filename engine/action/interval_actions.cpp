/*
 * Moves, scales, turns, fades, tints and blinks a node over time. Most actions read the target's
 * current state in startWithTarget, and update(t) then computes the value for time t from that
 * stored start, so skipped frames cause no drift. MoveBy alone also carries state from one update
 * to the next, to keep movements made by others. Constructors pass durations and counts through
 * the checks at the top. Each clone is built from the settings only, so it has to be started
 * before its updates mean anything.
 */
#include "engine/action/interval_actions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/node/node.h"

namespace engine {
namespace {

// Runs in the constructors' initialiser lists, so the base class receives only a finite duration
// of zero or more. isfinite rejects NaN and both infinities before the sign is tested.
double checkedDuration(double seconds, std::string_view action) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    log(LogPriority::Warn, "action",
        std::string(action) + ": duration " + std::to_string(seconds) + " is not usable; using 0");
    return 0;
}

// JumpTo and Blink use this for their counts; `what` names the count in the log line. Zero is
// accepted and means no arcs or no blinks.
int checkedCount(int count, std::string_view action, std::string_view what) {
    if (count >= 0) return count;
    log(LogPriority::Warn, "action",
        std::string(action) + ": negative " + std::string(what) + " " + std::to_string(count) +
            "; using 0");
    return 0;
}

// t = 1 yields `to` itself, so that every action lands on its exact end value.
float lerp(float from, float to, float t) { return t >= 1.f ? to : from + (to - from) * t; }

// Each axis goes through the scalar version, so x and y both land exactly on the end value.
Vec2 lerp(Vec2 from, Vec2 to, float t) { return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)}; }

// Rounds to the nearest whole channel value instead of cutting off: from 0 to 255 at t = 0.5 gives
// 127.5, stored as 128.
std::uint8_t lerpChannel(int from, int to, float t) {
    // The end value is cast without a clamp, so `to` must already be within 0..255; FadeTo ensures
    // this in its constructor.
    if (t >= 1.f) return static_cast<std::uint8_t>(to);
    const long v = std::lround(static_cast<float>(from) + static_cast<float>(to - from) * t);
    // A t below 0 could push the value out of range, and the cast to 8 bits would then wrap
    // around.
    return static_cast<std::uint8_t>(std::clamp(v, 0L, 255L));
}

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }

}  // namespace

// --- MoveTo / MoveBy -----------------------------------------------------------------------

MoveTo::MoveTo(double duration, Vec2 position)
    : TimedAction(checkedDuration(duration, "MoveTo")), to_(position) {}

std::shared_ptr<MoveTo> MoveTo::create(double duration, Vec2 position) {
    return std::make_shared<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    // Read at start and not at construction, so an action created early still begins from where
    // the target is when its turn comes.
    if (target) from_ = target->getPosition();
}

void MoveTo::update(float t) {
    // Writes an absolute point on the line, so a movement made by something else between two
    // updates is overwritten, unlike in MoveBy.
    if (target_) target_->setPosition(lerp(from_, to_, t));
}

// from_ is left out on purpose: the copy reads its own when it starts.
std::shared_ptr<Action> MoveTo::clone() const { return create(duration_, to_); }

MoveBy::MoveBy(double duration, Vec2 delta)
    : TimedAction(checkedDuration(duration, "MoveBy")), delta_(delta) {}

std::shared_ptr<MoveBy> MoveBy::create(double duration, Vec2 delta) {
    return std::make_shared<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    // Both begin equal, so the first update finds a difference only if something else has moved
    // the target since the start.
    if (target) start_ = last_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the target since our last step is carried along, so moves add up.
    const Vec2 now = target_->getPosition();
    // Shifts the whole path by the outside movement. With start 0 and delta 100, the target is put
    // at 50 for t = 0.5; if something pushes it to 60, start_ becomes 10 and the move ends at 110.
    if (!(now == last_)) start_ += now - last_;
    const Vec2 p = t >= 1.f ? start_ + delta_ : start_ + delta_ * t;
    target_->setPosition(p);
    // Must be recorded after every write, or the next update would take this action's own step for
    // an outside movement and add it twice.
    last_ = p;
}

std::shared_ptr<Action> MoveBy::clone() const { return create(duration_, delta_); }

// --- ScaleTo / ScaleBy ---------------------------------------------------------------------

ScaleTo::ScaleTo(double duration, float scaleX, float scaleY)
    : TimedAction(checkedDuration(duration, "ScaleTo")), toX_(scaleX), toY_(scaleY) {}

// The uniform form just uses the same value for both axes; clone goes through the two-axis form.
std::shared_ptr<ScaleTo> ScaleTo::create(double duration, float scale) {
    return std::make_shared<ScaleTo>(duration, scale, scale);
}

std::shared_ptr<ScaleTo> ScaleTo::create(double duration, float scaleX, float scaleY) {
    return std::make_shared<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (!target) return;
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

std::shared_ptr<Action> ScaleTo::clone() const { return create(duration_, toX_, toY_); }

ScaleBy::ScaleBy(double duration, float factorX, float factorY)
    : TimedAction(checkedDuration(duration, "ScaleBy")), factorX_(factorX), factorY_(factorY) {}

std::shared_ptr<ScaleBy> ScaleBy::create(double duration, float factor) {
    return std::make_shared<ScaleBy>(duration, factor, factor);
}

std::shared_ptr<ScaleBy> ScaleBy::create(double duration, float factorX, float factorY) {
    return std::make_shared<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (!target) return;
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // The end is worked out from the scale at start, not the current one, so the factor does not
    // compound from frame to frame. From scale 2 with factor 3, t = 0.5 gives 4 and the end is 6.
    target_->setScale(lerp(fromX_, fromX_ * factorX_, t), lerp(fromY_, fromY_ * factorY_, t));
}

std::shared_ptr<Action> ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

// --- RotateTo / RotateBy -------------------------------------------------------------------

RotateTo::RotateTo(double duration, float degrees)
    : TimedAction(checkedDuration(duration, "RotateTo")), to_(degrees) {}

std::shared_ptr<RotateTo> RotateTo::create(double duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (target) from_ = target->getRotation();
}

void RotateTo::update(float t) {
    // Plain interpolation between the two angles, with no search for the shorter way round.
    if (target_) target_->setRotation(lerp(from_, to_, t));
}

std::shared_ptr<Action> RotateTo::clone() const { return create(duration_, to_); }

RotateBy::RotateBy(double duration, float degrees)
    : TimedAction(checkedDuration(duration, "RotateBy")), delta_(degrees) {}

std::shared_ptr<RotateBy> RotateBy::create(double duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (target) from_ = target->getRotation();
}

void RotateBy::update(float t) {
    // From 30 by 90 degrees, t = 0.5 gives 75 and the end is 120. The angle is absolute, based on
    // from_, so two of these running on one target do not add up: the last write wins.
    if (target_) target_->setRotation(lerp(from_, from_ + delta_, t));
}

std::shared_ptr<Action> RotateBy::clone() const { return create(duration_, delta_); }

// --- FadeTo / FadeIn / FadeOut -------------------------------------------------------------

FadeTo::FadeTo(double duration, int opacity)
    : TimedAction(checkedDuration(duration, "FadeTo")), to_(std::clamp(opacity, 0, 255)) {
    // Compares the caller's value with the clamped one: 300 is stored as 255 and logged.
    if (opacity != to_)
        log(LogPriority::Warn, "action",
            "FadeTo: opacity " + std::to_string(opacity) + " is outside 0..255; using " +
                std::to_string(to_));
}

std::shared_ptr<FadeTo> FadeTo::create(double duration, int opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (target) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpChannel(from_, to_, t));
}

// Passes the already clamped value, so cloning does not log the warning again.
std::shared_ptr<Action> FadeTo::clone() const { return create(duration_, to_); }

std::shared_ptr<FadeIn> FadeIn::create(double duration) {
    return std::make_shared<FadeIn>(duration);
}

// Calls FadeIn's own create, which hides the one in FadeTo, so the copy keeps its type. Start and
// update are inherited unchanged.
std::shared_ptr<Action> FadeIn::clone() const { return create(duration_); }

std::shared_ptr<FadeOut> FadeOut::create(double duration) {
    return std::make_shared<FadeOut>(duration);
}

std::shared_ptr<Action> FadeOut::clone() const { return create(duration_); }

// --- TintTo --------------------------------------------------------------------------------

TintTo::TintTo(double duration, Color3B color)
    : TimedAction(checkedDuration(duration, "TintTo")), to_(color) {}

std::shared_ptr<TintTo> TintTo::create(double duration, Color3B color) {
    return std::make_shared<TintTo>(duration, color);
}

void TintTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (target) from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    // The channels are rounded separately, each ending exactly on its own target value.
    target_->setColor({lerpChannel(from_.r, to_.r, t), lerpChannel(from_.g, to_.g, t),
                       lerpChannel(from_.b, to_.b, t)});
}

std::shared_ptr<Action> TintTo::clone() const { return create(duration_, to_); }

// --- JumpTo / BezierTo ---------------------------------------------------------------------

JumpTo::JumpTo(double duration, Vec2 position, float height, int jumps)
    : TimedAction(checkedDuration(duration, "JumpTo")),
      to_(position),
      height_(height),
      jumps_(checkedCount(jumps, "JumpTo", "jump count")) {}

std::shared_ptr<JumpTo> JumpTo::create(double duration, Vec2 position, float height, int jumps) {
    return std::make_shared<JumpTo>(duration, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (target) from_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    // Also covers t beyond 1, where the arc would lift the target again: 2 jumps at t = 1.1 give f
    // = 0.2.
    if (t >= 1.f) {
        target_->setPosition(to_);
        return;
    }
    // Each jump is the parabola 4h·f·(1 − f) over its own fraction f of the way.
    const float f = std::fmod(t * static_cast<float>(jumps_), 1.f);
    const Vec2 line = lerp(from_, to_, t);
    // With 2 jumps and height 40, t = 0.25 gives f = 0.5 and the full 40 above the line; at t =
    // 0.5, f is 0 and the target touches the line. With 0 jumps f stays 0, leaving a straight
    // move.
    target_->setPosition(line.x, line.y + height_ * 4.f * f * (1.f - f));
}

std::shared_ptr<Action> JumpTo::clone() const { return create(duration_, to_, height_, jumps_); }

BezierTo::BezierTo(double duration, Vec2 control1, Vec2 control2, Vec2 end)
    : TimedAction(checkedDuration(duration, "BezierTo")),
      control1_(control1),
      control2_(control2),
      end_(end) {}

std::shared_ptr<BezierTo> BezierTo::create(double duration, Vec2 control1, Vec2 control2,
                                           Vec2 end) {
    return std::make_shared<BezierTo>(duration, control1, control2, end);
}

void BezierTo::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (target) from_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (!target_) return;
    // Holds the end point; past 1, u would turn negative and the curve would run on beyond it.
    if (t >= 1.f) {
        target_->setPosition(end_);
        return;
    }
    const float u = 1.f - t;
    // Weights of the four points, which add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and
    // 0.125; at t = 0 only from_ counts.
    const float a = u * u * u, b = 3.f * u * u * t, c = 3.f * u * t * t, d = t * t * t;
    target_->setPosition(from_ * a + control1_ * b + control2_ * c + end_ * d);
}

std::shared_ptr<Action> BezierTo::clone() const {
    return create(duration_, control1_, control2_, end_);
}

// --- Blink ---------------------------------------------------------------------------------

Blink::Blink(double duration, int times)
    : TimedAction(checkedDuration(duration, "Blink")),
      times_(checkedCount(times, "Blink", "blink count")) {}

std::shared_ptr<Blink> Blink::create(double duration, int times) {
    return std::make_shared<Blink>(duration, times);
}

void Blink::startWithTarget(Node* target) {
    TimedAction::startWithTarget(target);
    if (!target) return;
    originalVisible_ = target->isVisible();
    // From here on stop() owes the target its original visibility. Before the first start the flag
    // is true, so a stop then changes nothing.
    restored_ = false;
}

void Blink::update(float t) {
    if (!target_) return;
    // The zero test also guards the division below.
    if (t >= 1.f || times_ == 0) {
        // Set only at the real end, so a later stop() does not undo a visibility that something
        // else has set since.
        if (t >= 1.f) restored_ = true;
        target_->setVisible(originalVisible_);
        return;
    }
    const float slice = 1.f / static_cast<float>(times_);
    // With 2 blinks a slice is 0.5: hidden up to and including t = 0.25, shown until 0.5, then
    // hidden again. The second half shows the target even if it was invisible at the start.
    target_->setVisible(std::fmod(t, slice) > slice / 2.f);
}

void Blink::stop() {
    // Cut short, the target must not stay hidden by a half-done blink.
    if (target_ && !restored_) target_->setVisible(originalVisible_);
    // A repeated stop() then leaves the visibility alone.
    restored_ = true;
    TimedAction::stop();
}

std::shared_ptr<Action> Blink::clone() const { return create(duration_, times_); }

// --- OrbitTurn -----------------------------------------------------------------------------

OrbitTurn::OrbitTurn(double duration, float radius, float deltaRadius, float angleZ,
                     float deltaAngleZ, float angleX, float deltaAngleX)
    : TimedAction(checkedDuration(duration, "OrbitTurn")),
      radius_(radius),
      deltaRadius_(deltaRadius),
      angleZ_(angleZ),
      deltaAngleZ_(deltaAngleZ),
      angleX_(angleX),
      deltaAngleX_(deltaAngleX) {}

std::shared_ptr<OrbitTurn> OrbitTurn::create(double duration, float radius, float deltaRadius,
                                             float angleZ, float deltaAngleZ, float angleX,
                                             float deltaAngleX) {
    return std::make_shared<OrbitTurn>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX,
                                       deltaAngleX);
}

// Not used by update; callers can read the distance here.
float OrbitTurn::radiusAt(float t) const { return lerp(radius_, radius_ + deltaRadius_, t); }

// Interpolates in degrees, then converts for cos and sin. With angleX 90, an angleZ of 60 gives
// 0.5 and 180 gives -1, the mirrored picture. With angleX 0 the sine is 0, so the factor is 1
// whatever angleZ is.
float OrbitTurn::turnFactorAt(float t) const {
    const float z = radians(lerp(angleZ_, angleZ_ + deltaAngleZ_, t));
    const float x = radians(lerp(angleX_, angleX_ + deltaAngleX_, t));
    return 1.f + (std::cos(z) - 1.f) * std::sin(x);
}

void OrbitTurn::update(float t) {
    // The angles come from the constructor and nothing is read from the target, so no
    // startWithTarget override is needed.
    if (target_) target_->setTurnFactor(turnFactorAt(t));
}

std::shared_ptr<Action> OrbitTurn::clone() const {
    return create(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

// --- Delay ---------------------------------------------------------------------------------

Delay::Delay(double duration) : TimedAction(checkedDuration(duration, "Delay")) {}

std::shared_ptr<Delay> Delay::create(double duration) { return std::make_shared<Delay>(duration); }

std::shared_ptr<Action> Delay::clone() const { return create(duration_); }

}  // namespace engine
