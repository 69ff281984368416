// The item classes: nine kinds of food, the extra life and the bonus token
// that raises the fare multiplier. Kind 0 is food (energy), 1 a life, 2 a token.
#include "objects/classes.hpp"
#include "objects/items.hpp"
#include "state/state_slots.hpp"

namespace zog {

namespace {

constexpr std::array<State, kItemStateSlots> kStates = {{
    {"item_flying", item_flying},
    {"item_landed", item_landed},
    {"item_lying", item_lying},
}};
// Items enter a state by its enumerator, so the build stops here if a routine's slot and its
// number drift apart.
static_assert(slots_match(kStates, {{item::item_flying, "item_flying"},
                                    {item::item_landed, "item_landed"},
                                    {item::item_lying, "item_lying"}}));

// Every item class is 16 x 16 around its reference point and spawns alike.
constexpr ItemClass item(int16_t launch, int16_t value, int16_t sprite, int16_t kind) {
    // spawn_item shifts the thrown point by these sizes: 8 x 32 = 256 fine units left and 16 x 16
    // = 256 up, which is 8 pixels each way.
    return {.half_width = 8,
            .height = 16,
            .spawn = spawn_item,
            .states = kStates,
            .launch = launch,
            .value = value,
            .sprite = sprite,
            .kind = kind};
}

// item(launch, value, sprite, kind)
constexpr ItemClass kFood1 = item(14, 3000, 285, 0);
constexpr ItemClass kFood2 = item(21, 7000, 286, 0);
constexpr ItemClass kFood3 = item(28, 5000, 287, 0);
constexpr ItemClass kFood4 = item(35, 5000, 288, 0);
constexpr ItemClass kFood5 = item(42, 8000, 289, 0);
constexpr ItemClass kFood6 = item(50, 7000, 290, 0);
constexpr ItemClass kFood7 = item(57, 3000, 291, 0);
constexpr ItemClass kFood8 = item(64, 5000, 292, 0);
// The strongest launch. With no extra `up`, vy starts at -71 and gravity 3 makes the steps -68,
// -65 and so on to -2, a rise of 805 fine units or about 25 pixels.
constexpr ItemClass kFood9 = item(71, 10000, 293, 0);
// For this kind collect adds the value to the lives, not to the energy.
constexpr ItemClass kExtraLife = item(57, 1, 296, 1);
// collect does not read the value of a token; it raises the multiplier by one, up to the limit of
// the difficulty.
constexpr ItemClass kMultiplierToken = item(57, 0, 297, 2);

constexpr std::array<ClassEntry<ItemClass>, 11> kClasses = {{
    {uint16_t(ItemClassId::food_1), "food_1", &kFood1},
    {uint16_t(ItemClassId::food_2), "food_2", &kFood2},
    {uint16_t(ItemClassId::food_3), "food_3", &kFood3},
    {uint16_t(ItemClassId::food_4), "food_4", &kFood4},
    {uint16_t(ItemClassId::food_5), "food_5", &kFood5},
    {uint16_t(ItemClassId::food_6), "food_6", &kFood6},
    {uint16_t(ItemClassId::food_7), "food_7", &kFood7},
    {uint16_t(ItemClassId::food_8), "food_8", &kFood8},
    {uint16_t(ItemClassId::food_9), "food_9", &kFood9},
    {uint16_t(ItemClassId::extra_life), "extra_life", &kExtraLife},
    {uint16_t(ItemClassId::multiplier_token), "multiplier_token", &kMultiplierToken},
}};

}  // namespace

std::span<const ClassEntry<ItemClass>> item_classes() {
    return kClasses;
}

// Null for an id without a row, which spawn_item tests. class_of does not, so an id stored in the
// item table must have a row.
const ItemClass* item_class(uint16_t class_id) {
    return find_class(item_classes(), class_id);
}

}  // namespace zog
