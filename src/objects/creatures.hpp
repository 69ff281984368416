#pragma once
// What the creatures share: the test of the crafts against an object, and a
// stone's strike that sends the stone straight back up.
#include <cstddef>
#include <cstdint>

namespace zog {

struct Program;

// The first player whose craft touches the object in `slot`, or kNoPlayer.
int16_t craft_hits_object(Program& p, size_t slot);

// Whether a falling stone strikes the object in `slot`; if one does, it
// bounces back at its full speed, showing that it has struck.
bool struck_by_stone(Program& p, size_t slot);

}  // namespace zog
