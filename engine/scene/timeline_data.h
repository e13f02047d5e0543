#pragma once
// TimelineData: the key frames and frame events of a scene file's timeline, as read from it.

#include <array>
#include <string>
#include <vector>

namespace engine {

class JsonView;

/// What one track of a timeline animates.
enum class TimelineProperty { Position, Scale, Rotation, Opacity, Color, Visible, Picture };

/// How a key's value leads to the next key's: straight line, or held until the next key.
enum class KeyEase { Linear, Step };

/// One key frame. Numeric properties use `numbers` (position and scale: 2, colour: 3, rotation
/// and opacity: 1); `flag` holds a visibility, `text` a picture path or frame name.
struct TimelineKey {
    int frame = 0;
    std::array<float, 3> numbers{};
    bool flag = false;
    std::string text;
    KeyEase ease = KeyEase::Linear;
};

/// The keys of one property of one node, sorted by strictly increasing frame (never empty).
struct TimelineTrack {
    std::string nodePath;  // child names from the timeline's node, '/'-separated; "" is itself
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKey> keys;
};

/// A named event at a frame; `nodePath` names the node it is reported with ("" the root).
struct TimelineEvent {
    int frame = 0;
    std::string name;
    std::string nodePath;
};

inline constexpr int kMaxTimelineFrame = 1'000'000;

struct TimelineData {
    int fps = 60;
    int duration = 0;  // last frame; a timeline covers frames 0..duration
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineEvent> events;  // sorted by frame, file order kept among equals

    /// Reads the "timeline" object of a scene file; throws FormatError naming the place.
    static TimelineData read(const JsonView& timeline);
};

}  // namespace engine
