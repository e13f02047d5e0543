#pragma once
// Timeline: plays the key frames and frame events of a scene file on a node.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/scene/timeline_data.h"

namespace engine {

class Node;

/// A frame event as delivered to the callback. `node` is the node the event names (the node
/// the timeline runs on by default); valid during the callback only.
struct FrameEvent {
    std::string name;
    int frame = 0;
    Node* node = nullptr;
};

/// An action that plays a range of frames at the file's frame rate (60 per second). Run it on
/// the node whose children the tracks name: the loaded root of the file, or an instance of it.
/// Until `gotoFrameAndPlay` is called it holds still. Frame k of a play from frame a is reached
/// once (k − a) / fps seconds have passed; at each reached frame the keys are applied and the
/// frame's events are delivered once, in file order. A play that does not loop ends at its end
/// frame; a looping one goes on from its start frame after the end frame, delivering the events
/// again on every lap. If the node of a track is gone the timeline ends quietly.
class Timeline : public Action {
public:
    using FrameEventCallback = std::function<void(const FrameEvent&)>;

    explicit Timeline(std::shared_ptr<const TimelineData> data);

    /// Plays frames startFrame..endFrame. Frames outside 0..getDuration() (or an end before the
    /// start) are logged and clamped. Applies the start frame at once when already running.
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    /// Plays from startFrame to the last frame.
    void gotoFrameAndPlay(int startFrame, bool loop);
    /// Called for each event at each reached frame. The callback may stop the timeline, restart
    /// it or remove nodes.
    void setFrameEventCallback(FrameEventCallback callback) { callback_ = std::move(callback); }

    /// The last frame of the file's timeline.
    [[nodiscard]] int getDuration() const { return data_->duration; }
    [[nodiscard]] int getFramesPerSecond() const { return data_->fps; }
    /// The frame most recently reached (the start frame before the first step).
    [[nodiscard]] int getCurrentFrame() const { return currentFrame_; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isLooping() const { return loop_; }
    [[nodiscard]] int getStartFrame() const { return startFrame_; }
    [[nodiscard]] int getEndFrame() const { return endFrame_; }

    void startWithTarget(Node* target) override;
    bool step(double dt) override;
    /// A new timeline over the same frames, with the same play range and callback.
    [[nodiscard]] std::shared_ptr<Action> clone() const override;

private:
    void restart();
    /// Applies every track at `frame`; false if a track's node is gone.
    bool applyFrame(int frame);
    /// Delivers the events of `frame`; false if the callback stopped or restarted the play.
    bool deliverEvents(int frame);

    std::shared_ptr<const TimelineData> data_;
    FrameEventCallback callback_;
    int startFrame_ = 0;
    int endFrame_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    double elapsed_ = 0;
    std::int64_t reached_ = 0;  // frames reached since the play started
    int currentFrame_ = 0;
    std::uint64_t generation_ = 0;  // bumped by every restart, so a callback's restart is seen
    std::vector<int> shownKey_;     // per track: index of the picture key last applied, -1 none
};

}  // namespace engine
