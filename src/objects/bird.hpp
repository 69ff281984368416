#pragma once
// The bird: waits off screen, cries a warning and flies straight across the
// play field level with its target's craft; touching that craft ends the
// attempt. A stone kills it, and it falls and comes back after its wait.
#include <cstddef>
#include <cstdint>

namespace zog {

struct Program;

void bird_start(Program& p, size_t slot, int16_t found);
void bird_waiting(Program& p, size_t slot, int16_t found);
void bird_warning(Program& p, size_t slot, int16_t found);
void bird_warned(Program& p, size_t slot, int16_t found);
void bird_attack(Program& p, size_t slot, int16_t found);
void bird_flying(Program& p, size_t slot, int16_t found);
void bird_hit(Program& p, size_t slot, int16_t found);
void bird_falling(Program& p, size_t slot, int16_t found);

}  // namespace zog
