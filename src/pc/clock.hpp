#pragma once
// PC time. Everything on the emulated PC is counted in PIT input clocks.
#include <cstdint>

namespace zog {

using PitTime = uint64_t;  // PIT counts since power-on

inline constexpr uint32_t kPitHz = 1193182;
inline constexpr uint32_t kFramesPerSecond = 70;

// Start of display frame n (its vertical retrace). Exact over any run length:
// frame n begins at floor(n * kPitHz / 70).
constexpr PitTime frame_start(uint64_t n) {
    return n * kPitHz / kFramesPerSecond;
}

// Number of the frame whose retrace starts at or before t.
constexpr uint64_t frame_at(PitTime t) {
    uint64_t n = t * kFramesPerSecond / kPitHz;
    while (frame_start(n + 1) <= t) ++n;
    while (frame_start(n) > t) --n;
    return n;
}

// The vertical sync pulse lasts two of the 449 scan lines of the 70 Hz timing.
inline constexpr uint32_t kRetraceCounts = 76;

// What an I/O read costs the program: about one ISA bus cycle.
inline constexpr uint32_t kPortReadCounts = 1;

// How much PC time a keyboard poll without a retrace wait lets pass (1 ms).
inline constexpr uint32_t kIdlePollCounts = kPitHz / 1000;

}  // namespace zog
