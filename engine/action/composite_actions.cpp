/*
 * Spreads one clock over child actions. Sequence, Spawn and Repeat get normalised time in
 * updateAt, turn it into seconds with their own duration and hand a child its own normalised time;
 * RepeatForever has no end, so its step counts seconds within the current cycle. All of them need
 * startWithTarget first, as without a target an update does nothing. A child's update may call
 * back and stop or restart its composite, so starts and stops change run_, and the loops compare
 * it with a saved copy before they touch their state again.
 */
#include "engine/action/composite_actions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

using TimedList = std::vector<std::shared_ptr<TimedAction>>;

double totalDuration(const TimedList& actions) {
    double sum = 0;
    for (const auto& a : actions)
        if (a) sum += a->getDuration();
    return sum;
}

double longestDuration(const TimedList& actions) {
    double longest = 0;
    for (const auto& a : actions)
        if (a) longest = std::max(longest, a->getDuration());
    return longest;
}

/// Fresh copies of the children of a sequence or a spawn, in order.
template <class Children>
TimedList cloneChildren(const Children& children) {
    TimedList copies;
    copies.reserve(children.size());
    for (const auto& c : children) copies.push_back(c.action->cloneTimed());
    return copies;
}

void reportNullEntries(const TimedList& actions, const char* composite) {
    const auto nulls = std::count(actions.begin(), actions.end(), nullptr);
    if (nulls > 0)
        log(LogPriority::Warn, "action",
            std::string(composite) + ": skipping " + std::to_string(nulls) + " missing action(s)");
}

// Also maps NaN to 0, so that a stray time can never reach a child.
double unit(double t) {
    // Written as t <= 0.0, the test would let NaN through; it would then fail t < 1.0 too and come
    // out as 1.0, the end state.
    if (!(t > 0.0)) return 0.0;
    return t < 1.0 ? t : 1.0;
}

}  // namespace

// --- Sequence ------------------------------------------------------------------------------

Sequence::Sequence(TimedList actions) : TimedAction(totalDuration(actions)) {
    // Must come before the loop, because a shared_ptr that has been moved from is null and would
    // be counted as missing.
    reportNullEntries(actions, "Sequence");
    double at = 0;
    for (auto& a : actions) {
        if (!a) continue;
        Child c;
        // Windows lie end to end: durations 1, 0 and 2 give 0 to 1, 1 to 1 and 1 to 3.
        c.begin = at;
        at += a->getDuration();
        c.end = at;
        c.action = std::move(a);
        children_.push_back(std::move(c));
    }
}

std::shared_ptr<Sequence> Sequence::create(TimedList actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

void Sequence::startWithTarget(Node* target) {
    // On a restart a child caught midway is stopped before its phase is reset, so its stop() is
    // not lost.
    for (auto& c : children_) {
        if (c.phase == Phase::Running) c.action->stop();
        c.phase = Phase::Waiting;
    }
    ++run_;
    TimedAction::startWithTarget(target);
}

// With children of 1 s and 3 s, t = 0.5 gives now = 2: the first child is brought to its end, and
// the second gets (2 - 1) / (4 - 1), about 0.33.
void Sequence::updateAt(double t) {
    if (!target_) return;
    t = unit(t);
    const std::uint64_t run = run_;
    const bool atEnd = t >= 1.0;
    const double now = atEnd ? duration_ : t * duration_;
    for (auto& c : children_) {
        if (c.phase == Phase::Done) continue;
        if (atEnd || now >= c.end - kTimeEpsilon) {
            // A child whose whole window falls inside one large step has not been started yet; it
            // needs its target and starting state before its end state is applied.
            if (c.phase == Phase::Waiting) {
                c.action->startWithTarget(target_);
                c.phase = Phase::Running;
            }
            c.action->updateAt(1.0);
            if (run_ != run) return;  // the child stopped or restarted this sequence
            // Reached only if run_ is unchanged; after a restart this write would mark a freshly
            // reset child as finished and skip it.
            c.phase = Phase::Done;
            c.action->stop();
            continue;
        }
        if (c.phase == Phase::Waiting) {
            c.action->startWithTarget(target_);
            c.phase = Phase::Running;
        }
        // A bouncing easing can take the time back before this child; finished children are not
        // replayed, and this one rests at its start, which is where the previous one ended.
        c.action->updateAt(unit((now - c.begin) / (c.end - c.begin)));
        // Later children stay Waiting until this one is Done, so one call drives at most one child
        // partway.
        return;
    }
}

void Sequence::stop() {
    // Changed first, so that an updateAt further up the call stack sees the stop when its child
    // returns.
    ++run_;
    for (auto& c : children_) {
        if (c.phase != Phase::Running) continue;
        // The phase changes before the call, so a nested stop() does not stop the same child
        // twice.
        c.phase = Phase::Waiting;
        c.action->stop();
    }
    TimedAction::stop();
}

// Copies carry only the actions, so the new sequence begins with every child Waiting; null entries
// were already dropped.
std::shared_ptr<Action> Sequence::clone() const { return create(cloneChildren(children_)); }

// --- Spawn ---------------------------------------------------------------------------------

Spawn::Spawn(TimedList actions) : TimedAction(longestDuration(actions)) {
    reportNullEntries(actions, "Spawn");
    for (auto& a : actions)
        if (a) children_.push_back({std::move(a), false});
}

std::shared_ptr<Spawn> Spawn::create(TimedList actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

void Spawn::startWithTarget(Node* target) {
    ++run_;
    TimedAction::startWithTarget(target);
    for (auto& c : children_) {
        if (c.running) c.action->stop();
        c.action->startWithTarget(target);
        c.running = true;
    }
}

// With children of 1 s and 2 s, t = 0.75 gives now = 1.5: the first ends with updateAt(1.0) and
// the second gets 0.75.
void Spawn::updateAt(double t) {
    if (!target_) return;
    t = unit(t);
    const std::uint64_t run = run_;
    const bool atEnd = t >= 1.0;
    const double now = atEnd ? duration_ : t * duration_;
    for (auto& c : children_) {
        if (!c.running) continue;  // ended: holds its end state
        const double d = c.action->getDuration();
        // Since now is never negative, a child of no duration ends here and the division below
        // never sees d = 0.
        if (atEnd || now >= d - kTimeEpsilon) {
            c.action->updateAt(1.0);
            if (run_ != run) return;
            c.running = false;
            c.action->stop();
        } else {
            c.action->updateAt(unit(now / d));
            if (run_ != run) return;
        }
    }
}

void Spawn::stop() {
    ++run_;
    for (auto& c : children_) {
        if (!c.running) continue;
        c.running = false;
        c.action->stop();
    }
    TimedAction::stop();
}

std::shared_ptr<Action> Spawn::clone() const { return create(cloneChildren(children_)); }

// --- Repeat --------------------------------------------------------------------------------

namespace {

// A result of 0 gives the Repeat no duration and keeps its update loop from running.
int checkedTimes(const std::shared_ptr<TimedAction>& action, int times) {
    if (!action) {
        log(LogPriority::Warn, "action", "Repeat: no action given; it repeats nothing");
        return 0;
    }
    if (times < 0) {
        log(LogPriority::Warn, "action",
            "Repeat: negative count " + std::to_string(times) + "; it repeats nothing");
        return 0;
    }
    return times;
}

}  // namespace

Repeat::Repeat(std::shared_ptr<TimedAction> action, int times)
    : TimedAction(0), inner_(std::move(action)), times_(checkedTimes(inner_, times)) {
    // Uses the checked count, and inner_ because the parameter has been moved from: 3 times 0.5 s
    // gives 1.5 s.
    if (inner_) duration_ = inner_->getDuration() * times_;
}

std::shared_ptr<Repeat> Repeat::create(std::shared_ptr<TimedAction> action, int times) {
    return std::make_shared<Repeat>(std::move(action), times);
}

void Repeat::startWithTarget(Node* target) {
    ++run_;
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    TimedAction::startWithTarget(target);
    completed_ = 0;
    if (inner_ && times_ > 0 && target) {
        inner_->startWithTarget(target);
        innerRunning_ = true;
    }
}

// For 3 repetitions of 0.5 s, t = 0.8 gives now = 1.2: the cycles ending at 0.5 and 1.0 are
// completed, and the third gets (1.2 - 1.0) / 0.5 = 0.4.
void Repeat::updateAt(double t) {
    if (!target_ || !inner_) return;
    const std::uint64_t run = run_;
    t = unit(t);
    const double d = inner_->getDuration();
    const bool atEnd = t >= 1.0;
    const double now = atEnd ? duration_ : t * duration_;
    // Repetition k spans [k·d, (k+1)·d): multiplied, not summed, so long runs do not drift.
    while (completed_ < times_) {
        const double cycleEnd = (completed_ + 1) * d;
        // At the end nothing breaks out, so rounding cannot drop a repetition. An inner action
        // within the tolerance does not break out either: all its remaining repetitions run in
        // this call.
        if (!atEnd && d > kTimeEpsilon && now < cycleEnd - kTimeEpsilon) break;
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        inner_->updateAt(1.0);
        if (run_ != run) return;
        innerRunning_ = false;
        inner_->stop();
        ++completed_;
        // No start after the last repetition, which leaves the inner action stopped with its end
        // state applied.
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
    }
    // Going on means the loop broke out, which requires d > kTimeEpsilon, so the division below
    // has a usable divisor.
    if (completed_ >= times_) return;
    const double begin = completed_ * d;
    inner_->updateAt(unit((now - begin) / d));
}

void Repeat::stop() {
    ++run_;
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    TimedAction::stop();
}

std::shared_ptr<Action> Repeat::clone() const {
    return create(inner_ ? inner_->cloneTimed() : nullptr, times_);
}

// --- RepeatForever -------------------------------------------------------------------------

RepeatForever::RepeatForever(std::shared_ptr<TimedAction> action) : inner_(std::move(action)) {
    if (!inner_)
        log(LogPriority::Warn, "action", "RepeatForever: no action given; it ends at once");
}

std::shared_ptr<RepeatForever> RepeatForever::create(std::shared_ptr<TimedAction> action) {
    return std::make_shared<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target) {
    ++run_;
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::startWithTarget(target);
    cycleElapsed_ = 0;
    if (inner_ && target) {
        inner_->startWithTarget(target);
        innerRunning_ = true;
    }
}

// Leaves the inner action started again, ready for the leftover time. On false the state belongs
// to whoever stopped or restarted this action, so the caller must leave at once.
bool RepeatForever::finishCycle() {
    const std::uint64_t run = run_;
    if (!innerRunning_) {
        inner_->startWithTarget(target_);
        innerRunning_ = true;
    }
    inner_->updateAt(1.0);
    if (run_ != run) return false;
    innerRunning_ = false;
    inner_->stop();
    inner_->startWithTarget(target_);
    innerRunning_ = true;
    return true;
}

bool RepeatForever::step(double dt) {
    if (!inner_) return true;
    if (!target_) return false;
    // An infinite step would never be used up by the loop below, and a NaN would stay in
    // cycleElapsed_ for all later frames.
    if (!std::isfinite(dt) || dt < 0) {
        log(LogPriority::Warn, "action",
            "RepeatForever: frame step " + std::to_string(dt) + " is not usable; using 0");
        dt = 0;
    }
    const double d = inner_->getDuration();
    // Subtracting a zero duration would never end the loop, so such an action gets one cycle per
    // step whatever dt is.
    if (d <= kTimeEpsilon) {
        finishCycle();
        return false;
    }
    // With a 0.5 s cycle at 0.4, a step of 0.7 gives 1.1: two cycles finish, 0.1 is left, and the
    // inner action gets 0.2.
    cycleElapsed_ += dt;
    // The leftover of each finished cycle is carried into the next (it may be a hair below
    // zero when a cycle ended within the tolerance; the inner action then starts at 0).
    while (cycleElapsed_ >= d - kTimeEpsilon) {
        // After a restart cycleElapsed_ is 0 again and must not have d taken from it.
        if (!finishCycle()) return false;
        cycleElapsed_ -= d;
    }
    inner_->updateAt(std::max(0.0, cycleElapsed_ / d));
    return false;
}

void RepeatForever::stop() {
    ++run_;
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    Action::stop();
}

// The copy starts at the beginning of a cycle, not at the current cycleElapsed_.
std::shared_ptr<Action> RepeatForever::clone() const {
    return create(inner_ ? inner_->cloneTimed() : nullptr);
}

}  // namespace engine
