#pragma once
// At most N submissions a minute from one address, counted over the minute
// before each one.
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zog {

class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;
    // 0: no limit.
    explicit RateLimiter(int per_minute) : per_minute_(per_minute) {}
    // Counts a submission from `address` at `now`; false when it is one too many.
    bool allow(const std::string& address, Clock::time_point now);

  private:
    int per_minute_;
    std::mutex lock_;
    std::unordered_map<std::string, std::deque<Clock::time_point>> seen_;
    Clock::time_point last_sweep_{};
};

}  // namespace zog
