#pragma once
// Keeps the PC clock in step with the wall clock for the hosts that show it. The PC
// may run ahead (the host then sleeps until the wall clock catches up); when
// it falls too far behind (a slow machine, a stopped debugger) the two clocks
// are tied again, so that the program does not race to make up lost time. A PC clock
// put back (a snapshot loaded, play rewound) ties them again as well.
#include <chrono>

#include "pc/clock.hpp"

namespace zog {

class Pacer {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kMaxLag{100};

    // PC time `pc` happens at wall time `wall`.
    void anchor(PitTime pc, Clock::time_point wall) {
        pc_origin_ = pc;
        wall_origin_ = wall;
    }

    // The wall time at which PC time `pc` is due, seen at wall time `wall`.
    // More than kMaxLag late, or before the anchor: re-anchors and answers `wall`.
    Clock::time_point due(PitTime pc, Clock::time_point wall) {
        if (pc < pc_origin_) {
            anchor(pc, wall);
            return wall;
        }
        const PitTime elapsed = pc - pc_origin_;
        // Whole seconds apart so that hours of play cannot overflow.
        const std::chrono::nanoseconds since_origin{
            int64_t(elapsed / kPitHz) * 1'000'000'000 +
            int64_t(elapsed % kPitHz * 1'000'000'000 / kPitHz)};
        const Clock::time_point at = wall_origin_ + since_origin;
        if (wall - at > kMaxLag) {
            anchor(pc, wall);
            return wall;
        }
        return at;
    }

  private:
    PitTime pc_origin_ = 0;
    Clock::time_point wall_origin_{};
};

}  // namespace zog
