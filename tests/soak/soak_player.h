#pragma once
// A child at the screen: the next thing done, as lines of the headless runner's script
// language, so that a run can be written down and played again by the runner.

#include <random>
#include <string>
#include <vector>

#include "engine/base/types.h"

namespace soak {

/// Draws events with a child's habits: mostly taps and drags on what is shown (buttons, items,
/// cards), also anywhere, held fingers, two fingers at once, cancelled touches, the back key
/// mid-animation, the app sent away and back, the host's compression notice, and pauses. After
/// most starts of the game it follows one of the level walks for a while, with random events
/// mixed in, as a child who knows the way but not the patience: so that the levels' ends, their
/// rewards and the finale are reached, not only their first screens.
class Player {
public:
    /// `walks` are runner scripts of whole visits (the tests' level walks); their touch, key and
    /// time lines are followed, the rest (shots, queries, store changes) left out.
    Player(unsigned seed, const std::vector<std::string>& walks);

    /// The game was started (again): maybe a walk is followed from its beginning.
    void onLaunch();
    /// The next event, as one or more runner lines, aimed at what the running scene shows now.
    std::vector<std::string> nextEvent();

private:
    std::vector<std::string> randomEvent();
    engine::Vec2 somewhere();
    engine::Vec2 somethingShown();
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    [[nodiscard]] std::string at(engine::Vec2 p) const;

    std::mt19937 random_;
    std::vector<std::vector<std::string>> walks_;
    const std::vector<std::string>* walk_ = nullptr;  // the walk being followed
    std::size_t nextLine_ = 0;
};

}  // namespace soak
