#pragma once
// Ref<T>: a non-owning handle to a node that detects when the node is gone.

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/base/release_pool.h"

namespace engine {

namespace detail {
/// Logs one line about a handle that was used after its node was destroyed or never found.
void reportGoneHandle(std::string_view typeName);
}  // namespace detail

/// A scene member, an action, a touch capture or a callback refers to a node through a Ref.
/// The parent owns the node; the Ref only observes it. `get()` yields nullptr once the node is
/// destroyed. Using `->` on a gone node logs one line and acts on an inert stand-in node that is
/// attached to nothing and made afresh for each use (it dies at the end of the frame), so a
/// missing node in a damaged resource never crashes the game and nothing piles up on it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                       // NOLINT(google-explicit-constructor)
    Ref(const std::shared_ptr<T>& p) : p_(p) {}  // NOLINT(google-explicit-constructor)
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& p) : p_(std::static_pointer_cast<T>(p)) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(std::static_pointer_cast<T>(o.lock())) {}  // NOLINT
    /// From a raw pointer to a node owned by the scene graph (nullptr gives an empty Ref).
    explicit Ref(T* raw) {
        if (raw) p_ = std::static_pointer_cast<T>(raw->shared_from_this());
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

    void reset() { p_.reset(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    static T& standIn() {
        detail::reportGoneHandle(typeid(T).name());
        // A fresh node for every use, so that nothing done to one stand-in (a child added, a
        // flag set) is kept or seen by the next. It lives to the end of the frame, as long as
        // the caller may still hold the reference.
        auto inert = std::make_shared<T>();
        T& use = *inert;
        deferRelease(std::move(inert));
        return use;
    }

    std::weak_ptr<T> p_;
};

}  // namespace engine
