#pragma once
// WorkerPool: a few threads that run self-contained jobs (decoding a picture) away from the
// game's thread. The jobs touch nothing of the game; their results go back to the game thread
// through whatever the job's owner collects at a safe point of the frame.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    /// Starts `threads` workers; 0 starts none, and jobs then wait for `runQueuedHere`
    /// (a browser page without threads). Threads that cannot be started are logged and the pool
    /// goes on with those it has.
    explicit WorkerPool(std::size_t threads);
    /// Lets the running jobs finish, drops the queued ones and joins every worker.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// The number of workers a pool of this machine gets: one core is left to the game thread,
    /// and a handful is enough to decode a scene's pictures within a fade.
    static std::size_t defaultThreadCount();

    /// Queues a job; it runs on a worker, or in `runQueuedHere` when there are none.
    void submit(std::function<void()> job);
    /// Runs queued jobs on the calling thread until the queue is empty or `budgetMicros` have
    /// passed (at least one job runs); how a pool without workers makes progress. Returns the
    /// number of jobs run.
    std::size_t runQueuedHere(long long budgetMicros);
    /// Jobs queued or running.
    [[nodiscard]] std::size_t busyCount() const;
    /// Waits until no job is queued or running, helping with queued jobs meanwhile.
    void waitIdle();
    [[nodiscard]] std::size_t threadCount() const { return workers_.size(); }
    /// While paused, no job is started (tests use it to hold a decoding back); `waitIdle` and
    /// `runQueuedHere` still run queued jobs on the calling thread.
    void setPaused(bool paused);

private:
    void work();
    bool runOne(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::size_t running_ = 0;
    bool stopping_ = false;
    bool paused_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
