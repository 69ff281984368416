#include "host/pacer.hpp"

#include <gtest/gtest.h>

namespace zog {
namespace {

using namespace std::chrono_literals;
using Clock = Pacer::Clock;

// An arbitrary wall-clock origin: the pacer only ever sees differences.
const Clock::time_point kStart = Clock::time_point{} + 1000s;

TEST(Pacer, SeventyFramesTakeOneSecond) {
    Pacer pacer;
    pacer.anchor(0, kStart);
    EXPECT_EQ(pacer.due(frame_start(70), kStart), kStart + 1s);
    EXPECT_EQ(pacer.due(frame_start(700), kStart), kStart + 10s);
    // A frame is 1/70 s to the nanosecond's rounding.
    EXPECT_NEAR((pacer.due(frame_start(1), kStart) - kStart).count(), 14'285'714, 1'000);
}

TEST(Pacer, ExactOverHoursOfPlay) {
    Pacer pacer;
    pacer.anchor(5, kStart);
    constexpr uint64_t kTenHours = 10ull * 3600 * kPitHz;
    EXPECT_EQ(pacer.due(5 + kTenHours, kStart), kStart + 10h);
}

TEST(Pacer, LateUpToTheLimitKeepsTheAnchor) {
    Pacer pacer;
    pacer.anchor(0, kStart);
    // 100 ms late: still due when it was, so the next frames come quicker.
    EXPECT_EQ(pacer.due(kPitHz, kStart + 1s + 100ms), kStart + 1s);
    EXPECT_EQ(pacer.due(2 * kPitHz, kStart + 1s + 100ms), kStart + 2s);
}

TEST(Pacer, FarBehindTiesTheClocksAgain) {
    Pacer pacer;
    pacer.anchor(0, kStart);
    const Clock::time_point stalled = kStart + 1s + 101ms;
    EXPECT_EQ(pacer.due(kPitHz, stalled), stalled);
    // From there on PC time counts from the stall, not from the start.
    EXPECT_EQ(pacer.due(2 * kPitHz, stalled), stalled + 1s);
}

// A snapshot put back moves the PC clock back: paced from there at once, not held until
// the wall clock reaches the earlier time's place again (or never, as unsigned counts wrap).
TEST(Pacer, APcClockPutBackTiesTheClocksAgain) {
    Pacer pacer;
    pacer.anchor(0, kStart);
    EXPECT_EQ(pacer.due(10 * kPitHz, kStart + 10s), kStart + 10s);
    const Clock::time_point loaded = kStart + 10s + 5ms;
    EXPECT_EQ(pacer.due(3 * kPitHz, loaded), loaded);
    EXPECT_EQ(pacer.due(4 * kPitHz, loaded), loaded + 1s);
    // And again while it keeps going back, a step a frame as in a rewind.
    EXPECT_EQ(pacer.due(2 * kPitHz, loaded + 14ms), loaded + 14ms);
}

}  // namespace
}  // namespace zog
