#pragma once
// The dinosaur: stands still and breathes, drawing the crafts in its window
// towards itself and then blowing them away.
#include <cstddef>
#include <cstdint>

namespace zog {

struct Program;

void breathe_start(Program& p, size_t slot, int16_t found);
void breathing(Program& p, size_t slot, int16_t found);
void dino_stunned_start(Program& p, size_t slot, int16_t found);
void dino_stunned(Program& p, size_t slot, int16_t found);

}  // namespace zog
