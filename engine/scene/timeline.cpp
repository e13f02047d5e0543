/*
 * Plays keyframe tracks on a node tree: step turns elapsed time into a count of frames reached,
 * then applies each new frame and delivers its events. A play begins with gotoFrameAndPlay, before
 * or after the target is set; either way restart runs once both are there and shows the start
 * frame. Callbacks may stop or restart the timeline while it is stepping, so generation_ marks
 * each play and the loops leave as soon as it changes. A true result from step means the action is
 * done.
 */
#include "engine/scene/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/node/node.h"
#include "engine/scene/node_picture.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "timeline";

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds before clamping, so 254.6 becomes 255, -3 becomes 0 and 300 becomes 255 instead of
// wrapping.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

Timeline::Timeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {
    if (!data_) data_ = std::make_shared<const TimelineData>();
    endFrame_ = data_->duration;
    shownKey_.assign(data_->tracks.size(), -1);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    gotoFrameAndPlay(startFrame, data_->duration, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    const int last = data_->duration;
    const int start = std::clamp(startFrame, 0, last);
    // Clamped against start, so the end never precedes it: with a duration of 60, frames 40 to 20
    // play frame 40 alone, and -5 to 90 plays 0 to 60.
    const int end = std::clamp(endFrame, start, last);
    if (start != startFrame || end != endFrame)
        log(LogPriority::Warn, kTag,
            "frames " + std::to_string(startFrame) + " to " + std::to_string(endFrame) +
                " outside 0.." + std::to_string(last) + "; playing " + std::to_string(start) +
                " to " + std::to_string(end));
    startFrame_ = start;
    endFrame_ = end;
    loop_ = loop;
    playing_ = true;
    restart();
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (playing_) restart();
}

void Timeline::restart() {
    ++generation_;
    elapsed_ = 0;
    // Nothing counts as reached yet, although the start frame is shown below: the first step
    // applies it again and delivers its events.
    reached_ = 0;
    currentFrame_ = startFrame_;
    std::fill(shownKey_.begin(), shownKey_.end(), -1);
    // Show the start frame at once, so the first drawn frame already looks right.
    if (target_ && !applyFrame(startFrame_)) playing_ = false;
}

bool Timeline::step(double dt) {
    if (!target_) return true;
    if (!playing_) return false;
    elapsed_ += std::max(0.0, dt);
    const std::int64_t lap = std::int64_t{endFrame_} - startFrame_ + 1;
    // At 30 frames a second, 0.1 s gives 3 + 1 = 4 frames, since the start frame counts at time 0.
    // The epsilon keeps rounding from losing a frame that is due exactly now.
    std::int64_t total =
        static_cast<std::int64_t>(std::floor((elapsed_ + kTimeEpsilon) * data_->fps)) + 1;
    if (!loop_) total = std::min(total, lap);
    // A step longer than a whole lap delivers each event at most once instead of replaying
    // many laps in one frame.
    if (total - reached_ > lap) reached_ = total - lap;

    const std::uint64_t generation = generation_;
    while (reached_ < total) {
        const int frame = startFrame_ + static_cast<int>(reached_ % lap);
        ++reached_;
        currentFrame_ = frame;
        if (!applyFrame(frame)) {
            playing_ = false;
            return true;
        }
        if (!deliverEvents(frame)) {
            // Stopped by the callback: done. Restarted by it: the new play goes on next frame.
            if (!target_) return true;
            // total and lap belong to the old play, so the loop must end here. If the restart
            // could not show its start frame, playing_ is false and the action is done.
            if (generation_ != generation) return !playing_;
        }
    }
    if (!loop_ && reached_ >= lap) {
        playing_ = false;
        return true;
    }
    return false;
}

bool Timeline::deliverEvents(int frame) {
    if (!callback_) return true;
    const auto& events = data_->events;
    auto it = std::lower_bound(events.begin(), events.end(), frame,
                               [](const TimelineEvent& e, int f) { return e.frame < f; });
    const std::uint64_t generation = generation_;
    for (; it != events.end() && it->frame == frame; ++it) {
        Node* node = target_;
        if (!it->nodePath.empty())
            if (Node* named = target_->getChildByPath(it->nodePath)) node = named;
        // Copy: the callback may replace itself or destroy this timeline's owner's data.
        const FrameEventCallback callback = callback_;
        callback(FrameEvent{it->name, frame, node});
        // The remaining events of this frame belong to the play that just ended, so they are
        // dropped.
        if (!target_ || generation_ != generation) return false;
    }
    return true;
}

bool Timeline::applyFrame(int frame) {
    const auto& tracks = data_->tracks;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = tracks[i];
        Node* node = track.nodePath.empty() ? target_ : target_->getChildByPath(track.nodePath);
        if (!node) return false;
        const auto& keys = track.keys;
        if (frame < keys.front().frame) continue;  // before the first key the node keeps its state
        // The last key at or before `frame`.
        const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                           [](int f, const TimelineKey& k) { return f < k.frame; });
        const std::size_t index = static_cast<std::size_t>(next - keys.begin()) - 1;
        const TimelineKey& key = keys[index];
        std::array<float, 3> v = key.numbers;
        if (key.ease == KeyEase::Linear && next != keys.end()) {
            // next->frame is above frame and key.frame is not, so the divisor is at least 1.
            // Between keys at 10 and 20, frame 15 gives t = 0.5. After the last key, or with
            // another ease, the key's own value holds.
            const float t =
                static_cast<float>(frame - key.frame) / static_cast<float>(next->frame - key.frame);
            for (std::size_t c = 0; c < v.size(); ++c)
                v[c] = lerp(key.numbers[c], next->numbers[c], t);
        }
        switch (track.property) {
            case TimelineProperty::Position:
                node->setPosition(v[0], v[1]);
                break;
            case TimelineProperty::Scale:
                node->setScale(v[0], v[1]);
                break;
            case TimelineProperty::Rotation:
                node->setRotation(v[0]);
                break;
            case TimelineProperty::Opacity:
                node->setOpacity(toByte(v[0]));
                break;
            case TimelineProperty::Color:
                node->setColor({toByte(v[0]), toByte(v[1]), toByte(v[2])});
                break;
            case TimelineProperty::Visible:
                node->setVisible(key.flag);
                break;
            case TimelineProperty::Picture:
                // Changing a picture costs a texture look-up; do it only when the key changes.
                if (shownKey_[i] != static_cast<int>(index)) {
                    // Recorded before the attempt, so a picture that fails is tried once for its
                    // key, not on every frame.
                    shownKey_[i] = static_cast<int>(index);
                    setNodePicture(*node, key.text);
                }
                break;
        }
    }
    return true;
}

std::shared_ptr<Action> Timeline::clone() const {
    // Shares the data but not the progress: if the original was playing, the copy begins at its
    // start frame once it gets a target.
    auto copy = std::make_shared<Timeline>(data_);
    copy->callback_ = callback_;
    copy->startFrame_ = startFrame_;
    copy->endFrame_ = endFrame_;
    copy->loop_ = loop_;
    copy->playing_ = playing_;
    return copy;
}

}  // namespace engine
