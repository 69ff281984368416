#pragma once
// The class descriptors: read-only records, one per class of passengers (and
// the stone), objects and items, named by the 16-bit class id that the tables
// and the level data hold. A slot's current state is the number of one of its
// class's state slots; a passenger that turns into its twin keeps the number.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "formats/level_set.hpp"
#include "state/object_tables.hpp"

namespace zog {

struct Program;

// What a state that goes to another found for it to act on: the player whose
// craft boards or picks up, the stone that struck. The table scans pass none.
inline constexpr int16_t kNoneFound = -1;

// A state routine, run with the slot of its table.
using StateRoutine = void (*)(Program& p, size_t slot, int16_t found);

// A state slot's behaviour and the name state dumps show. A slot without a
// routine does nothing: both the slots a class never enters and its idle ones.
struct State {
    std::string_view name;
    StateRoutine run = nullptr;
};
inline constexpr State kNothing{};

// A state slot number and the name of the row it must reach in its class's table;
// an empty name stands for a row that does nothing.
struct SlotRow {
    StateSlot slot;
    std::string_view name;
};

// For the compile-time check that the slot numbers match their classes' tables.
template <size_t N>
constexpr bool slots_match(const std::array<State, N>& states,
                           std::initializer_list<SlotRow> rows) {
    for (const SlotRow& r : rows) {
        if (r.slot < kFirstStateSlot || r.slot > N) return false;
        const State& row = states[r.slot - kFirstStateSlot];
        if (row.name != r.name || (r.name.empty() && row.run != nullptr)) return false;
    }
    return true;
}

// An animation sequence: sprite numbers ended by -1. Empty: the end mark only.
using Sequence = std::span<const int16_t>;
inline constexpr int16_t kSequenceEnd = -1;
// Entry i of a sequence; the end mark at and past its end.
constexpr int16_t sequence_entry(Sequence s, int16_t i) {
    return i >= 0 && size_t(i) < s.size() ? s[size_t(i)] : kSequenceEnd;
}

inline constexpr size_t kPassengerStateSlots = 19;
inline constexpr size_t kObjectStateSlots = 13;
inline constexpr size_t kItemStateSlots = 3;

struct PassengerClass {
    int16_t half_width;  // sprite's left edge to the reference point (the feet's middle)
    int16_t height;      // sprite's top edge to the reference point
    int16_t hit_half_width;
    int16_t hit_half_height;
    std::array<State, kPassengerStateSlots> states;
    Sequence anim_idle, anim_call, anim_walk_left, anim_walk_right, anim_appear, anim_vanish;
    std::array<int16_t, 2> reserved;
    int16_t anim_delay;  // frames per animation step
    int16_t fare_start;
    int16_t fare_min;
    int16_t float_time;  // frames afloat before drowning
    int16_t cargo_kind;  // cargo_icon while a craft carries it
    ObjectClassId twin;  // the class on land or in the water
};

struct ObjectClass {
    int16_t half_width;
    int16_t height;
    int16_t hit_half_width;
    int16_t hit_half_height;
    std::array<State, kObjectStateSlots> states;
    // Six pairs: in each the member for facing left, then for facing right.
    std::array<Sequence, 12> animations;
    int16_t points;  // score when a stone strikes
};

// The animation of pair 1..6 for a facing of 0 (left) or 2 (right).
constexpr size_t pair_member(int pair, int16_t facing) {
    return size_t(2 * (pair - 1) + (facing != 0 ? 1 : 0));
}

using SpawnRoutine = void (*)(Program& p, uint16_t class_id, int16_t x, int16_t y, int16_t vx,
                              int16_t up);

struct ItemClass {
    int16_t half_width;
    int16_t height;
    SpawnRoutine spawn;
    std::array<State, kItemStateSlots> states;  // item_flying, item_landed, item_lying
    int16_t launch;                             // upward speed at creation, fine units per frame
    int16_t value;
    int16_t sprite;
    int16_t kind;
};

// The classes that passengers change into in the water; level data never names
// them, so the level set's ids do not list them.
namespace water_class {
inline constexpr ObjectClassId man_in_water{0x776A};
inline constexpr ObjectClassId granny_in_water{0x77FE};
inline constexpr ObjectClassId lady_in_water{0x7892};
}  // namespace water_class

// A class id, the name state dumps give it, and its descriptor.
template <class Class>
struct ClassEntry {
    uint16_t id;
    std::string_view name;
    const Class* descriptor;
};

template <class Class>
constexpr const Class* find_class(std::span<const ClassEntry<Class>> entries, uint16_t id) {
    for (const ClassEntry<Class>& e : entries)
        if (e.id == id) return e.descriptor;
    return nullptr;
}

// What a class id names: its descriptor, or none for an id that names nothing.
const PassengerClass* passenger_class(uint16_t class_id);
const ObjectClass* object_class(uint16_t class_id);
const ItemClass* item_class(uint16_t class_id);

// Every class of each table, with its name.
std::span<const ClassEntry<PassengerClass>> passenger_classes();
std::span<const ClassEntry<ObjectClass>> object_classes();
std::span<const ClassEntry<ItemClass>> item_classes();

// Names for state dumps, kept with the class descriptors; empty for an id or
// slot that names nothing.
std::string_view class_name(uint16_t class_id);
std::string_view state_name(uint16_t class_id, StateSlot slot);

}  // namespace zog
