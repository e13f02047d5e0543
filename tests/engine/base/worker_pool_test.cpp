/*
 * Checks that a WorkerPool runs all submitted jobs with no, one or three threads, and that
 * waitIdle() finishes queued jobs even while the pool is paused.
 */
#include "engine/base/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>

namespace engine {
namespace {

TEST(WorkerPool, RunsEveryJobWithOrWithoutThreads) {
    for (std::size_t threads : {0u, 1u, 3u}) {
        SCOPED_TRACE(threads);
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threadCount(), threads);
        // Atomic because several workers may count at the same time.
        std::atomic<int> ran{0};
        for (int i = 0; i < 50; ++i) pool.submit([&ran] { ++ran; });
        if (threads == 0) {
            EXPECT_EQ(pool.busyCount(), 50u) << "nothing runs until asked";
            EXPECT_GE(pool.runQueuedHere(0), 1u) << "at least one job, whatever the budget";
        }
        pool.waitIdle();
        EXPECT_EQ(ran.load(), 50);
        EXPECT_EQ(pool.busyCount(), 0u);
    }
}

TEST(WorkerPool, APausedPoolStartsNothingButCanBeDrainedByTheCaller) {
    WorkerPool pool(2);
    pool.setPaused(true);
    std::atomic<int> ran{0};
    pool.submit([&ran] { ++ran; });
    // A job that is only queued counts as busy too; the pause keeps this number from racing with
    // the workers.
    EXPECT_EQ(pool.busyCount(), 1u);
    pool.waitIdle();
    EXPECT_EQ(ran.load(), 1);
}

}  // namespace
}  // namespace engine
