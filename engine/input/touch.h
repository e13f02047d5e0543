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
    Touch(int id, Vec2 location)
        : id_(id), start_(location), previous_(location), location_(location) {}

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

/// The runner's word for a phase: "down", "move", "up" or "cancel".
[[nodiscard]] const char* phaseCommand(TouchPhase phase);

/// Listeners are attached to a node with scene-graph priority: the node drawn on top is asked
/// first. A listener ends with its node (it is never called for a node that is gone) and is
/// asked only while its node is in the running scene.
///
/// Order: the scene is walked as it is drawn (children with negative local z, the node, the
/// other children), then ordered by global z; the reverse of that is the order of asking. Two
/// listeners on one node are asked in the order they were added. Every one-by-one listener is
/// asked before any all-at-once listener.
///
/// Events: a down with the id of a finger already down cancels that finger first. Moves, ups
/// and cancels of an id that is not down are ignored. Moves queued in one frame are delivered
/// together: an all-at-once listener's onMoved gets every finger it can see that is down, in
/// the order they landed; fingers that did not move have a zero delta.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// Attaches a listener to `node`; the returned id removes it. The node must be owned by the
    /// scene graph (made by create()); otherwise nothing is attached and 0 is returned.
    int addListener(Node& node, std::shared_ptr<TouchListener> listener);
    int addListener(Node& node, std::shared_ptr<MultiTouchListener> listener);
    /// Safe from inside a handler: a removed listener is not called again, even in this event.
    void removeListener(int id);
    void removeListenersFor(const Node& node);
    /// Listeners whose node is still alive (for tests and diagnostics).
    [[nodiscard]] std::size_t listenerCount() const;

    /// The global switch: while off, queued and new events are dropped.
    void setEnabled(bool on);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    /// A hold the director's transitions put on input, apart from the game's own switch, so
    /// that the end of a transition never undoes a switch-off the game made meanwhile.
    void setSuspended(bool on) { suspended_ = on; }
    [[nodiscard]] bool isSuspended() const { return suspended_; }
    /// True when events are delivered: switched on and not held.
    [[nodiscard]] bool isDispatching() const { return enabled_ && !suspended_; }

    /// Queues an event; it is dispatched at the start of the next frame.
    void queue(TouchPhase phase, int id, Vec2 designLocation);
    /// Dispatches every queued event (the director calls this each frame).
    void dispatchQueued();
    /// Dispatches one event now (tests and the queue use this).
    void dispatch(TouchPhase phase, int id, Vec2 designLocation);
    /// Fingers currently down.
    [[nodiscard]] std::size_t activeTouchCount() const { return touches_.size(); }
    /// Cancels every finger that is down now, in the order they landed: their listeners are
    /// called as for a cancel event at the finger's last place (whatever the switch and the
    /// hold say), and their later moves and lift are ignored. For a window that opens over a
    /// scene that is being touched.
    void cancelAllTouches();
    /// Forgets every listener, touch and queued event; switches dispatch on and lifts the hold.
    void reset();

private:
    struct Entry;
    struct ActiveTouch;
    struct Event {
        TouchPhase phase;
        int id;
        Vec2 location;
    };

    int attach(Node& node, std::shared_ptr<Entry> entry);
    [[nodiscard]] std::vector<std::shared_ptr<Entry>> listenersInOrder() const;
    [[nodiscard]] std::shared_ptr<ActiveTouch> findTouch(int id) const;
    void began(int id, Vec2 location);
    void moved(const std::vector<Event>& batch);
    void finished(const std::shared_ptr<ActiveTouch>& active, Vec2 location, TouchPhase phase);
    void sendToAllAtOnce(TouchPhase phase, const std::vector<Touch*>& touches);
    void forget(const std::shared_ptr<ActiveTouch>& active);
    void purge();

    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<Event> queue_;
    std::vector<std::shared_ptr<ActiveTouch>> touches_;  // in the order the fingers landed
    int nextId_ = 1;
    int dispatchDepth_ = 0;
    bool enabled_ = true;
    bool suspended_ = false;
};

}  // namespace engine
