#pragma once
// The players' pedal-driven crafts: controls, thrust, gravity, wind and water,
// movement against the landscape picture, landing, crashing, the energy it
// all costs, and the pedal animation.
#include <cstdint>

#include "input/keyboard.hpp"
#include "state/craft_constants.hpp"

namespace zog {

struct Program;

// Polls the keyboard (the result is returned) and turns the joystick players'
// stick readings into their control flags.
KeyEvent read_controls(Program& p);
void update_craft(Program& p, int player);
void erase_craft(Program& p, int player);
void draw_craft(Program& p, int player);

// The craft's ten-pixel probe at sprite position (x, y) against the background
// page: true when one of them is solid ground.
bool probe_hits(Program& p, int16_t x, int16_t y);

}  // namespace zog
