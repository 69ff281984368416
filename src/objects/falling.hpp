#pragma once
// One frame of free fall for the things that drop onto platforms: the stone
// and the items.
#include <cstddef>
#include <cstdint>

#include "state/object_tables.hpp"

namespace zog {

// How a falling bottom row meets a platform's row. The stone lands when the
// row was already at or above it; an item only from strictly above, and it
// also lands one pixel past the platform's right end.
struct LandingRule {
    bool from_on_row;
    int16_t right_slack;
};

enum class Fall { gone, falling, landed };

// Moves (x, y), fine units, by (vx, vy) with `gravity` added to vy first;
// (half_width, height) is the foot point from the top-left. Leaving the field
// sideways or through the bottom is `gone` (the coordinate that left is not
// stored); rising never lands; a landing puts the foot on the platform's row.
Fall fall_step(const PlatformTable& plat, int16_t& x, int16_t& y, int16_t vx, int16_t& vy,
               int16_t gravity, int16_t half_width, int16_t height, LandingRule rule);

}  // namespace zog
