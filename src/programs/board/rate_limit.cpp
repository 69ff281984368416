#include "programs/board/rate_limit.hpp"

namespace zog {

namespace {
constexpr auto kWindow = std::chrono::minutes(1);
}

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
    if (per_minute_ <= 0) return true;
    std::lock_guard guard(lock_);
    // Addresses quiet for a minute are forgotten, so that many addresses
    // passing by do not fill the memory.
    if (now - last_sweep_ > kWindow) {
        last_sweep_ = now;
        for (auto i = seen_.begin(); i != seen_.end();)
            i = i->second.empty() || now - i->second.back() > kWindow ? seen_.erase(i) : ++i;
    }
    std::deque<Clock::time_point>& times = seen_[address];
    while (!times.empty() && now - times.front() >= kWindow) times.pop_front();
    if (times.size() >= size_t(per_minute_)) return false;
    times.push_back(now);
    return true;
}

}  // namespace zog
