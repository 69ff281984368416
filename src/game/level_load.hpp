#pragma once
// Starting a game at the level of the entered code, and loading one level of
// the level set into the game state.
#include <cstdint>

namespace zog {

struct Program;

// The index of the current mode's level whose code equals code_buffer
// (followed only by blanks); 0 when no code does.
uint16_t find_start_level(Program& p);
// Level level_index of the current mode: its record, map, crafts, water,
// platforms, passengers, objects and wind particles.
void load_level(Program& p);

}  // namespace zog
