#pragma once
// Ref<T>: a non-owning handle to a node that detects when the node is gone.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/base/release_pool.h"

namespace engine {

namespace detail {
/// Where a handle's node was looked up: the path and the scene file, for every later log line
/// about it. Shared by the copies of the handle.
struct HandleOrigin {
    std::string where;      // "\"layNode/wallpaper\" in Scene/BirthdayParty.csb"
    bool reported = false;  // a line about this node was logged already (at the look-up, say)
};
/// Logs one line about a handle that was used after its node was destroyed or never found. A
/// handle with an origin logs once for all its copies; one without logs at every use.
void reportGoneHandle(const std::type_info& kind, HandleOrigin* origin);
/// The kind's name as written in the code, without the engine's namespaces ("Sprite").
[[nodiscard]] std::string readableKindName(const std::type_info& kind);
}  // namespace detail

/// A scene member, an action, a touch capture or a callback refers to a node through a Ref.
/// The parent owns the node; the Ref only observes it. `get()` yields nullptr once the node is
/// destroyed; call it only to test the pointer at once (`if (Node* n = ref.get())`), never to
/// keep or hand on a pointer that may be null. Using `->` on a gone node acts on an inert
/// stand-in node that is attached to nothing and made afresh for each use (it dies at the end of
/// the frame), so a missing node in a damaged resource never crashes the game and nothing piles
/// up on it. A handle from `Node::find` keeps the path and the scene file of its look-up: a miss
/// is logged once, at the look-up, and a node gone later is logged once, naming them.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                       // NOLINT(google-explicit-constructor)
    Ref(const std::shared_ptr<T>& p) : p_(p) {}  // NOLINT(google-explicit-constructor)
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& p) : p_(std::static_pointer_cast<T>(p)) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o)  // NOLINT(google-explicit-constructor)
        : p_(std::static_pointer_cast<T>(o.lock())), origin_(o.origin_) {}
    /// From a raw pointer to a node owned by the scene graph (nullptr gives an empty Ref).
    explicit Ref(T* raw) {
        if (raw) p_ = std::static_pointer_cast<T>(raw->shared_from_this());
    }
    /// The result of a look-up: the node (or nullptr) and where it was looked for.
    Ref(T* raw, std::shared_ptr<detail::HandleOrigin> origin) : Ref(raw) {
        origin_ = std::move(origin);
    }

    /// The node, or nullptr if it is gone. The pointer stays valid for the rest of the frame
    /// even if the node is removed meanwhile, because destruction is deferred.
    [[nodiscard]] T* get() const { return p_.lock().get(); }
    [[nodiscard]] std::shared_ptr<T> lock() const { return p_.lock(); }
    explicit operator bool() const { return !p_.expired(); }

    T* operator->() const {
        if (T* p = get()) return p;
        return &standIn();
    }
    T& operator*() const { return *operator->(); }

    /// The look-up this handle came from (the path and the scene file), for log lines; empty
    /// for a handle made from a node.
    [[nodiscard]] std::string_view where() const {
        return origin_ ? std::string_view(origin_->where) : std::string_view();
    }

    void reset() {
        p_.reset();
        origin_.reset();
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    template <class U>
    friend class Ref;

    T& standIn() const {
        detail::reportGoneHandle(typeid(T), origin_.get());
        // A fresh node for every use, so that nothing done to one stand-in (a child added, a
        // flag set) is kept or seen by the next. It lives to the end of the frame, as long as
        // the caller may still hold the reference.
        auto inert = std::make_shared<T>();
        inert->markAsStandIn();  // look-ups below it stay quiet: the miss was told already
        T& use = *inert;
        deferRelease(std::move(inert));
        return use;
    }

    std::weak_ptr<T> p_;
    std::shared_ptr<detail::HandleOrigin> origin_;
};

}  // namespace engine
