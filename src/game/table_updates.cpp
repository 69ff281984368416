/*
 * Runs the current state of the live slots, reading the tables afresh at each step, so a change
 * made by one slot's state counts for the slots after it in the sweep.
 */
#include "game/table_updates.hpp"

#include "objects/behaviours.hpp"
#include "program/program.hpp"

namespace zog {

void update_passengers(Program& p) {
    const PassengerTable& t = p.game.passengers;
    for (size_t i = 0; i < kPassengerSlots && t.pass_class[i] != kTableEnd; ++i)
        run_passenger_state(p, i);
}

void update_objects(Program& p) {
    const ObjectTable& t = p.game.objects;
    for (size_t i = 0; i < kObjectSlots && t.obj_class[i] != kTableEnd; ++i) run_object_state(p, i);
}

void update_items(Program& p) {
    const ItemTable& t = p.game.items;
    // The test comes before the decrement, so the unsigned index reaches 0 without wrapping.
    for (size_t i = kItemSlots; i-- > 0;)
        if (t.item_sprite[i] != kNoSprite) run_item_state(p, i);
}

}  // namespace zog
