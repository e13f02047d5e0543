#include "engine/action/action.h"

namespace engine {

bool TimedAction::step(double dt) {
    elapsed_ += dt;
    if (duration_ <= 0 || elapsed_ >= duration_ - kTimeEpsilon) {
        update(1.f);
        return true;
    }
    update(static_cast<float>(elapsed_ / duration_));
    return false;
}

}  // namespace engine
