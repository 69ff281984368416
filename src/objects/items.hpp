#pragma once
// Items: food, extra lives and bonus tokens that fly up, fall onto a platform,
// lie there for a while and are collected by touching them with a craft.
#include <cstddef>
#include <cstdint>

namespace zog {

struct Program;

// Creates an item of `class_id` in the highest free slot, thrown from fine
// (x, y) with horizontal speed vx and `up` on top of its class's launch.
// Nothing when every slot is in use or the id names no item class.
void spawn_item(Program& p, uint16_t class_id, int16_t x, int16_t y, int16_t vx, int16_t up);

// The first player whose craft touches the item in `slot`, or kNoPlayer.
int16_t craft_hits_item(Program& p, size_t slot);

void item_flying(Program& p, size_t slot, int16_t found);
void item_landed(Program& p, size_t slot, int16_t found);
void item_lying(Program& p, size_t slot, int16_t found);

}  // namespace zog
