#pragma once
// Passengers: the states of the classes on land, which walk a route of trips
// between platforms, and of their twins in the water, which float, call for
// rescue and drown; the test of the crafts against a passenger-table slot.
#include <cstddef>
#include <cstdint>

#include "objects/classes.hpp"
#include "program/program.hpp"

namespace zog {

// A passenger boards and alights with its reference point this far right of
// the craft's left edge.
inline constexpr int16_t kCraftDoor = 16;

// The first player whose craft touches the slot's box, or kNoPlayer; the
// caller reads that craft's craft_platform.
int16_t craft_hits_passenger(Program& p, size_t slot);

// ---- land classes ----
void route_next(Program& p, size_t slot, int16_t found);
void delay(Program& p, size_t slot, int16_t found);
void appear(Program& p, size_t slot, int16_t found);
void appearing(Program& p, size_t slot, int16_t found);
void wait_start(Program& p, size_t slot, int16_t found);
void waiting(Program& p, size_t slot, int16_t found);
void calling(Program& p, size_t slot, int16_t found);
void puzzled(Program& p, size_t slot, int16_t found);
void walk_to_craft(Program& p, size_t slot, int16_t found);
void board(Program& p, size_t slot, int16_t player);
void riding(Program& p, size_t slot, int16_t found);
void alight(Program& p, size_t slot, int16_t found);
void walk_off(Program& p, size_t slot, int16_t found);
void vanish_start(Program& p, size_t slot, int16_t found);
void vanishing(Program& p, size_t slot, int16_t found);

// ---- shared by the land and the water classes ----
void call_start(Program& p, size_t slot, int16_t found);
void puzzled_start(Program& p, size_t slot, int16_t found);
void board_start(Program& p, size_t slot, int16_t found);

// ---- water classes ----
void fall_start(Program& p, size_t slot, int16_t found);
void falling(Program& p, size_t slot, int16_t found);
void drown_start(Program& p, size_t slot, int16_t found);
void drowning(Program& p, size_t slot, int16_t found);
void float_start(Program& p, size_t slot, int16_t found);
// Floating and calling any empty craft that rests on the water.
void floating(Program& p, size_t slot, int16_t found);
// Floating without ever calling.
void floating_alone(Program& p, size_t slot, int16_t found);
void calling_in_water(Program& p, size_t slot, int16_t found);
void puzzled_in_water(Program& p, size_t slot, int16_t found);
void swim_to_craft(Program& p, size_t slot, int16_t found);
void board_from_water(Program& p, size_t slot, int16_t player);

// ---- used by both files ----
inline const PassengerClass& class_of(const Program& p, size_t slot) {
    return *passenger_class(p.game.passengers.pass_class[slot]);
}
// Shows the walk that faces from the reference x `f` towards `target` and, when
// `move`, goes one pixel that way.
void walk_towards(PassengerTable& t, size_t slot, const PassengerClass& c, int16_t f,
                  int16_t target, bool move);
// The rest of boarding, with the land class: the passenger rides craft `player`.
void begin_ride(Program& p, size_t slot, int16_t player);

}  // namespace zog
