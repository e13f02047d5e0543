/*
 * Turns frame steps into normalised time; a zero duration finishes at once, before any division.
 */
#include "engine/action/action.h"

namespace engine {

bool TimedAction::step(double dt) {
    elapsed_ += dt;
    if (duration_ <= 0 || elapsed_ >= duration_ - kTimeEpsilon) {
        updateAt(1.0);
        return true;
    }
    updateAt(elapsed_ / duration_);
    return false;
}

}  // namespace engine
