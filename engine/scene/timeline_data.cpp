/*
 * Turns the parsed timeline object into a TimelineData and checks each value before playback can
 * see it. Data flows from `read` through `readTrack` to `readProperty` and `readValue`, with no
 * state kept between calls. The order matters twice: the duration is read first because it bounds
 * the frames of keys and events, and a track's property is read before its keys because it decides
 * how their values are parsed. A bad value ends the whole read through `fail`, so no partly filled
 * timeline is returned.
 */
#include "engine/scene/timeline_data.h"

#include <algorithm>

#include "engine/scene/json_view.h"

namespace engine {
namespace {

// Applies to both signs, and to rotations as well as positions.
constexpr double kCoordinateLimit = 1'000'000;
constexpr double kScaleLimit = 10'000;

// Names match exactly, including case. The function has no return after the last line, so it
// relies on `fail` throwing.
TimelineProperty readProperty(const JsonView& v) {
    const std::string name = v.asString();
    if (name == "position") return TimelineProperty::Position;
    if (name == "scale") return TimelineProperty::Scale;
    if (name == "rotation") return TimelineProperty::Rotation;
    if (name == "opacity") return TimelineProperty::Opacity;
    if (name == "color") return TimelineProperty::Color;
    if (name == "visible") return TimelineProperty::Visible;
    if (name == "picture") return TimelineProperty::Picture;
    v.fail("unknown property \"" + name + "\"");
}

// Fills only the field that belongs to `property`; the others keep their defaults. Unused slots of
// `numbers` are set to 0, so an opacity of 128 is stored as {128, 0, 0}.
void readValue(const JsonView& v, TimelineProperty property, TimelineKey& key) {
    switch (property) {
        case TimelineProperty::Position: {
            const Vec2 p = v.asVec2(-kCoordinateLimit, kCoordinateLimit);
            key.numbers = {p.x, p.y, 0};
            break;
        }
        case TimelineProperty::Scale: {
            const Vec2 s = v.asScale(-kScaleLimit, kScaleLimit);
            key.numbers = {s.x, s.y, 0};
            break;
        }
        case TimelineProperty::Rotation:
            key.numbers = {v.asFloat(-kCoordinateLimit, kCoordinateLimit), 0, 0};
            break;
        case TimelineProperty::Opacity:
            key.numbers = {v.asFloat(0, 255), 0, 0};
            break;
        case TimelineProperty::Color: {
            const Color3B c = v.asColor3();
            key.numbers = {float(c.r), float(c.g), float(c.b)};
            break;
        }
        case TimelineProperty::Visible:
            key.flag = v.asBool();
            break;
        case TimelineProperty::Picture:
            key.text = v.asString();
            if (key.text.empty()) v.fail("empty picture path");
            break;
    }
}

TimelineTrack readTrack(const JsonView& v, int duration) {
    v.requireObject();
    TimelineTrack track;
    // Without a "node" member the path stays empty, which means the timeline's own node.
    if (auto node = v.optional("node")) track.nodePath = node->asString();
    track.property = readProperty(v.member("property"));
    const JsonView keys = v.member("keys");
    const std::size_t count = keys.arraySize();
    if (count == 0) keys.fail("a track needs at least one key");
    track.keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const JsonView k = keys.element(i);
        k.requireObject();
        TimelineKey key;
        const JsonView frame = k.member("frame");
        key.frame = frame.asInt(0, duration);
        // Equal frames are refused as well as falling ones: keys at 0, 10, 10 fail at the third
        // with "frame 10 after 10". This keeps the distance between neighbouring keys at 1 or
        // more. The first key has nothing to be compared with and may start later than frame 0.
        if (!track.keys.empty() && key.frame <= track.keys.back().frame)
            frame.fail("key frames must increase (frame " + std::to_string(key.frame) + " after " +
                       std::to_string(track.keys.back().frame) + ")");
        readValue(k.member("value"), track.property, key);
        if (auto ease = k.optional("ease")) {
            const std::string e = ease->asString();
            if (e == "linear")
                key.ease = KeyEase::Linear;
            else if (e == "step")
                key.ease = KeyEase::Step;
            else
                ease->fail("unknown ease \"" + e + "\" (linear or step)");
        }
        // Visibility and pictures cannot be blended.
        if (track.property == TimelineProperty::Visible ||
            track.property == TimelineProperty::Picture)
            key.ease = KeyEase::Step;
        // The ease was settled just before this, after the "ease" member was read: a picture key
        // marked "linear" is accepted and stored as Step, while an unknown ease name fails on such
        // a track too.
        track.keys.push_back(std::move(key));
    }
    return track;
}

}  // namespace

TimelineData TimelineData::read(const JsonView& v) {
    v.requireObject();
    TimelineData data;
    if (auto fps = v.optional("fps")) data.fps = fps->asInt(1, 240);
    // Required, unlike the other members. A duration of 0 is valid and leaves frame 0 as the only
    // one.
    data.duration = v.member("duration").asInt(0, kMaxTimelineFrame);
    if (auto tracks = v.optional("tracks")) {
        const std::size_t n = tracks->arraySize();
        data.tracks.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            data.tracks.push_back(readTrack(tracks->element(i), data.duration));
    }
    if (auto events = v.optional("events")) {
        const std::size_t n = events->arraySize();
        data.events.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const JsonView e = events->element(i);
            e.requireObject();
            TimelineEvent event;
            event.frame = e.member("frame").asInt(0, data.duration);
            event.name = e.member("name").asString();
            if (auto node = e.optional("node")) event.nodePath = node->asString();
            data.events.push_back(std::move(event));
        }
        // Events may be written in any order and may share a frame, unlike the keys of a track.
        // Events a at 30, b at 10 and c at 30 become b, a, c; a plain sort could swap a and c.
        std::stable_sort(
            data.events.begin(), data.events.end(),
            [](const TimelineEvent& a, const TimelineEvent& b) { return a.frame < b.frame; });
    }
    return data;
}

}  // namespace engine
