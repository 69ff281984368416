/*
 * Hands each demo to a fixed set of worker threads and gives the caller a future for its verdict.
 * verify() wraps the replay in a packaged task and queues it; work() takes tasks from the front.
 * The destructor lets the queue run empty before it joins the threads.
 */
#include "programs/board/replay_pool.hpp"

namespace zog {

ReplayPool::ReplayPool(int workers, size_t queue_limit, VerifyLimits limits)
    : limits_(limits), queue_limit_(queue_limit) {
    for (int i = 0; i < std::max(1, workers); ++i) threads_.emplace_back([this] { work(); });
}

ReplayPool::~ReplayPool() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
}

std::optional<std::future<Verdict>> ReplayPool::verify(std::string demo) {
    std::packaged_task<Verdict()> task(
        [this, demo = std::move(demo)] { return verify_demo(demo, limits_); });
    std::future<Verdict> verdict = task.get_future();
    {
        std::lock_guard guard(lock_);
        // Only waiting demos count: a task that a worker has taken has left the queue.
        if (queue_.size() >= queue_limit_) return {};
        queue_.push_back(std::move(task));
    }
    ready_.notify_one();
    return verdict;
}

void ReplayPool::work() {
    for (;;) {
        std::packaged_task<Verdict()> task;
        {
            std::unique_lock guard(lock_);
            ready_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
            // What is queued is still replayed: its clients wait for it.
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // Outside the lock, so that replays run side by side; an exception from one lands in its
        // future, not in this thread.
        task();
    }
}

}  // namespace zog
