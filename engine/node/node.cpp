/*
 * Implements the scene-graph node: transform, place in the tree, actions, timers and drawing. A
 * parent owns its children while a child points back with a raw pointer, so adding, detaching and
 * destroying must keep both sides in step. onEnter() and onExit() spread running_ down the tree,
 * and stepActions() and stepTimers() do nothing on a node that is not running. New actions and
 * timers are stamped with the scheduler's next pass, so work started within a pass is not stepped
 * in it. The local transform and the order of children are worked out on demand behind dirty
 * flags, and visit() passes the combined DrawState from parent to child.
 */
#include "engine/node/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/base/release_pool.h"
#include "engine/render/render_queue.h"
#include "engine/scheduler/scheduler.h"

namespace engine {

// Shared with the snapshot in stepTimers(), so a callback that unschedules its own timer does not
// destroy it while it runs.
struct Node::Timer {
    std::string key;
    TimerCallback callback;
    double interval = 0;
    double delay = 0;
    // Counts up to the delay at first, then from call to call, including what the last call
    // carried over.
    double elapsed = 0;
    int repeatsLeft = -1;        // extra calls after the next one; -1 forever
    std::uint64_t fromPass = 0;  // the first scheduler pass that steps it
    bool delayDone = false;
    bool removed = false;
};

// The flag makes sure stop() is called once, whether the action finishes, is stopped by hand or
// stops itself within its own step.
struct Node::RunningAction {
    std::shared_ptr<Action> action;
    std::uint64_t fromPass = 0;  // the first scheduler pass that steps it
    bool removed = false;
};

Node::Node() = default;

Node::~Node() {
    for (auto& ra : actions_) {
        if (!ra->removed) ra->action->stop();
    }
    // A child that someone else still holds outlives this node and must not keep a dangling
    // parent.
    for (auto& c : children_) c->parent_ = nullptr;
}

// --- transform ---------------------------------------------------------------------------

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}
void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markTransformDirty();
}
void Node::setPositionRelativeToAnchor(bool relative) {
    // The flag is stored the other way round from the argument.
    ignoreAnchor_ = !relative;
    markTransformDirty();
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
    markTransformDirty();
}
void Node::setScale(float s) { setScale(s, s); }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}
void Node::setScaleX(float sx) { setScale(sx, scaleY_); }
void Node::setScaleY(float sy) { setScale(scaleX_, sy); }
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}
void Node::setTurnFactor(float f) {
    turnFactor_ = f;
    markTransformDirty();
}

// Rebuilds the cached matrix if a setter marked it dirty. Example: size 100 × 50, anchor (0.5,
// 0.5), position (200, 100), scale 2, no rotation: the anchor lies at (50, 25), its offset becomes
// (-100, -50), and the lower-left corner lands at (100, 50), which leaves the anchor at (200,
// 100).
const Affine& Node::localTransform() const {
    if (transformDirty_) {
        const Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
        // With the anchor ignored, the position names the lower-left corner of the unscaled,
        // unrotated node; the anchor stays the pivot for scale and rotation.
        const Vec2 pos = ignoreAnchor_ ? position_ + anchorPts : position_;
        const float rad = -rotation_ * std::numbers::pi_v<float> / 180.f;  // clockwise positive
        const float cs = std::cos(rad), sn = std::sin(rad);
        // The turn factor narrows the width on top of scaleX_, without changing what the game set
        // there.
        const float sx = scaleX_ * turnFactor_, sy = scaleY_;
        // T(pos) · R · S · T(-anchor)
        Affine m{cs * sx, sn * sx, -sn * sy, cs * sy, 0, 0};
        // The translation is still zero here, so this yields just the scaled and rotated offset.
        const Vec2 off = m.apply({-anchorPts.x, -anchorPts.y});
        m.tx = pos.x + off.x;
        m.ty = pos.y + off.y;
        transform_ = m;
        transformDirty_ = false;
    }
    return transform_;
}

Affine Node::worldTransform() const {
    Affine m = localTransform();
    // Each ancestor is multiplied in from the left, so the node's own transform acts first and the
    // root's last. The product is not cached; each call walks up the tree.
    for (const Node* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

Affine Node::inverseWorldTransform() const { return worldTransform().inverse(); }

Vec2 Node::nodeToWorld(Vec2 nodePoint) const { return worldTransform().apply(nodePoint); }

Vec2 Node::worldToNode(Vec2 worldPoint) const { return inverseWorldTransform().apply(worldPoint); }

// In the parent's coordinates, unlike worldBoundingBox().
Rect Node::boundingBox() const {
    return localTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBoundingBox() const {
    return worldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// The corner is in world coordinates, the size in the parent's: an ancestor's scale moves this box
// but does not resize it.
Rect Node::hitBox() const { return {nodeToWorld({0, 0}), boundingBox().size}; }

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// --- order and hierarchy -----------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    // Just marks the parent's list; the sort waits for its next getChildren().
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::addChild(const std::shared_ptr<Node>& child) {
    // Keeps the z-order the child already has.
    if (child) addChild(child, child->localZ_);
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, std::string name) {
    if (!child) return;
    child->name_ = std::move(name);
    addChild(child, localZOrder);
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder) {
    if (!child || child.get() == this) return;
    // If the child is this node's ancestor, linking it would close a ring, and the loops that
    // follow parent_ would never end.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child.get()) {
            log(LogPriority::Error, "engine", "a node cannot become a child of its own subtree");
            return;
        }
    }
    std::shared_ptr<Node> keep = child;  // re-parenting keeps the node alive in between
    // Also taken when the child is already here: it leaves, running its onExit() if it was
    // running, and joins again behind siblings of equal z.
    if (child->parent_) child->parent_->removeChild(child.get());
    child->parent_ = this;
    child->localZ_ = localZOrder;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    // Last, when the child is fully linked, so its onEnter() can already reach its parent and
    // siblings.
    if (running_) child->onEnter();
}

// The child leaves the list before onExit(), so a handler that removes it again finds nothing;
// parent_ is cleared afterwards, so the handler can still reach the parent.
void Node::detachChild(std::size_t index) {
    std::shared_ptr<Node> child = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->running_) child->onExit();
    child->parent_ = nullptr;
    // The reference goes to the release pool instead of ending here, because a node may be
    // removing itself from within one of its own methods.
    deferRelease(std::move(child));
}

// Null or a node that is not a direct child is ignored without a message.
void Node::removeChild(Node* child) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i);
            return;
        }
    }
}

void Node::removeChildByName(std::string_view name) {
    if (Node* c = getChildByName(name)) removeChild(c);
}

void Node::removeChildByTag(int tag) {
    if (Node* c = getChildByTag(tag)) removeChild(c);
}

// Taking the last child shifts no others. The loop runs until the list is empty, so a child added
// by some onExit() goes too.
void Node::removeAllChildren() {
    while (!children_.empty()) detachChild(children_.size() - 1);
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // Arrival numbers break ties, so children of equal z keep the order they were added in, even
    // after z-orders were changed back and forth.
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

// Returns the live list. Adding or removing children while looping over it invalidates the loop;
// take a copy as onEnter() does.
const std::vector<std::shared_ptr<Node>>& Node::getChildren() const {
    sortChildren();
    return children_;
}

// Looks at direct children only and returns the first match in drawing order.
Node* Node::getChildByName(std::string_view name) const {
    for (const auto& c : getChildren())
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : getChildren())
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

// The nearest node upwards with a file of its own decides. The view points into that node's
// string.
std::string_view Node::sceneFile() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (n->sceneFile_) return *n->sceneFile_;
    }
    return {};
}

void Node::setSceneFile(std::string path) {
    sceneFile_ = std::make_shared<const std::string>(std::move(path));
}

std::shared_ptr<detail::HandleOrigin> Node::lookupOrigin(std::string_view path, const Node* node,
                                                         bool found,
                                                         const std::type_info& kind) const {
    auto origin = std::make_shared<detail::HandleOrigin>();
    if (standIn_) {
        // Below a node that was missing itself: its own look-up has said so already.
        origin->where = "\"" + std::string(path) + "\" below a missing node";
        origin->reported = true;
        return origin;
    }
    noteLookup(LookupKind::Node, path, found);
    const std::string_view file = sceneFile();
    origin->where =
        "\"" + std::string(path) + "\" in " +
        (file.empty() ? "the node \"" + name_ + "\" (no scene file)" : std::string(file));
    if (!found) {
        origin->reported = true;
        std::string line = "missing node " + origin->where;
        // A node together with `found` false means the path led somewhere, but to a node of
        // another kind.
        if (node)
            line += " (it is a " + std::string(node->getTypeName()) + ", not a " +
                    detail::readableKindName(kind) + ")";
        log(LogPriority::Error, "engine", line + "; what is done to it is ignored");
    }
    return origin;
}

// Follows names separated by slashes. "panel/ok" looks up "panel" here, then "ok" below it. Empty
// parts are skipped, so "/a" and "a/" equal "a", and an empty path gives this node. A missing part
// ends the loop with null.
Node* Node::getChildByPath(std::string_view path) const {
    const Node* n = this;
    while (n && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        n = part.empty() ? n : n->getChildByName(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

// --- lifecycle ---------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a child added by one of their handlers is then entered by
    // addChild(), and since it is not in the copy below, it is not entered twice.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    const auto children = getChildren();
    for (const auto& c : children)
        if (c->parent_ == this) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    const auto children = getChildren();
    // The parent test skips a child that an earlier handler has already taken out of this node.
    for (const auto& c : children)
        if (c->parent_ == this) c->onExit();
}

// --- actions -----------------------------------------------------------------------------

void Node::trackInScheduler() {
    if (tracked_) return;
    auto self = weak_from_this().lock();
    // tracked_ stays false here, so a later call made once the node is owned tries again.
    if (!self) return;  // not owned by the scene graph: nothing can step it
    tracked_ = true;
    Scheduler::instance().track(self);
}

// The action starts at once but takes its first step in the next pass. The node owns it; the
// returned pointer holds no reference.
Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    action->startWithTarget(this);
    auto ra = std::make_shared<RunningAction>();
    ra->action = std::move(action);
    ra->fromPass = Scheduler::instance().nextPass();
    actions_.push_back(ra);
    trackInScheduler();
    return ra->action.get();
}

void Node::stopAllActions() {
    // Moved out first, so an action started from within some stop() lands in the fresh list and is
    // left running.
    auto stopping = std::move(actions_);
    actions_.clear();
    for (auto& ra : stopping) {
        if (ra->removed) continue;
        ra->removed = true;
        ra->action->stop();
    }
}

void Node::stopAction(const Action* action) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // A copy of the pointer keeps the entry alive beyond the erase. It is off the list before
        // stop() runs, so whatever stop() does to the list cannot disturb this loop.
        auto ra = actions_[i];
        if (ra->action.get() == action && !ra->removed) {
            ra->removed = true;
            actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
            ra->action->stop();
            return;
        }
    }
}

void Node::stopActionByTag(int tag) {
    for (const auto& ra : actions_) {
        if (!ra->removed && ra->action->getTag() == tag) {
            stopAction(ra->action.get());
            // stopAction() has changed the list under this loop, so going on would use an invalid
            // iterator.
            return;
        }
    }
}

std::size_t Node::runningActionCount() const {
    return static_cast<std::size_t>(std::count_if(actions_.begin(), actions_.end(),
                                                  [](const auto& ra) { return !ra->removed; }));
}

void Node::stepActions(double dt) {
    // An action started during this pass waits for the next one, whether it was started on this
    // node or on one stepped earlier or later in the pass.
    const std::uint64_t pass = Scheduler::instance().currentPass();
    const auto snapshot = actions_;
    for (const auto& ra : snapshot) {
        // running_ is tested each round because an earlier step may have taken the node out of the
        // scene.
        if (ra->removed || !running_ || ra->fromPass > pass) continue;
        // step() returns true when the action is done. If it was stopped during its own step,
        // `removed` is set and stop() is not repeated.
        if (ra->action->step(dt) && !ra->removed) {
            ra->removed = true;
            std::erase(actions_, ra);
            ra->action->stop();
        }
    }
}

// --- timers ------------------------------------------------------------------------------

void Node::startUpdate() {
    // Stamped only on a fresh start, so repeated calls do not keep pushing the first update back.
    if (!updateScheduled_) updateFromPass_ = Scheduler::instance().nextPass();
    updateScheduled_ = true;
    trackInScheduler();
}

void Node::stopUpdate() { updateScheduled_ = false; }

void Node::schedule(TimerCallback callback, float interval, std::string key) {
    schedule(std::move(callback), interval, -1, 0.f, std::move(key));
}

void Node::scheduleOnce(TimerCallback callback, float delay, std::string key) {
    // No repeats after the first call, so stepTimers() unschedules the timer as soon as the delay
    // has passed and the callback has run.
    schedule(std::move(callback), 0.f, 0, delay, std::move(key));
}

void Node::schedule(TimerCallback callback, float interval, int repeat, float delay,
                    std::string key) {
    for (const auto& t : timers_) {
        if (!t->removed && t->key == key) {
            // A key names one live timer. Scheduling it again changes the interval alone; the
            // running timer keeps its callback, delay, repeats and elapsed time.
            t->interval = interval;
            return;
        }
    }
    auto t = std::make_shared<Timer>();
    t->key = std::move(key);
    t->callback = std::move(callback);
    t->interval = std::max(0.f, interval);
    t->delay = std::max(0.f, delay);
    t->repeatsLeft = repeat;
    t->delayDone = delay <= 0.f;
    t->fromPass = Scheduler::instance().nextPass();
    timers_.push_back(std::move(t));
    trackInScheduler();
}

void Node::unschedule(std::string_view key) {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i]->key == key && !timers_[i]->removed) {
            // The flag reaches the snapshot of a stepTimers() in progress; the erase alone would
            // not.
            timers_[i]->removed = true;
            timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void Node::unscheduleAllCallbacks() {
    for (auto& t : timers_) t->removed = true;
    timers_.clear();
    // The per-frame update stops as well; actions go on.
    updateScheduled_ = false;
}

bool Node::isScheduled(std::string_view key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->removed && t->key == key; });
}

// Calls a timer at most once per pass. With interval 0.5 and dt 0.3, elapsed reaches 0.6, the
// callback gets 0.6 and 0.1 is carried; two passes later it reaches 0.7 and fires again. After a
// long pass the surplus is worked off one call per pass.
void Node::stepTimers(double dt) {
    const std::uint64_t pass = Scheduler::instance().currentPass();
    const auto snapshot = timers_;
    for (const auto& t : snapshot) {
        if (t->removed || !running_ || t->fromPass > pass) continue;
        t->elapsed += dt;
        if (!t->delayDone) {
            // The epsilon lets a timer fire when rounding leaves the sum a hair short; the max()
            // below then keeps the carry from turning negative.
            if (t->elapsed < t->delay - kTimeEpsilon) continue;
            t->delayDone = true;
            const double fired = t->elapsed;
            // The end of the delay is itself the first call, and what is left over counts towards
            // the first interval.
            t->elapsed = std::max(0.0, t->elapsed - t->delay);
            t->callback(static_cast<float>(fired));
        } else if (t->interval <= 0) {
            const double fired = t->elapsed;
            t->elapsed = 0;
            t->callback(static_cast<float>(fired));
        } else {
            if (t->elapsed < t->interval - kTimeEpsilon) continue;
            const double fired = t->elapsed;
            t->elapsed = std::max(0.0, t->elapsed - t->interval);  // keep the carry: no drift
            t->callback(static_cast<float>(fired));
        }
        if (t->removed) continue;  // the callback unscheduled itself
        // Counts the calls still to come after this one: a repeat of 2 gives three calls. With -1
        // neither branch applies and the timer goes on.
        if (t->repeatsLeft == 0) {
            unschedule(t->key);
        } else if (t->repeatsLeft > 0) {
            --t->repeatsLeft;
        }
    }
}

// --- drawing -----------------------------------------------------------------------------

DrawState Node::childState(const DrawState& parent) const {
    DrawState s;
    s.world = parent.world * localTransform();
    // Whole-number product where 255 is neutral: 128 under 128 gives 16384 / 255 = 64, rounded
    // down.
    s.color = {static_cast<std::uint8_t>(color_.r * parent.color.r / 255),
               static_cast<std::uint8_t>(color_.g * parent.color.g / 255),
               static_cast<std::uint8_t>(color_.b * parent.color.b / 255)};
    s.opacity = parent.opacity * (static_cast<float>(opacity_) / 255.f);
    return s;
}

void Node::visitChildren(RenderQueue& queue, const DrawState& own, bool negative) {
    DrawState forChildren = own;
    // With a cascade off, the children start from white or full opacity, which cuts off the
    // ancestors' share too, not just this node's own.
    if (!cascadeColor_) forChildren.color = Color3B::kWhite;
    if (!cascadeOpacity_) forChildren.opacity = 1.f;
    // This loop runs over the live list, so a visit must not add or remove children of this node.
    for (const auto& c : getChildren()) {
        if ((c->localZ_ < 0) != negative) continue;
        c->visit(queue, forChildren);
    }
}

// A hidden node hides its whole subtree, as the walk stops here. Otherwise children of negative z
// are drawn first, then the node, then the rest: z -1 lies behind it, z 0 in front.
void Node::visit(RenderQueue& queue, const DrawState& parent) {
    if (!visible_) return;
    const DrawState own = childState(parent);
    visitChildren(queue, own, true);
    draw(queue, own);
    visitChildren(queue, own, false);
}

}  // namespace engine
