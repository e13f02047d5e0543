#pragma once
// Node: the element of the scene graph. Transform, look, hierarchy, actions and timers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/live_count.h"
#include "engine/base/lookup_record.h"
#include "engine/base/ref.h"
#include "engine/base/types.h"

namespace engine {

class Action;
class RenderQueue;

/// Creates a node kind with a non-throwing allocation and runs its `init()`; returns nullptr when
/// either fails. Every `create()` of the engine and of the game goes through this.
template <class T, class... Args>
std::shared_ptr<T> makeNode(Args&&... args) {
    T* raw = new (std::nothrow) T();
    if (!raw) return nullptr;
    std::shared_ptr<T> node(raw);
    if (!node->init(std::forward<Args>(args)...)) return nullptr;
    return node;
}

/// What a node passes down while it is drawn: the world transform and the displayed colour.
struct DrawState {
    Affine world;
    Color3B color;
    float opacity = 1.f;  // 0..1, already multiplied down the tree
};

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::shared_ptr<Node> create() { return makeNode<Node>(); }
    /// Set-up after construction; false makes `create()` return nothing.
    virtual bool init() { return true; }

    // --- transform -------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    [[nodiscard]] Vec2 getPosition() const { return position_; }
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }

    /// Anchor in fractions of the content size; (0.5, 0.5) is the middle.
    void setAnchorPoint(Vec2 anchor);
    [[nodiscard]] Vec2 getAnchorPoint() const { return anchor_; }
    /// False: the position is where the node's lower-left corner goes, not its anchor ("position
    /// not relative to the anchor"). True by default.
    void setPositionRelativeToAnchor(bool relative);
    [[nodiscard]] bool isPositionRelativeToAnchor() const { return !ignoreAnchor_; }

    virtual void setContentSize(Size s);
    [[nodiscard]] Size getContentSize() const { return contentSize_; }

    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    /// The x scale; meaningful as "the" scale when both axes agree.
    [[nodiscard]] float getScale() const { return scaleX_; }
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }

    /// Degrees, clockwise positive.
    void setRotation(float degrees);
    [[nodiscard]] float getRotation() const { return rotation_; }

    /// Horizontal squash of a turn seen by an orbiting camera (1 = flat, facing the viewer).
    void setTurnFactor(float f);
    [[nodiscard]] float getTurnFactor() const { return turnFactor_; }

    /// Maps node space to parent space.
    [[nodiscard]] const Affine& localTransform() const;
    [[nodiscard]] Affine worldTransform() const;
    [[nodiscard]] Affine inverseWorldTransform() const;
    [[nodiscard]] Vec2 nodeToWorld(Vec2 nodePoint) const;
    [[nodiscard]] Vec2 worldToNode(Vec2 worldPoint) const;
    /// The content rectangle in the parent's space (axis-aligned after rotation).
    [[nodiscard]] Rect boundingBox() const;
    /// The content rectangle in world space (axis-aligned).
    [[nodiscard]] Rect worldBoundingBox() const;
    /// The bounding-box size placed at the world position of the node's local origin.
    [[nodiscard]] Rect hitBox() const;

    // --- look ------------------------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    /// Visible itself and every ancestor visible.
    [[nodiscard]] bool isShown() const;
    virtual void setColor(Color3B c) { color_ = c; }
    [[nodiscard]] Color3B getColor() const { return color_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    [[nodiscard]] std::uint8_t getOpacity() const { return opacity_; }
    /// Whether this node's colour and opacity multiply into its children (on by default).
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }

    // --- identity --------------------------------------------------------------------------
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }
    /// The class name the runner reports for this node ("Node", "Sprite", a scene's class).
    [[nodiscard]] virtual std::string_view getTypeName() const { return "Node"; }

    // --- order -----------------------------------------------------------------------------
    void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return localZ_; }
    /// Draw order across the whole scene; higher is drawn later (in front).
    void setGlobalZOrder(float z) { globalZ_ = z; }
    [[nodiscard]] float getGlobalZOrder() const { return globalZ_; }

    // --- hierarchy -------------------------------------------------------------------------
    /// Adds a child; a child that already has a parent is taken from it first.
    void addChild(const std::shared_ptr<Node>& child);
    void addChild(const std::shared_ptr<Node>& child, int localZOrder);
    void addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag);
    void addChild(const std::shared_ptr<Node>& child, int localZOrder, std::string name);
    /// Removes a child. The child stays alive until the end of the frame (or longer if something
    /// else owns it), keeping its actions and timers paused until it is added again.
    void removeChild(Node* child);
    void removeChildByName(std::string_view name);
    void removeChildByTag(int tag);
    void removeAllChildren();
    void removeFromParent();
    [[nodiscard]] Node* getParent() const { return parent_; }
    /// Children in draw order: by local z-order, then by order of arrival.
    [[nodiscard]] const std::vector<std::shared_ptr<Node>>& getChildren() const;
    [[nodiscard]] std::size_t getChildrenCount() const { return children_.size(); }
    [[nodiscard]] Node* getChildByName(std::string_view name) const;
    [[nodiscard]] Node* getChildByTag(int tag) const;
    /// A descendant by a path of child names separated by '/' ("btnNode/returnBtn").
    [[nodiscard]] Node* getChildByPath(std::string_view path) const;
    /// Typed look-up by path of a node the caller requires: the loud point of a damaged scene
    /// file. Absent or of another kind, it logs one line naming the path and the scene file and
    /// gives an empty Ref that keeps them (its uses act on a stand-in, quietly). Reported to the
    /// look-up observer.
    template <class T>
    [[nodiscard]] Ref<T> find(std::string_view path) const {
        Node* node = getChildByPath(path);
        T* found = dynamic_cast<T*>(node);
        return Ref<T>(found, lookupOrigin(path, node, found != nullptr, typeid(T)));
    }
    /// Typed look-up of a node the caller may go without (a part some pictures lack): no log
    /// line and no report when it is absent.
    template <class T>
    [[nodiscard]] Ref<T> findOptional(std::string_view path) const {
        return Ref<T>(dynamic_cast<T*>(getChildByPath(path)));
    }
    [[nodiscard]] Ref<Node> handle() { return Ref<Node>(this); }

    /// The scene file this node was built from, or the one of its nearest ancestor built from a
    /// file; empty if none (log lines name it).
    [[nodiscard]] std::string_view sceneFile() const;
    /// Set by the scene-file loader on the root of every file it builds.
    void setSceneFile(std::string path);
    /// Marks the inert node a handle acts on when its node is missing (see Ref).
    void markAsStandIn() { standIn_ = true; }

    // --- actions ---------------------------------------------------------------------------
    /// Starts an action on this node; it advances only while the node is in the running scene,
    /// from the next scheduler pass on (also when started by a callback during a pass).
    /// The node owns the action; the returned pointer is valid while the action runs.
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(const Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] std::size_t runningActionCount() const;
    /// Nodes of every kind alive in the process now.
    [[nodiscard]] static std::size_t liveCount() { return LiveCount<Node>::now(); }

    // --- scheduling ------------------------------------------------------------------------
    using TimerCallback = std::function<void(float elapsed)>;
    /// Calls `update(dt)` every frame from the next scheduler pass on.
    void startUpdate();
    void stopUpdate();
    [[nodiscard]] bool isUpdating() const { return updateScheduled_; }
    virtual void update(float /*dt*/) {}
    /// Calls `callback` every `interval` seconds (every frame for 0) with the time elapsed
    /// since its last call; time counts from the next scheduler pass on. `repeat` extra calls after
    /// the first (-1: forever), after `delay`. Rescheduling an existing key only changes its
    /// interval. The callback may unschedule its own key.
    void schedule(TimerCallback callback, float interval, std::string key);
    void schedule(TimerCallback callback, float interval, int repeat, float delay, std::string key);
    void scheduleOnce(TimerCallback callback, float delay, std::string key);
    void unschedule(std::string_view key);
    void unscheduleAllCallbacks();
    [[nodiscard]] bool isScheduled(std::string_view key) const;

    // --- lifecycle -------------------------------------------------------------------------
    /// Called when the node joins the running scene (recursively); actions and timers resume.
    virtual void onEnter();
    /// Called when the node leaves the running scene; actions and timers pause.
    virtual void onExit();
    [[nodiscard]] bool isRunning() const { return running_; }

    // --- drawing ---------------------------------------------------------------------------
    /// Walks this node and its children in draw order, adding their draw items to `queue`.
    virtual void visit(RenderQueue& queue, const DrawState& parent);

    /// Frame step of the scheduler; not for game code.
    void stepTimers(double dt);
    void stepActions(double dt);

protected:
    /// Adds this node's own draw items (sprites, layers, labels override it).
    virtual void draw(RenderQueue& /*queue*/, const DrawState& /*state*/) {}
    /// The state this node passes to its own drawing and its children.
    [[nodiscard]] DrawState childState(const DrawState& parent) const;
    void visitChildren(RenderQueue& queue, const DrawState& own, bool negative);

private:
    struct Timer;
    struct RunningAction;

    void markTransformDirty() { transformDirty_ = true; }
    /// Reports a look-up of `find` and logs a miss; the origin its handle keeps.
    std::shared_ptr<detail::HandleOrigin> lookupOrigin(std::string_view path, const Node* node,
                                                       bool found,
                                                       const std::type_info& kind) const;
    void sortChildren() const;
    void detachChild(std::size_t index);
    void trackInScheduler();

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    float turnFactor_ = 1.f;
    bool ignoreAnchor_ = false;
    mutable Affine transform_;
    mutable bool transformDirty_ = true;

    bool visible_ = true;
    Color3B color_;
    std::uint8_t opacity_ = 255;
    bool cascadeColor_ = true;
    bool cascadeOpacity_ = true;

    std::string name_;
    std::shared_ptr<const std::string> sceneFile_;  // only on the roots of scene files
    bool standIn_ = false;
    int tag_ = -1;
    int localZ_ = 0;
    float globalZ_ = 0.f;
    std::uint64_t arrival_ = 0;  // order of arrival among siblings, for stable sorting

    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
    std::uint64_t nextArrival_ = 0;

    bool running_ = false;
    bool updateScheduled_ = false;
    std::uint64_t updateFromPass_ = 0;  // the first scheduler pass that calls update()
    bool tracked_ = false;
    std::vector<std::shared_ptr<RunningAction>> actions_;
    std::vector<std::shared_ptr<Timer>> timers_;
    [[no_unique_address]] LiveCount<Node> live_;

    friend class Scheduler;
};

}  // namespace engine
