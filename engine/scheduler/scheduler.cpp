#include "engine/scheduler/scheduler.h"

#include <algorithm>

#include "engine/node/node.h"

namespace engine {

Scheduler& Scheduler::instance() {
    static Scheduler s;
    return s;
}

void Scheduler::track(const std::shared_ptr<Node>& node) { tracked_.push_back(node); }

void Scheduler::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(task));
}

void Scheduler::reset() {
    // A node that outlives the reset stays known: it is not stepped until it runs again, and
    // forgetting it would leave its pending actions and timers stuck for good.
    std::erase_if(tracked_, [](const std::weak_ptr<Node>& w) { return w.expired(); });
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.clear();
}

void Scheduler::update(double dt) {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        tasks.swap(posted_);
    }
    // Posted tasks come from outside the pass, like input: what they start steps in this pass.
    for (auto& task : tasks) task();
    ++pass_;
    time_ += dt;
    // A snapshot keeps the pass safe when callbacks add or remove nodes; holding the nodes
    // keeps a node alive while its own callback removes it.
    std::vector<std::shared_ptr<Node>> nodes;
    nodes.reserve(tracked_.size());
    for (const auto& w : tracked_)
        if (auto n = w.lock()) nodes.push_back(std::move(n));

    for (const auto& n : nodes)
        if (n->running_ && n->updateScheduled_ && n->updateFromPass_ <= pass_)
            n->update(static_cast<float>(dt));
    for (const auto& n : nodes)
        if (n->running_ && !n->timers_.empty()) n->stepTimers(dt);
    for (const auto& n : nodes)
        if (n->running_ && !n->actions_.empty()) n->stepActions(dt);

    std::erase_if(tracked_, [](const std::weak_ptr<Node>& w) {
        auto n = w.lock();
        if (!n) return true;
        if (n->updateScheduled_ || !n->timers_.empty() || !n->actions_.empty()) return false;
        n->tracked_ = false;
        return true;
    });
}

}  // namespace engine
