#pragma once
// Touches and touch listeners.

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/types.h"

namespace engine {

class Node;

/// One finger. Locations are in design units.
class Touch {
public:
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}

    [[nodiscard]] int getId() const { return id_; }
    [[nodiscard]] Vec2 getLocation() const { return location_; }
    /// Where the finger was at the previous event of this touch.
    [[nodiscard]] Vec2 getPreviousLocation() const { return previous_; }
    /// Where the finger landed.
    [[nodiscard]] Vec2 getStartLocation() const { return start_; }
    [[nodiscard]] Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

/// One-by-one listener: each touch on its own. `onBegan` must return true to claim the touch;
/// moved, ended and cancelled then go to the claimer only. A swallowing listener that claims a
/// touch hides it from every listener below it.
struct TouchListener {
    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;
    bool swallowTouches = false;
    bool enabled = true;
};

/// All-at-once listener: every touch of an event that no swallowing one-by-one listener claimed.
struct MultiTouchListener {
    std::function<void(const std::vector<Touch*>&)> onBegan;
    std::function<void(const std::vector<Touch*>&)> onMoved;
    std::function<void(const std::vector<Touch*>&)> onEnded;
    std::function<void(const std::vector<Touch*>&)> onCancelled;
    bool enabled = true;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Listeners are attached to a node with scene-graph priority: the node drawn on top is asked
/// first. A listener ends with its node (it is never called for a node that is gone) and is
/// asked only while its node is in the running scene.
class TouchDispatcher {
public:
    /// Attaches a listener to `node`; the returned id removes it.
    int addListener(Node& node, std::shared_ptr<TouchListener> listener);
    int addListener(Node& node, std::shared_ptr<MultiTouchListener> listener);
    void removeListener(int id);
    void removeListenersFor(const Node& node);

    /// The global switch: while off, queued and new events are dropped.
    void setEnabled(bool on);
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    /// Queues an event; it is dispatched at the start of the next frame.
    void queue(TouchPhase phase, int id, Vec2 designLocation);
    /// Dispatches every queued event (the director calls this each frame).
    void dispatchQueued();
    /// Dispatches one event now (tests and the queue use this).
    void dispatch(TouchPhase phase, int id, Vec2 designLocation);
    /// Forgets every listener, touch and queued event.
    void reset();

private:
    struct Entry;
    struct Event {
        TouchPhase phase;
        int id;
        Vec2 location;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<Event> queue_;
    std::vector<std::unique_ptr<Touch>> touches_;
    int nextId_ = 1;
    bool enabled_ = true;
};

}  // namespace engine
