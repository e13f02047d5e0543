/*
 * Turns draws from one seeded generator into lines of the runner's script language, one event at a
 * time. A launch may pick a walk, read and filtered in the constructor; each event is then the
 * walk's next line or, now and then, a random one, and random events alone follow once the walk is
 * done. Random events aim at the scene shown at the moment of the call, so an event should be
 * played before the next is asked for. Adding, removing or reordering a draw changes what a seed
 * plays.
 */
#include "tests/soak/soak_player.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/shown_scene.h"
#include "engine/node/node.h"
#include "engine/node/scene.h"

namespace soak {
namespace {

constexpr float kWidth = 1920, kHeight = 1080;

// Centres of what a child would aim at: shown, named nodes of a size one can tap, on screen.
std::vector<engine::Vec2> targets() {
    std::vector<engine::Vec2> found;
    engine::Scene* scene = shownScene();
    if (!scene) return found;
    std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
        // Returning here leaves out the whole subtree, so a visible button under a hidden panel is
        // no target.
        if (!node.isVisible() || node.getOpacity() == 0) return;
        const engine::Rect box = node.worldBoundingBox();
        const float area = box.size.width * box.size.height;
        const engine::Vec2 c = box.center();
        // Half the screen is 1,036,800 square pixels, so a full-screen background of 2,073,600 is
        // no target itself, while its children are still visited below.
        if (!node.getName().empty() && area >= 100 && area <= kWidth * kHeight / 2 && c.x >= 0 &&
            c.x <= kWidth && c.y >= 0 && c.y <= kHeight)
            found.push_back(c);
        for (const auto& child : node.getChildren()) visit(*child);
    };
    visit(*scene);
    return found;
}

// The walk lines a player's hands make: touches, keys and time.
bool isPlayLine(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    for (const char* kept : {"wait", "frames", "tap", "tapnode", "drag", "down", "move", "up",
                             "cancel", "pinch", "back", "background", "foreground", "compress"})
        if (command == kept) return true;
    return false;
}

// Share of a walk's steps replaced by a random event, and of starts that follow a walk.
constexpr int kWalkNoisePercent = 8;
constexpr int kWalkStartPercent = 60;

}  // namespace

// Each file becomes one list of play lines; one that cannot be read or holds none is left out.
// walk_ points into walks_, so walks_ must not change after this.
Player::Player(unsigned seed, const std::vector<std::string>& walks) : random_(seed) {
    for (const std::string& path : walks) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (const std::size_t hash = line.find('#'); hash != std::string::npos)
                line.resize(hash);
            if (isPlayLine(line)) lines.push_back(line);
        }
        if (!lines.empty()) walks_.push_back(std::move(lines));
    }
}

void Player::onLaunch() {
    walk_ = nullptr;
    // Draws 61 to 100 start without a walk; with no walks loaded nothing is drawn.
    if (walks_.empty() || between(1, 100) > kWalkStartPercent) return;
    walk_ = &walks_[static_cast<std::size_t>(between(0, static_cast<int>(walks_.size()) - 1))];
    nextLine_ = 0;
}

std::vector<std::string> Player::nextEvent() {
    if (!walk_) return randomEvent();
    if (nextLine_ >= walk_->size()) {
        walk_ = nullptr;
        return randomEvent();
    }
    // A random event leaves nextLine_ where it was, so the walk's line is delayed, not skipped.
    if (between(1, 100) <= kWalkNoisePercent) return randomEvent();
    return {(*walk_)[nextLine_++]};
}

engine::Vec2 Player::somewhere() {
    return {static_cast<float>(between(0, static_cast<int>(kWidth))),
            static_cast<float>(between(0, static_cast<int>(kHeight)))};
}

engine::Vec2 Player::somethingShown() {
    const std::vector<engine::Vec2> all = targets();
    if (all.empty()) return somewhere();
    const engine::Vec2 c =
        all[static_cast<std::size_t>(between(0, static_cast<int>(all.size()) - 1))];
    // A child's finger lands near the middle, rarely exactly on it.
    return {c.x + static_cast<float>(between(-12, 12)), c.y + static_cast<float>(between(-12, 12))};
}

// Whole pixels: a midpoint such as 100.5 is written as 101.
std::string Player::at(engine::Vec2 p) const {
    return std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y));
}

// The limits are running sums, so each kind's share is the gap from the limit before: 35 in 100
// are taps on something shown, 42 - 35 = 7 taps anywhere, 58 - 42 = 16 drags, and the 19 rolls
// from 82 up are pauses. An event that puts a finger down also lifts or cancels it, so no touch
// carries over into the next event.
std::vector<std::string> Player::randomEvent() {
    const int roll = between(1, 100);
    const auto frames = [this](int lo, int hi) {
        return "frames " + std::to_string(between(lo, hi));
    };
    const auto seconds = [this](int lo, int hi) {
        return std::to_string(between(lo, hi)) + "e-2";  // hundredths of a second
    };
    if (roll <= 35) return {"tap " + at(somethingShown())};
    if (roll <= 42) return {"tap " + at(somewhere())};
    if (roll <= 58) {
        const engine::Vec2 to = between(0, 1) ? somethingShown() : somewhere();
        return {"drag " + at(somethingShown()) + " " + at(to) + " " + seconds(5, 80)};
    }
    if (roll <= 62) {
        const std::string p = at(somethingShown());
        return {"down 1 " + p, frames(1, 90), "up 1 " + p};
    }
    if (roll <= 68) {
        // Two fingers: the second lands while the first is down or moving, and they lift in
        // either order.
        const engine::Vec2 a = somethingShown(), b = somethingShown(), a2 = somewhere();
        // The list's elements are evaluated from left to right, which fixes the order of the draws
        // made in it.
        std::vector<std::string> lines = {
            "down 1 " + at(a), frames(1, 10), "move 1 " + at((a + a2) * 0.5f),
            "down 2 " + at(b), frames(1, 20), "move 1 " + at(a2),
            frames(1, 10)};
        if (between(0, 1)) {
            lines.insert(lines.end(), {"up 2 " + at(b), frames(0, 5), "up 1 " + at(a2)});
        } else {
            lines.insert(lines.end(), {"up 1 " + at(a2), frames(0, 5), "up 2 " + at(b)});
        }
        lines.push_back("frames 1");
        return lines;
    }
    if (roll <= 71) {
        const engine::Vec2 c = somethingShown();
        return {"pinch " + at(c) + " " + std::to_string(between(40, 300)) + " " +
                std::to_string(between(40, 600)) + " " + seconds(10, 60)};
    }
    if (roll <= 74) {
        const engine::Vec2 from = somethingShown(), to = somewhere();
        return {"down 1 " + at(from), frames(1, 5),         "move 1 " + at((from + to) * 0.5f),
                frames(1, 5),         "cancel 1 " + at(to), "frames 1"};
    }
    if (roll <= 76) return {"back", frames(1, 40)};
    if (roll <= 80) return {"background", frames(1, 30), "foreground", "frames 1"};
    if (roll <= 81) return {"compress", "frames 1"};
    // Of the 19 in 100 events that get here, 5 in 100 draw from the longest range, about one event
    // in a hundred overall.
    const int pause = between(1, 100);
    if (pause <= 60) return {frames(1, 30)};
    if (pause <= 95) return {frames(30, 300)};
    return {frames(300, 900)};
}

}  // namespace soak
