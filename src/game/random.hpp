#pragma once
// The game's random generator: four 16-bit words added into one another with
// their carries. Only the wind particles draw from it.
#include <cstdint>

namespace zog {

struct Program;

// Sets the high byte of the first word; start-up passes the clock's seconds.
void seed_random(Program& p, uint8_t s);
// A value in 0..n-1 (0 when n is 0). The range itself is mixed into the state.
uint16_t random_below(Program& p, uint16_t n);

}  // namespace zog
