#pragma once
// The state slots by number, per family of classes. The land and water
// classes of a passenger share the numbering, so that one switched to its twin
// goes on in the twin's slot of the same number.
#include "state/object_tables.hpp"

namespace zog {

namespace land {
inline constexpr StateSlot route_next = 1, delay = 2, appear = 3, appearing = 4, wait_start = 5,
                           waiting = 6, call_start = 7, calling = 8, puzzled_start = 9,
                           puzzled = 10, board_start = 11, walk_to_craft = 12, board = 13,
                           riding = 14, alight = 15, walk_off = 16, vanish_start = 17,
                           vanishing = 18, finished = 19;
}  // namespace land

namespace water {
inline constexpr StateSlot fall_start = 1, falling = 2, drown_start = 3, drowning = 4,
                           float_start = 5, floating = 6, call_start = 7, calling_in_water = 8,
                           puzzled_start = 9, puzzled_in_water = 10, board_start = 11,
                           swim_to_craft = 12, board_from_water = 13, finished = 19;
}  // namespace water

namespace stone {
// A stone off the play field sits in a slot that does nothing.
inline constexpr StateSlot lost = 1, rest_start = 5, resting = 6, pick_up = 13, carried = 14,
                           drop = 15, stone_falling = 16;
}  // namespace stone

namespace bird {
inline constexpr StateSlot bird_start = 1, bird_waiting = 2, bird_warning = 3, bird_warned = 4,
                           bird_attack = 5, bird_flying = 6, bird_hit = 11, bird_falling = 12;
}  // namespace bird

namespace triceratops {
inline constexpr StateSlot walk_start = 1, walking = 2, notice_start = 3, watching = 4,
                           charge_start = 5, charging = 6, calm_start = 7, calming = 8,
                           butt_start = 9, after_butt = 10, stunned_start = 11, stunned = 12;
}  // namespace triceratops

namespace dinosaur {
inline constexpr StateSlot breathe_start = 5, breathing = 6, dino_stunned_start = 11,
                           dino_stunned = 12;
}  // namespace dinosaur

namespace tree {
inline constexpr StateSlot tree_start = 1, swaying = 2, shaken = 11, recovering = 12, bare = 13;
}  // namespace tree

namespace item {
inline constexpr StateSlot item_flying = 1, item_landed = 2, item_lying = 3;
}  // namespace item

}  // namespace zog
