/*
 * Runs jobs in the order they were submitted, on worker threads or on a thread that calls in to
 * help. Both paths go through `runOne`, which expects the lock held, gives it up while the job
 * executes and returns holding it again. One mutex guards the queue, the running count and the
 * flags; `wake_` rouses workers, `idle_` those waiting for the last job.
 */
#include "engine/base/worker_pool.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>

#include "engine/base/log.h"

namespace engine {

WorkerPool::WorkerPool(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error& e) {
            log(LogPriority::Warn, "workers",
                "started " + std::to_string(workers_.size()) + " of " + std::to_string(threads) +
                    " worker threads: " + e.what());
            break;
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

std::size_t WorkerPool::defaultThreadCount() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;  // a page built without threads runs the jobs between frames instead
#endif
    const unsigned cores = std::thread::hardware_concurrency();
    // 8 cores give 4 workers, 2 give 1, and a count of 0 (unknown) also gives 1.
    return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 4);
}

void WorkerPool::submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool WorkerPool::runOne(std::unique_lock<std::mutex>& lock) {
    if (queue_.empty()) return false;
    std::function<void()> job = std::move(queue_.front());
    queue_.pop_front();
    // Counted before unlocking, so a job already off the queue still keeps the pool from looking
    // idle.
    ++running_;
    lock.unlock();
    job();
    job = nullptr;  // whatever the job captured dies outside the lock too
    lock.lock();
    --running_;
    if (queue_.empty() && running_ == 0) idle_.notify_all();
    return true;
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // `stopping_` is tested apart from `paused_`, so a paused pool can still be shut down.
        wake_.wait(lock, [this] { return stopping_ || (!paused_ && !queue_.empty()); });
        if (stopping_) return;
        runOne(lock);
    }
}

std::size_t WorkerPool::runQueuedHere(long long budgetMicros) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::microseconds(budgetMicros);
    std::size_t ran = 0;
    std::unique_lock lock(mutex_);
    while (runOne(lock)) {
        ++ran;
        // Checked only between jobs: a long job overruns the budget.
        if (Clock::now() >= until) break;
    }
    return ran;
}

void WorkerPool::setPaused(bool paused) {
    {
        std::lock_guard lock(mutex_);
        paused_ = paused;
    }
    wake_.notify_all();
}

std::size_t WorkerPool::busyCount() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_;
}

void WorkerPool::waitIdle() {
    std::unique_lock lock(mutex_);
    while (runOne(lock)) {
    }
    // The queue is drained, but workers may still be mid-job. Calling this from inside a job would
    // wait forever, since that job itself keeps `running_` above 0.
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

}  // namespace engine
