#pragma once
// The tables a level fills: platforms, passengers (stones too), objects and
// items, as parallel arrays of 16-bit words indexed by slot.
#include <array>
#include <cstdint>

namespace zog {

inline constexpr size_t kPlatformSlots = 10;
inline constexpr size_t kPassengerSlots = 16;
inline constexpr size_t kObjectSlots = 5;
inline constexpr size_t kItemSlots = 12;

// Ends the passenger and object tables in the class column.
inline constexpr uint16_t kTableEnd = 0xFFFF;
// A sprite field that draws nothing.
inline constexpr int16_t kNoSprite = -1;

// A slot's current behaviour: the number, from 1, of one of its class's state
// slots.
using StateSlot = uint16_t;

// An array with every element `v`: the tables start empty, before a level.
template <class T, size_t N>
constexpr std::array<T, N> filled(T v) {
    std::array<T, N> a{};
    a.fill(v);
    return a;
}
// Every class's first slot; the stone and the dinosaur start in later ones.
inline constexpr StateSlot kFirstStateSlot = 1;

// A scan stops at the first negative plat_left, the end mark.
struct PlatformTable {
    using Column = std::array<int16_t, kPlatformSlots>;
    Column plat_left = filled<int16_t, kPlatformSlots>(-1);
    Column plat_right{}, plat_y{}, plat_door_x{}, plat_wait_x{}, plat_object_x{}, plat_number{},
        plat_occupant{};
};

// A platform index from level data, kept inside the table.
constexpr size_t platform_slot(uint16_t index) {
    return index < kPlatformSlots ? index : kPlatformSlots - 1;
}

struct PassengerTable {
    using Column = std::array<int16_t, kPassengerSlots>;
    std::array<uint16_t, kPassengerSlots> pass_class = filled<uint16_t, kPassengerSlots>(kTableEnd);
    std::array<uint16_t, kPassengerSlots> pass_route{};
    std::array<StateSlot, kPassengerSlots> pass_handler{};
    Column pass_place{}, pass_x{}, pass_y{}, pass_px{}, pass_py{}, pass_old_px{}, pass_old_py{},
        pass_sprite{}, pass_old_sprite{}, pass_bubble{}, pass_old_bubble{};
    // The behaviours' own columns.
    Column pass_from{}, pass_to{}, pass_timer{}, pass_aux{}, pass_anim_index{}, pass_anim_count{},
        pass_vy{}, pass_bonus_timer{};
};

struct ObjectTable {
    using Column = std::array<int16_t, kObjectSlots>;
    std::array<uint16_t, kObjectSlots> obj_class = filled<uint16_t, kObjectSlots>(kTableEnd);
    std::array<uint16_t, kObjectSlots> obj_data{};
    std::array<StateSlot, kObjectSlots> obj_handler{};
    Column obj_platform{}, obj_x{}, obj_y{}, obj_timer{}, obj_param{}, obj_px{}, obj_py{},
        obj_old_px{}, obj_old_py{}, obj_sprite{}, obj_old_sprite{}, obj_flag{};
    // The behaviours' own columns.
    Column obj_count{}, obj_anim_index{}, obj_anim_count{}, obj_channel{};
};

// A slot is free while its item_sprite is -1.
struct ItemTable {
    using Column = std::array<int16_t, kItemSlots>;
    std::array<uint16_t, kItemSlots> item_class{};
    std::array<StateSlot, kItemSlots> item_handler{};
    Column item_sprite = filled<int16_t, kItemSlots>(kNoSprite);
    Column item_x{}, item_y{}, item_px{}, item_py{}, item_old_px{}, item_old_py{},
        item_old_sprite{}, item_vx{}, item_vy{};
};

}  // namespace zog
