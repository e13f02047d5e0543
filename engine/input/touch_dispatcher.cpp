/*
 * Turns finger events into listener calls. Events wait in queue_ until dispatchQueued() replays
 * them, or go through dispatch() at once; began(), moved() and finished() then carry a finger from
 * landing to lift. A landing finger is offered to the one-by-one listeners from the topmost node
 * down, and the claimers are remembered in its ActiveTouch, so later phases reach them without a
 * new walk of the scene. What nobody swallowed also goes to the all-at-once listeners. Handlers
 * may remove listeners or reset the dispatcher in mid-dispatch, so the loops that call them run
 * over copies and test the `removed` flag before a call.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/input/touch.h"
#include "engine/node/node.h"
#include "engine/node/scene.h"

namespace engine {

// One attached listener. addListener sets either `single` or `multi` and leaves the other null.
// The node is held weakly, so a listener does not keep its node alive.
struct TouchDispatcher::Entry {
    int id = 0;
    std::weak_ptr<Node> node;
    std::shared_ptr<TouchListener> single;
    std::shared_ptr<MultiTouchListener> multi;
    // Set on removal and on reset, so that a loop still holding this entry in its own copy skips
    // it.
    bool removed = false;

    /// The node, held for the duration of a call, if this listener may be asked now.
    [[nodiscard]] std::shared_ptr<Node> askable() const {
        if (removed) return nullptr;
        // Callers keep the returned pointer in a local, so a handler that drops the last other
        // reference to the node does not destroy it during the call.
        auto n = node.lock();
        if (!n || !n->isRunning()) return nullptr;
        return n;
    }
};

// A finger from its landing until finished() or reset(). It is shared because handlers get a
// reference to `touch`, which must stay valid even if one of them empties touches_.
struct TouchDispatcher::ActiveTouch {
    explicit ActiveTouch(Touch t) : touch(t) {}
    Touch touch;
    // Weak, so a claim does not prolong a purged listener; its lock() simply fails.
    std::vector<std::weak_ptr<Entry>> claimers;  // in the order they claimed
    // Decided once, in began(); a swallowed finger stays hidden from the all-at-once listeners in
    // its later phases too.
    bool swallowed = false;
};

const char* phaseCommand(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "down";
        case TouchPhase::Moved:
            return "move";
        case TouchPhase::Ended:
            return "up";
        case TouchPhase::Cancelled:
            return "cancel";
    }
    return "?";
}

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

int TouchDispatcher::attach(Node& node, std::shared_ptr<Entry> entry) {
    // Empty when no shared_ptr owns the node, for example while its constructor is still running.
    std::weak_ptr<Node> weak = node.weak_from_this();
    if (weak.expired()) {
        log(LogPriority::Error, "touch",
            "a touch listener was attached to a node the scene graph does not own; ignored");
        return 0;
    }
    // Drops entries whose node died without a removeListener(), so they do not pile up.
    purge();
    // Ids start at 1, which leaves 0 free to mean that nothing was attached.
    entry->id = nextId_++;
    entry->node = std::move(weak);
    entries_.push_back(std::move(entry));
    return entries_.back()->id;
}

int TouchDispatcher::addListener(Node& node, std::shared_ptr<TouchListener> listener) {
    if (!listener) {
        log(LogPriority::Error, "touch", "an empty touch listener was attached; ignored");
        return 0;
    }
    auto entry = std::make_shared<Entry>();
    entry->single = std::move(listener);
    return attach(node, std::move(entry));
}

int TouchDispatcher::addListener(Node& node, std::shared_ptr<MultiTouchListener> listener) {
    if (!listener) {
        log(LogPriority::Error, "touch", "an empty multi-touch listener was attached; ignored");
        return 0;
    }
    auto entry = std::make_shared<Entry>();
    entry->multi = std::move(listener);
    return attach(node, std::move(entry));
}

void TouchDispatcher::removeListener(int id) {
    for (const auto& e : entries_)
        if (e->id == id) e->removed = true;
    // During a dispatch the flag is enough; the outermost dispatch erases the entry when it ends.
    if (dispatchDepth_ == 0) purge();
}

void TouchDispatcher::removeListenersFor(const Node& node) {
    for (const auto& e : entries_) {
        auto n = e->node.lock();
        // A dead node's listener can never be asked again, so it is swept out along with the
        // wanted ones.
        if (!n || n.get() == &node) e->removed = true;
    }
    if (dispatchDepth_ == 0) purge();
}

std::size_t TouchDispatcher::listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const auto& e) { return !e->removed && !e->node.expired(); }));
}

void TouchDispatcher::purge() {
    // Entries still referenced by a running dispatch stay alive through its snapshot.
    std::erase_if(entries_, [](const auto& e) { return e->removed || e->node.expired(); });
}

void TouchDispatcher::setEnabled(bool on) { enabled_ = on; }

void TouchDispatcher::reset() {
    // Flag first, then clear: a dispatch in progress still holds these entries in its own copy.
    // dispatchDepth_ is left alone because that dispatch has yet to count it down, and nextId_ so
    // that an old id never names a new listener.
    for (const auto& e : entries_) e->removed = true;
    entries_.clear();
    queue_.clear();
    touches_.clear();
    enabled_ = true;
    suspended_ = false;
}

// Groups the listeners by node, walks the running scene, sorts by global z and reads the result
// backwards. Example: the walk meets C (global z 5), A (0), B (0); the sort gives A, B, C; the
// order of asking is C, B, A. A node outside the running scene is never met, so its listeners drop
// out.
std::vector<std::shared_ptr<TouchDispatcher::Entry>> TouchDispatcher::listenersInOrder() const {
    const Scene* root = Director::getInstance()->getRunningScene();
    if (!root) return {};
    std::unordered_map<const Node*, std::vector<std::shared_ptr<Entry>>> byNode;
    for (const auto& e : entries_) {
        if (e->removed) continue;
        if (auto n = e->node.lock()) byNode[n.get()].push_back(e);
    }
    if (byNode.empty()) return {};

    // The walk mirrors Node::visit: children behind the node, the node, children in front.
    struct Placed {
        const Node* node;
        float globalZ;
    };
    std::vector<Placed> placed;
    // A lambda cannot name itself, so it gets itself as an argument. getChildren() sorts before it
    // returns, which makes this the drawing order. Visibility plays no part: listeners of a hidden
    // node are still asked.
    auto walk = [&](auto& self, const Node& n) -> void {
        const auto& children = n.getChildren();
        for (const auto& c : children)
            if (c->getLocalZOrder() < 0) self(self, *c);
        if (byNode.count(&n)) placed.push_back({&n, n.getGlobalZOrder()});
        for (const auto& c : children)
            if (c->getLocalZOrder() >= 0) self(self, *c);
    };
    walk(walk, *root);
    // The sort must be stable: nodes of equal global z have to keep the order of the walk.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.globalZ < b.globalZ; });

    std::vector<std::shared_ptr<Entry>> order;
    // Backwards over the nodes but forwards within one node's list, which keeps its listeners in
    // the order they were added.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        const auto& list = byNode[it->node];
        order.insert(order.end(), list.begin(), list.end());
    }
    return order;
}

std::shared_ptr<TouchDispatcher::ActiveTouch> TouchDispatcher::findTouch(int id) const {
    for (const auto& t : touches_)
        if (t->touch.getId() == id) return t;
    return nullptr;
}

void TouchDispatcher::forget(const std::shared_ptr<ActiveTouch>& active) {
    std::erase(touches_, active);
}

void TouchDispatcher::sendToAllAtOnce(TouchPhase phase, const std::vector<Touch*>& touches) {
    // Spares the walk of the scene when there is no all-at-once listener.
    const bool anyMulti = std::any_of(entries_.begin(), entries_.end(),
                                      [](const auto& e) { return e->multi && !e->removed; });
    if (!anyMulti || touches.empty()) return;
    for (const auto& e : listenersInOrder()) {
        if (!e->multi) continue;
        // Tested just before the call, since an earlier handler in this loop may have removed the
        // listener or taken its node out of the scene.
        auto node = e->askable();
        if (!node) continue;
        auto listener = e->multi;  // the handler may remove its own listener
        if (!listener->enabled) continue;
        switch (phase) {
            case TouchPhase::Began:
                if (listener->onBegan) listener->onBegan(touches);
                break;
            case TouchPhase::Moved:
                if (listener->onMoved) listener->onMoved(touches);
                break;
            case TouchPhase::Ended:
                if (listener->onEnded) listener->onEnded(touches);
                break;
            case TouchPhase::Cancelled:
                if (listener->onCancelled) listener->onCancelled(touches);
                break;
        }
    }
}

void TouchDispatcher::began(int id, Vec2 location) {
    if (auto old = findTouch(id)) {
        log(LogPriority::Debug, "touch",
            "finger " + std::to_string(id) + " landed again while down; cancelling the first");
        // The cancel reuses the finger's last place, so its listeners see a zero delta.
        finished(old, old->touch.getLocation(), TouchPhase::Cancelled);
    }
    auto active = std::make_shared<ActiveTouch>(Touch(id, location));
    // Listed before any handler runs, so that a handler's reset or cancelAllTouches() reaches this
    // finger too and the look-up after onBegan can notice it.
    touches_.push_back(active);

    for (const auto& e : listenersInOrder()) {
        if (!e->single) continue;
        auto node = e->askable();
        if (!node) continue;
        auto listener = e->single;
        if (!listener->enabled || !listener->onBegan) continue;
        const bool claimed = listener->onBegan(active->touch);
        if (std::find(touches_.begin(), touches_.end(), active) == touches_.end()) return;  // reset
        if (!claimed) continue;
        // A claim without swallowing lets the search go on, so one finger can have several
        // claimers. If the second of three listeners claims and swallows, the third is not asked
        // and the all-at-once listeners see nothing.
        active->claimers.push_back(e);
        if (listener->swallowTouches) {
            active->swallowed = true;
            break;
        }
    }
    if (!active->swallowed) sendToAllAtOnce(TouchPhase::Began, {&active->touch});
}

// Claimers hear of each finger in turn; the all-at-once listeners then get one call for the whole
// batch. dispatchQueued() puts an id into a batch at most once, as a second move would overwrite
// the previous location before that call.
void TouchDispatcher::moved(const std::vector<Event>& batch) {
    std::vector<std::shared_ptr<ActiveTouch>> movedTouches;
    for (const Event& ev : batch) {
        auto active = findTouch(ev.id);
        if (!active) {
            log(LogPriority::Debug, "touch",
                "move of finger " + std::to_string(ev.id) + " that is not down; ignored");
            continue;
        }
        active->touch.moveTo(ev.location);
        movedTouches.push_back(active);
        const auto claimers = active->claimers;
        for (const auto& weak : claimers) {
            auto e = weak.lock();
            if (!e) continue;
            auto node = e->askable();
            if (!node) continue;
            auto listener = e->single;
            if (listener->enabled && listener->onMoved) listener->onMoved(active->touch);
        }
    }

    // Swallowed fingers alone do not wake the all-at-once listeners.
    const bool seen = std::any_of(movedTouches.begin(), movedTouches.end(),
                                  [](const auto& a) { return !a->swallowed; });
    if (!seen) return;
    // Keep the touches alive through the handlers even if a handler resets the dispatcher.
    const auto down = touches_;
    // Points into the touches held by `down`. With fingers 1 and 2 down and unswallowed and only 2
    // moving, both are passed on, 1 with a zero delta.
    std::vector<Touch*> all;
    for (const auto& a : down) {
        if (a->swallowed) continue;
        if (std::find(movedTouches.begin(), movedTouches.end(), a) == movedTouches.end())
            a->touch.moveTo(a->touch.getLocation());  // still: a zero delta
        all.push_back(&a->touch);
    }
    sendToAllAtOnce(TouchPhase::Moved, all);
}

// Ends a finger: claimers first, in the order they claimed, then the all-at-once listeners.
// `phase` is Ended or Cancelled.
void TouchDispatcher::finished(const std::shared_ptr<ActiveTouch>& active, Vec2 location,
                               TouchPhase phase) {
    active->touch.moveTo(location);
    const auto claimers = active->claimers;
    for (const auto& weak : claimers) {
        auto e = weak.lock();
        if (!e) continue;
        auto node = e->askable();
        if (!node) continue;
        auto listener = e->single;
        if (!listener->enabled) continue;
        if (phase == TouchPhase::Ended && listener->onEnded) listener->onEnded(active->touch);
        if (phase == TouchPhase::Cancelled && listener->onCancelled)
            listener->onCancelled(active->touch);
    }
    if (!active->swallowed) sendToAllAtOnce(phase, {&active->touch});
    // Last, so the finger still counts as down while its handlers run. If one of them reset the
    // dispatcher, this finds nothing to erase.
    forget(active);
}

namespace {

// Infinity is refused as well as NaN: the difference of two infinite locations would be NaN in
// getDelta().
bool finiteLocation(TouchPhase phase, Vec2 location) {
    if (std::isfinite(location.x) && std::isfinite(location.y)) return true;
    log(LogPriority::Warn, "touch",
        std::string("a ") + phaseCommand(phase) +
            " event at a location that is not a number; dropped");
    return false;
}

}  // namespace

void TouchDispatcher::queue(TouchPhase phase, int id, Vec2 designLocation) {
    // dispatchQueued() tests the switch and the hold again, because they may change before the
    // event's turn comes.
    if (!isDispatching() || !finiteLocation(phase, designLocation)) return;
    queue_.push_back({phase, id, designLocation});
}

void TouchDispatcher::dispatchQueued() {
    std::vector<Event> events;
    events.swap(queue_);  // events queued by handlers wait for the next frame
    std::size_t i = 0;
    while (i < events.size()) {
        if (events[i].phase != TouchPhase::Moved) {
            dispatch(events[i].phase, events[i].id, events[i].location);
            ++i;
            continue;
        }
        // A run of moves of distinct fingers is one event, as a device reports it.
        std::size_t j = i;
        std::vector<Event> batch;
        // A repeated id closes the batch: moves of fingers 1, 2, 1 become {1, 2} and {1}, so no
        // step in between is lost. The first move always fits the empty batch, so the outer loop
        // advances.
        while (j < events.size() && events[j].phase == TouchPhase::Moved &&
               std::none_of(batch.begin(), batch.end(),
                            [&](const Event& b) { return b.id == events[j].id; })) {
            batch.push_back(events[j]);
            ++j;
        }
        i = j;
        // Tested per batch, since a handler of an earlier event may have switched input off.
        if (!isDispatching()) continue;
        ++dispatchDepth_;
        moved(batch);
        if (--dispatchDepth_ == 0) purge();
    }
}

void TouchDispatcher::cancelAllTouches() {
    // Calls finished() directly rather than dispatch(), which would drop the cancels while input
    // is off or held. The raised depth puts off the purge when handlers remove listeners.
    ++dispatchDepth_;
    const auto down = touches_;
    for (const auto& active : down) {
        // A handler of an earlier cancel may have reset the dispatcher.
        if (std::find(touches_.begin(), touches_.end(), active) == touches_.end()) continue;
        finished(active, active->touch.getLocation(), TouchPhase::Cancelled);
    }
    if (--dispatchDepth_ == 0) purge();
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 designLocation) {
    if (!isDispatching() || !finiteLocation(phase, designLocation)) return;
    ++dispatchDepth_;
    switch (phase) {
        case TouchPhase::Began:
            began(id, designLocation);
            break;
        case TouchPhase::Moved:
            moved({{phase, id, designLocation}});
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (auto active = findTouch(id)) {
                finished(active, designLocation, phase);
            } else {
                log(LogPriority::Debug, "touch",
                    std::string(phaseCommand(phase)) + " of finger " + std::to_string(id) +
                        " that is not down; ignored");
            }
            break;
    }
    // A handler may call dispatch() itself; only the outermost call brings the depth back to 0 and
    // erases.
    if (--dispatchDepth_ == 0) purge();
}

}  // namespace engine
