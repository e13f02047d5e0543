#pragma once
// LiveCount: how many objects of one kind are alive now, for frame statistics and leak hunts.

#include <atomic>
#include <cstddef>

namespace engine {

/// A member that counts the objects holding it: the count of `Kind` is one higher for as long
/// as each of them lives. A copy counts as one more object. Safe on any thread.
template <class Kind>
class LiveCount {
public:
    LiveCount() noexcept { counter().fetch_add(1, std::memory_order_relaxed); }
    LiveCount(const LiveCount&) noexcept : LiveCount() {}
    LiveCount& operator=(const LiveCount&) noexcept { return *this; }
    ~LiveCount() { counter().fetch_sub(1, std::memory_order_relaxed); }

    /// Objects of `Kind` alive now.
    [[nodiscard]] static std::size_t now() { return counter().load(std::memory_order_relaxed); }

private:
    static std::atomic<std::size_t>& counter() {
        static std::atomic<std::size_t> live{0};
        return live;
    }
};

}  // namespace engine
