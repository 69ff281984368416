#pragma once
// The stone: a member of the passenger table that lies on a platform, is
// picked up by an empty craft, dropped with the fire control, and falls until
// a platform catches it. A falling stone strikes creatures and trees, which
// decide what happens to themselves and bounce the stone back up.
#include <cstddef>
#include <cstdint>

namespace zog {

struct Program;

inline constexpr int16_t kNoStone = -1;
// The stone's sprite once it has struck something, until it rests again.
inline constexpr int16_t kStruckStoneSprite = 546;

// The passenger-table slot of the first falling stone that strikes the
// object in object-table slot `obj`, or kNoStone.
int16_t stone_hits_object(Program& p, size_t obj);
// The struck object sends the stone back up at its full speed, or at half.
void bounce(Program& p, size_t stone);
void half_bounce(Program& p, size_t stone);

void rest_start(Program& p, size_t slot, int16_t found);
void resting(Program& p, size_t slot, int16_t found);
void pick_up(Program& p, size_t slot, int16_t player);
void carried(Program& p, size_t slot, int16_t found);
void drop(Program& p, size_t slot, int16_t found);
void stone_falling(Program& p, size_t slot, int16_t found);

}  // namespace zog
