// The names that state dumps give the classes and their state slots.
#include "objects/classes.hpp"

namespace zog {

namespace {

// The first entry with the id wins. An unknown id gives an empty name, which class_name takes as
// the sign to try the next table.
template <class Class>
std::string_view name_in(std::span<const ClassEntry<Class>> entries, uint16_t id) {
    for (const ClassEntry<Class>& e : entries)
        if (e.id == id) return e.name;
    return {};
}

template <size_t N>
std::string_view slot_name(const std::array<State, N>& states, StateSlot slot) {
    return slot >= kFirstStateSlot && slot <= N ? states[slot - 1].name : std::string_view{};
}

}  // namespace

// An id is looked up among passengers, then objects, then items.
std::string_view class_name(uint16_t class_id) {
    if (const std::string_view n = name_in(passenger_classes(), class_id); !n.empty()) return n;
    if (const std::string_view n = name_in(object_classes(), class_id); !n.empty()) return n;
    return name_in(item_classes(), class_id);
}

// The first table that knows the class settles the answer, even when the slot has no name or is
// out of range there.
std::string_view state_name(uint16_t class_id, StateSlot slot) {
    if (const PassengerClass* c = passenger_class(class_id)) return slot_name(c->states, slot);
    if (const ObjectClass* c = object_class(class_id)) return slot_name(c->states, slot);
    if (const ItemClass* c = item_class(class_id)) return slot_name(c->states, slot);
    return {};
}

}  // namespace zog
