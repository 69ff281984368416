#pragma once
// The wind particles of windy levels: single pixels that fall and drift with
// the wind through the dry air, re-seeded at the top or the upwind edge when
// they reach the water. They have no effect on the game.
#include <cstdint>

namespace zog {

struct Program;

inline constexpr uint8_t kParticleColour = 0x5B;
inline constexpr uint16_t kWarmUpMoves = 577;

void seed_particle(Program& p, int i);
// Clears the particles and, on a windy level, seeds and spreads them.
void seed_wind(Program& p);
// Particles 0 .. water_y + 1.
void move_particles(Program& p);
void erase_particles(Program& p);
// Particles 0 .. water_y.
void draw_particles(Program& p);

}  // namespace zog
