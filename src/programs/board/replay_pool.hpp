#pragma once
// The threads that replay submitted demos: as many as asked, each replay on
// one of them, with a queue of bounded length in front.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "programs/board/verify.hpp"

namespace zog {

class ReplayPool {
  public:
    ReplayPool(int workers, size_t queue_limit, VerifyLimits limits);
    ~ReplayPool();
    ReplayPool(const ReplayPool&) = delete;
    ReplayPool& operator=(const ReplayPool&) = delete;

    // The verdict to come, or nothing when the queue is full.
    std::optional<std::future<Verdict>> verify(std::string demo);

  private:
    void work();

    VerifyLimits limits_;
    size_t queue_limit_;
    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::packaged_task<Verdict()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace zog
