#pragma once
// The tree: sways on its platform and lets go of the next item of its list
// each time a falling stone strikes it, until the list is used up.
#include <cstddef>
#include <cstdint>

namespace zog {

struct Program;

void tree_start(Program& p, size_t slot, int16_t found);
void swaying(Program& p, size_t slot, int16_t found);
void shaken(Program& p, size_t slot, int16_t stone);
void recovering(Program& p, size_t slot, int16_t found);

}  // namespace zog
