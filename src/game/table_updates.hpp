#pragma once
// The frame's sweeps over the tables: every live slot runs its current state.
namespace zog {

struct Program;

// Each slot up to the end mark runs its current state.
void update_passengers(Program& p);
void update_objects(Program& p);
// Slots 11 down to 0 whose item_sprite is not -1.
void update_items(Program& p);

}  // namespace zog
