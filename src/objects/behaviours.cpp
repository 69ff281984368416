/*
 * Finds the class descriptor of a slot, picks the routine for the state number stored in the
 * slot's table and calls it, while the go_to functions store a new number first and then take the
 * same path, so that calls nest when a routine moves on to another state.
 */
#include "objects/behaviours.hpp"

#include "program/program.hpp"

namespace zog {

namespace {

template <size_t N>
void run(Program& p, const std::array<State, N>& states, StateSlot s, size_t slot, int16_t found) {
    // State s lies at index s - 1: of an item's three states, 3 reads index 2 and 4 is refused.
    if (s < kFirstStateSlot || s > N) return;
    if (const StateRoutine routine = states[s - 1].run) routine(p, slot, found);
}

}  // namespace

void run_passenger_state(Program& p, size_t slot, int16_t found) {
    const PassengerTable& t = p.game.passengers;
    if (const PassengerClass* c = passenger_class(t.pass_class[slot]))
        run(p, c->states, t.pass_handler[slot], slot, found);
}

void run_object_state(Program& p, size_t slot, int16_t found) {
    const ObjectTable& t = p.game.objects;
    if (const ObjectClass* c = object_class(t.obj_class[slot]))
        run(p, c->states, t.obj_handler[slot], slot, found);
}

void run_item_state(Program& p, size_t slot, int16_t found) {
    const ItemTable& t = p.game.items;
    if (const ItemClass* c = item_class(t.item_class[slot]))
        run(p, c->states, t.item_handler[slot], slot, found);
}

void go_to_passenger_state(Program& p, size_t slot, StateSlot s, int16_t found) {
    // Stored before the run, because the new state's routine may enter a further state, which must
    // not be overwritten.
    enter(p.game.passengers, slot, s);
    run_passenger_state(p, slot, found);
}

void go_to_object_state(Program& p, size_t slot, StateSlot s, int16_t found) {
    enter(p.game.objects, slot, s);
    run_object_state(p, slot, found);
}

void go_to_item_state(Program& p, size_t slot, StateSlot s, int16_t found) {
    enter(p.game.items, slot, s);
    run_item_state(p, slot, found);
}

}  // namespace zog
