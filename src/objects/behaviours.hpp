#pragma once
// Running a slot's current state through its class's descriptor, and the two
// ways of changing state: go to runs the new state at once, in the same frame
// and slot; enter stores it, so that it first runs in the next frame.
#include <cstddef>
#include <cstdint>

#include "objects/classes.hpp"

namespace zog {

// A slot whose class id names no class of its table, or whose state is not
// one of its class's slots, does nothing.
void run_passenger_state(Program& p, size_t slot, int16_t found = kNoneFound);
void run_object_state(Program& p, size_t slot, int16_t found = kNoneFound);
void run_item_state(Program& p, size_t slot, int16_t found = kNoneFound);

void go_to_passenger_state(Program& p, size_t slot, StateSlot s, int16_t found = kNoneFound);
void go_to_object_state(Program& p, size_t slot, StateSlot s, int16_t found = kNoneFound);
void go_to_item_state(Program& p, size_t slot, StateSlot s, int16_t found = kNoneFound);

inline void enter(PassengerTable& t, size_t slot, StateSlot s) {
    t.pass_handler[slot] = s;
}
inline void enter(ObjectTable& t, size_t slot, StateSlot s) {
    t.obj_handler[slot] = s;
}
inline void enter(ItemTable& t, size_t slot, StateSlot s) {
    t.item_handler[slot] = s;
}

}  // namespace zog
