#pragma once
// Scheduler: the frame step of every node that has per-frame updates, timers or actions.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Node;

/// One frame pass runs, over the nodes in the order they first asked to be stepped:
/// first every per-frame update, then every timer, then every action. Only nodes in the
/// running scene take part; others keep their remaining times until they are added again.
/// Whatever is started during a pass (an action, a timer or a per-frame update started by a
/// callback) is first stepped by the next pass, whichever node it is on and wherever that node
/// comes in the pass; what is started between passes, including by a posted task, is stepped by
/// the next pass too.
class Scheduler {
public:
    /// The process-wide scheduler that nodes register with.
    static Scheduler& instance();

    /// Runs one frame pass of `dt` seconds.
    void update(double dt);
    /// Registers a node that has something to step (nodes call this themselves).
    void track(const std::shared_ptr<Node>& node);
    /// Runs `task` on the engine's thread at the start of the next frame pass. Safe to call
    /// from any thread: the host's calls arrive this way before they touch the scene graph.
    void post(std::function<void()> task);
    /// Forgets every posted task and every node that is gone (tests start from a clean
    /// scheduler); a node still alive is kept so that it steps again once it runs.
    void reset();
    /// Total time stepped since start, in seconds.
    [[nodiscard]] double getTime() const { return time_; }
    [[nodiscard]] std::size_t trackedCount() const { return tracked_.size(); }
    /// The number of the first pass that steps something started now: the next pass, also
    /// while a pass runs.
    [[nodiscard]] std::uint64_t nextPass() const { return pass_ + 1; }
    /// The number of the pass running now, or of the last one between passes.
    [[nodiscard]] std::uint64_t currentPass() const { return pass_; }

private:
    std::vector<std::weak_ptr<Node>> tracked_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    double time_ = 0;
    std::uint64_t pass_ = 0;  // passes begun so far
};

}  // namespace engine
