/*
 * Steps through the passenger, object and item tables, calling a state function for each live
 * entry, and translates class ids and state slots into names. The state functions are empty, so an
 * update leaves the tables as they are. Passengers and objects fill their tables from slot 0 up to
 * an end mark, while an item may sit in any slot and is recognised by having a sprite. The names
 * come from fixed arrays shared by classes with the same states, and an unknown class or slot
 * gives an empty name.
 */
#include "game/object_tables.hpp"

#include <array>

#include "game/level_set.hpp"
#include "shell/program.hpp"

namespace zog {

namespace {

// The behaviours of the passengers, objects and items are not built yet:
// every state does nothing, so that levels with them load and play.
void run_passenger_state(Program&, size_t) {}
void run_object_state(Program&, size_t) {}
void run_item_state(Program&, size_t) {}

using SlotNames = std::array<std::string_view, 19>;

// Entry n - 1 names slot n, so a name's place is its meaning: inserting one would rename the slots
// after it.
constexpr SlotNames kLandStates = {"route_next",    "delay",     "appear",      "appearing",
                                   "wait_start",    "waiting",   "call_start",  "calling",
                                   "puzzled_start", "puzzled",   "board_start", "walk_to_craft",
                                   "board",         "riding",    "alight",      "walk_off",
                                   "vanish_start",  "vanishing", "finished"};
// Laid out to match the list above: rest_start stands where wait_start does, in slot 5, and
// carried where riding does, in slot 14. The empty names hold those places.
constexpr SlotNames kStoneStates = {
    "", "", "",        "",        "rest_start", "resting",       "", "", "", "",
    "", "", "pick_up", "carried", "drop",       "stone_falling", "", "", ""};
// Twelve names are given and the other seven stay empty, so slots 13 to 19 look the same as the
// unused slots 7 to 10.
constexpr SlotNames kBirdStates = {"bird_start",
                                   "bird_waiting",
                                   "bird_warning",
                                   "bird_warned",
                                   "bird_attack",
                                   "bird_flying",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "bird_hit",
                                   "bird_falling"};
// Slots 11 and 12 hold the stunned pair, as in the dinosaur's list; the bird has bird_hit and
// bird_falling there.
constexpr SlotNames kTriceratopsStates = {"walk_start",   "walking",    "notice_start",  "watching",
                                          "charge_start", "charging",   "calm_start",    "calming",
                                          "butt_start",   "after_butt", "stunned_start", "stunned"};
// Slots 1 to 4 have no name. The level loader starts a dinosaur in its breathe_start state and not
// in the first slot.
constexpr SlotNames kDinosaurStates = {"", "", "", "", "breathe_start",      "breathing",
                                       "", "", "", "", "dino_stunned_start", "dino_stunned"};
constexpr SlotNames kItemStates = {"item_flying", "item_landed", "item_lying"};
// shaken is in slot 11, the slot that holds the hit or stunned start in the three other object
// lists.
constexpr SlotNames kTreeStates = {"tree_start", "swaying", "", "",       "",           "",    "",
                                   "",           "",        "", "shaken", "recovering", "bare"};

// Returns null for a class that has no name, which callers must test before using the list.
const SlotNames* states_of(uint16_t class_id) {
    switch (ObjectClassId(class_id)) {
        case ObjectClassId::man:
        case ObjectClassId::lady:
        case ObjectClassId::granny:
            return &kLandStates;
        case ObjectClassId::stone:
            return &kStoneStates;
        case ObjectClassId::bird:
            return &kBirdStates;
        case ObjectClassId::triceratops:
            return &kTriceratopsStates;
        case ObjectClassId::dinosaur:
            return &kDinosaurStates;
        case ObjectClassId::tree:
            return &kTreeStates;
    }
    // The object and passenger classes have returned above, so a name found here belongs to an
    // item. A class added to class_name without a case above would be given the item states.
    return class_name(class_id).empty() ? nullptr : &kItemStates;
}

}  // namespace

void update_passengers(Program& p) {
    const PassengerTable& t = p.game.passengers;
    // The slot count is tested first, so pass_class is not read past its end if no mark is met.
    for (size_t i = 0; i < kPassengerSlots && t.pass_class[i] != kTableEnd; ++i)
        run_passenger_state(p, i);
}

void update_objects(Program& p) {
    const ObjectTable& t = p.game.objects;
    for (size_t i = 0; i < kObjectSlots && t.obj_class[i] != kTableEnd; ++i) run_object_state(p, i);
}

// Goes from the last slot down to 0, the order in which items are also erased and drawn. A free
// slot is skipped and does not end the loop.
void update_items(Program& p) {
    const ItemTable& t = p.game.items;
    for (size_t i = kItemSlots; i-- > 0;)
        if (t.item_sprite[i] != kNoSprite) run_item_state(p, i);
}

// Objects and items share one range of ids: an id that no object case takes leaves the first
// switch and is tried as an item. The views refer to string literals and stay valid for the whole
// run.
std::string_view class_name(uint16_t class_id) {
    switch (ObjectClassId(class_id)) {
        case ObjectClassId::man:
            return "man";
        case ObjectClassId::lady:
            return "lady";
        case ObjectClassId::granny:
            return "granny";
        case ObjectClassId::stone:
            return "stone";
        case ObjectClassId::bird:
            return "bird";
        case ObjectClassId::triceratops:
            return "triceratops";
        case ObjectClassId::dinosaur:
            return "dinosaur";
        case ObjectClassId::tree:
            return "tree";
    }
    switch (ItemClassId(class_id)) {
        case ItemClassId::food_1:
            return "food_1";
        case ItemClassId::food_2:
            return "food_2";
        case ItemClassId::food_3:
            return "food_3";
        case ItemClassId::food_4:
            return "food_4";
        case ItemClassId::food_5:
            return "food_5";
        case ItemClassId::food_6:
            return "food_6";
        case ItemClassId::food_7:
            return "food_7";
        case ItemClassId::food_8:
            return "food_8";
        case ItemClassId::food_9:
            return "food_9";
        case ItemClassId::extra_life:
            return "extra_life";
        case ItemClassId::multiplier_token:
            return "multiplier_token";
    }
    return {};
}

std::string_view state_name(uint16_t class_id, StateSlot slot) {
    const SlotNames* names = states_of(class_id);
    // The null test must come first, since the list is then asked for its size. That size is 19
    // for every class, so an unused slot within it gives an empty name just as one out of range
    // does.
    if (!names || slot < kFirstStateSlot || slot > names->size()) return {};
    // Slot 14 reads index 13, which is riding for a lady and carried for a stone.
    return (*names)[slot - 1];
}

}  // namespace zog
