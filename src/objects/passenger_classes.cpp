// The passenger classes, each class on land beside its twin in the water, and
// the stone, which shares their descriptor layout.
#include "objects/classes.hpp"
#include "objects/passengers.hpp"
#include "objects/stone.hpp"
#include "state/state_slots.hpp"

namespace zog {

namespace {

// ---- animation sequences ----

constexpr int16_t kManIdle[] = {377, 377, 378, 378, -1};
// Three images, one entry each, while the idle sequence gives both of its images two entries in a
// row to hold them longer.
constexpr int16_t kManCall[] = {381, 382, 383, -1};
// Nine images for each direction. Those facing right have the lower numbers, so 402 here pairs
// with 393 in the next array. The two differ by 9 throughout, and mixing them up would make the
// man walk backwards.
constexpr int16_t kManWalkLeft[] = {402, 403, 404, 405, 406, 407, 408, 409, 410, -1};
constexpr int16_t kManWalkRight[] = {393, 394, 395, 396, 397, 398, 399, 400, 401, -1};
// Appearing and vanishing have no left and right versions; each is a single run of nine images,
// 411 to 419 and then 420 to 428.
constexpr int16_t kManAppear[] = {411, 412, 413, 414, 415, 416, 417, 418, 419, -1};
constexpr int16_t kManVanish[] = {420, 421, 422, 423, 424, 425, 426, 427, 428, -1};
constexpr int16_t kManInWaterIdle[] = {379, 380, -1};
// The same two images as the idle sequence, so the picture alone does not show whether a man in
// the water is calling.
constexpr int16_t kManInWaterCall[] = {379, 380, -1};
// Swimming has its own images but keeps the nine entries of the walk on land, and again the left
// is 9 above the right: 456 against 447.
constexpr int16_t kManInWaterWalkLeft[] = {456, 457, 458, 459, 460, 461, 462, 463, 464, -1};
constexpr int16_t kManInWaterWalkRight[] = {447, 448, 449, 450, 451, 452, 453, 454, 455, -1};
// The sprites of the land class again. The water state table has no slots for appearing or
// vanishing, but the shared descriptor has a field for each.
constexpr int16_t kManInWaterAppear[] = {411, 412, 413, 414, 415, 416, 417, 418, 419, -1};
constexpr int16_t kManInWaterVanish[] = {420, 421, 422, 423, 424, 425, 426, 427, 428, -1};
// Two images held for two entries each, as with the man.
constexpr int16_t kGrannyIdle[] = {497, 497, 498, 498, -1};
constexpr int16_t kGrannyCall[] = {503, 504, 505, -1};
// Numbered like the man's walk: 517 here pairs with 508 to the right, 9 lower.
constexpr int16_t kGrannyWalkLeft[] = {517, 518, 519, 520, 521, 522, 523, 524, 525, -1};
constexpr int16_t kGrannyWalkRight[] = {508, 509, 510, 511, 512, 513, 514, 515, 516, -1};
constexpr int16_t kGrannyAppear[] = {526, 527, 528, 529, 530, 531, 532, 533, 534, -1};
constexpr int16_t kGrannyVanish[] = {535, 536, 537, 538, 539, 540, 541, 542, 543, -1};
// These four images serve a granny in the water for idling, calling and both directions, so she
// looks the same whatever she does there. The four arrays are separate, and a change to one has to
// be repeated in the others to keep that so.
constexpr int16_t kGrannyInWaterIdle[] = {499, 500, 501, 502, -1};
constexpr int16_t kGrannyInWaterCall[] = {499, 500, 501, 502, -1};
constexpr int16_t kGrannyInWaterWalkLeft[] = {499, 500, 501, 502, -1};
constexpr int16_t kGrannyInWaterWalkRight[] = {499, 500, 501, 502, -1};
// Equal to her sequence on land, as is the vanishing one below.
constexpr int16_t kGrannyInWaterAppear[] = {526, 527, 528, 529, 530, 531, 532, 533, 534, -1};
constexpr int16_t kGrannyInWaterVanish[] = {535, 536, 537, 538, 539, 540, 541, 542, 543, -1};
// Sixty entries from three images: 299 for 24, 298 for 12, 300 for 12 and 298 for 12 again. The
// long runs hold each pose, so the lady changes her picture only four times in one round, counting
// the step from the last 298 back to 299.
constexpr int16_t kLadyIdle[] = {299, 299, 299, 299, 299, 299, 299, 299, 299, 299, 299, 299, 299,
                                 299, 299, 299, 299, 299, 299, 299, 299, 299, 299, 299, 298, 298,
                                 298, 298, 298, 298, 298, 298, 298, 298, 298, 298, 300, 300, 300,
                                 300, 300, 300, 300, 300, 300, 300, 300, 300, 298, 298, 298, 298,
                                 298, 298, 298, 298, 298, 298, 298, 298, -1};
// Entry for entry the idle sequence, so the lady's picture on land does not change when she starts
// to call. An edit to one array leaves the other as it was.
constexpr int16_t kLadyCall[] = {299, 299, 299, 299, 299, 299, 299, 299, 299, 299, 299, 299, 299,
                                 299, 299, 299, 299, 299, 299, 299, 299, 299, 299, 299, 298, 298,
                                 298, 298, 298, 298, 298, 298, 298, 298, 298, 298, 300, 300, 300,
                                 300, 300, 300, 300, 300, 300, 300, 300, 300, 298, 298, 298, 298,
                                 298, 298, 298, 298, 298, 298, 298, 298, -1};
// Nine images to the left, 9 above those to the right, as for the other two: 318 pairs with 309.
constexpr int16_t kLadyWalkLeft[] = {318, 319, 320, 321, 322, 323, 324, 325, 326, -1};
constexpr int16_t kLadyWalkRight[] = {309, 310, 311, 312, 313, 314, 315, 316, 317, -1};
constexpr int16_t kLadyAppear[] = {327, 328, 329, 330, 331, 332, 333, 334, 335, -1};
constexpr int16_t kLadyVanish[] = {336, 337, 338, 339, 340, 341, 342, 343, 344, -1};
// Unlike the man and the granny, the lady has different images in the water for idling, 301 to
// 303, and for calling, 304 to 306.
constexpr int16_t kLadyInWaterIdle[] = {301, 302, 303, -1};
constexpr int16_t kLadyInWaterCall[] = {304, 305, 306, -1};
// She swims with nine images of her own for each direction, where the granny makes do with her
// floating ones.
constexpr int16_t kLadyInWaterWalkLeft[] = {354, 355, 356, 357, 358, 359, 360, 361, 362, -1};
constexpr int16_t kLadyInWaterWalkRight[] = {345, 346, 347, 348, 349, 350, 351, 352, 353, -1};
constexpr int16_t kLadyInWaterAppear[] = {327, 328, 329, 330, 331, 332, 333, 334, 335, -1};
constexpr int16_t kLadyInWaterVanish[] = {336, 337, 338, 339, 340, 341, 342, 343, 344, -1};
// The end mark with no sprite before it. It fills the six animation fields of the stone, whose
// states must not expect a picture from them.
constexpr int16_t kNoAnimation[] = {-1};

// ---- state slots ----

constexpr std::array<State, kPassengerStateSlots> kLandStates = {{
    {"route_next", route_next},
    {"delay", delay},
    {"appear", appear},
    {"appearing", appearing},
    {"wait_start", wait_start},
    {"waiting", waiting},
    {"call_start", call_start},
    {"calling", calling},
    {"puzzled_start", puzzled_start},
    {"puzzled", puzzled},
    {"board_start", board_start},
    {"walk_to_craft", walk_to_craft},
    {"board", board},
    {"riding", riding},
    {"alight", alight},
    {"walk_off", walk_off},
    {"vanish_start", vanish_start},
    {"vanishing", vanishing},
    {"finished"},
}};

// A granny in the water floats without ever calling a craft.
constexpr std::array<State, kPassengerStateSlots> water_states(StateRoutine floating_routine) {
    // Builds the table for one water class; only slot 5 depends on the argument, and its name
    // stays "floating" whichever routine is given. Slots 6, 8 and 10 hold the very routines of the
    // land table at the same numbers, and the slot after each holds the water version, such as
    // swim_to_craft for walk_to_craft. Keep the two tables in step there. Slots 13 to 17, from
    // riding to vanishing on land, are empty here, and the gap keeps "finished" at 18 in both.
    return {{
        {"fall_start", fall_start},
        {"falling", falling},
        {"drown_start", drown_start},
        {"drowning", drowning},
        {"float_start", float_start},
        {"floating", floating_routine},
        {"call_start", call_start},
        {"calling_in_water", calling_in_water},
        {"puzzled_start", puzzled_start},
        {"puzzled_in_water", puzzled_in_water},
        {"board_start", board_start},
        {"swim_to_craft", swim_to_craft},
        {"board_from_water", board_from_water},
        kNothing,
        kNothing,
        kNothing,
        kNothing,
        kNothing,
        {"finished"},
    }};
}

// The stone uses the slot numbers of similar steps on land: 4 and 5 for resting where a passenger
// waits, 12 and 13 for being picked up and carried where one boards and rides, 14 and 15 for the
// drop and the fall where one alights and walks off. The empty slots between them hold those
// positions, so none can be removed.
constexpr std::array<State, kPassengerStateSlots> kStoneStates = {{
    kNothing,
    kNothing,
    kNothing,
    kNothing,
    {"rest_start", rest_start},
    {"resting", resting},
    kNothing,
    kNothing,
    kNothing,
    kNothing,
    kNothing,
    kNothing,
    {"pick_up", pick_up},
    {"carried", carried},
    {"drop", drop},
    {"stone_falling", stone_falling},
    kNothing,
    kNothing,
    kNothing,
}};

// Land passengers fill each of the 19 slots, 0 to 18. Inserting a state therefore needs a larger
// kPassengerStateSlots, which changes the length of the water and stone tables too.
static_assert(slots_match(kLandStates, {{land::route_next, "route_next"},
                                        {land::delay, "delay"},
                                        {land::appear, "appear"},
                                        {land::appearing, "appearing"},
                                        {land::wait_start, "wait_start"},
                                        {land::waiting, "waiting"},
                                        {land::call_start, "call_start"},
                                        {land::calling, "calling"},
                                        {land::puzzled_start, "puzzled_start"},
                                        {land::puzzled, "puzzled"},
                                        {land::board_start, "board_start"},
                                        {land::walk_to_craft, "walk_to_craft"},
                                        {land::board, "board"},
                                        {land::riding, "riding"},
                                        {land::alight, "alight"},
                                        {land::walk_off, "walk_off"},
                                        {land::vanish_start, "vanish_start"},
                                        {land::vanishing, "vanishing"},
                                        {land::finished, "finished"}}));
// One check covers both water tables: the one for the granny differs only in the routine in slot
// 5, and neither names nor positions depend on that.
static_assert(slots_match(water_states(floating), {{water::fall_start, "fall_start"},
                                                   {water::falling, "falling"},
                                                   {water::drown_start, "drown_start"},
                                                   {water::drowning, "drowning"},
                                                   {water::float_start, "float_start"},
                                                   {water::floating, "floating"},
                                                   {water::call_start, "call_start"},
                                                   {water::calling_in_water, "calling_in_water"},
                                                   {water::puzzled_start, "puzzled_start"},
                                                   {water::puzzled_in_water, "puzzled_in_water"},
                                                   {water::board_start, "board_start"},
                                                   {water::swim_to_craft, "swim_to_craft"},
                                                   {water::board_from_water, "board_from_water"},
                                                   {water::finished, "finished"}}));
// The numbers must be 4 and 5 for resting and 12 to 15 from pick_up to stone_falling. A missing
// kNothing before pick_up would move those four states down by one and stop the build.
static_assert(slots_match(kStoneStates, {{stone::lost, ""},
                                         {stone::rest_start, "rest_start"},
                                         {stone::resting, "resting"},
                                         {stone::pick_up, "pick_up"},
                                         {stone::carried, "carried"},
                                         {stone::drop, "drop"},
                                         {stone::stone_falling, "stone_falling"}}));

// ---- the classes ----

constexpr std::array<int16_t, 2> kReserved = {1, 0};
// Shared by the six classes of people, on land and in the water; the stone, with nothing to
// animate, has 0.
constexpr int16_t kAnimDelay = 7;

// On land the fare has room to fall, from 1100 to 300. The float time is 0 because no state in the
// land table floats. The twin is the class of the same man in the water, and that class names this
// one in return; a change of id on one side must be made on the other.
constexpr PassengerClass kMan = {.half_width = 8,
                                 .height = 10,
                                 .hit_half_width = 4,
                                 .hit_half_height = 4,
                                 .states = kLandStates,
                                 .anim_idle = kManIdle,
                                 .anim_call = kManCall,
                                 .anim_walk_left = kManWalkLeft,
                                 .anim_walk_right = kManWalkRight,
                                 .anim_appear = kManAppear,
                                 .anim_vanish = kManVanish,
                                 .reserved = kReserved,
                                 .anim_delay = kAnimDelay,
                                 .fare_start = 1100,
                                 .fare_min = 300,
                                 .float_time = 0,
                                 .cargo_kind = 1,
                                 .twin = water_class::man_in_water};
// The fare starts at 300, the minimum of the man on land, and its own minimum is 300 too, so it
// has no room to fall. The height drops from 10 to 3 while the hit box stays the same. The cargo
// kind is still 1, which makes him the same cargo from either place.
constexpr PassengerClass kManInWater = {.half_width = 8,
                                        .height = 3,
                                        .hit_half_width = 4,
                                        .hit_half_height = 4,
                                        .states = water_states(floating),
                                        .anim_idle = kManInWaterIdle,
                                        .anim_call = kManInWaterCall,
                                        .anim_walk_left = kManInWaterWalkLeft,
                                        .anim_walk_right = kManInWaterWalkRight,
                                        .anim_appear = kManInWaterAppear,
                                        .anim_vanish = kManInWaterVanish,
                                        .reserved = kReserved,
                                        .anim_delay = kAnimDelay,
                                        .fare_start = 300,
                                        .fare_min = 300,
                                        .float_time = 700,
                                        .cargo_kind = 1,
                                        .twin = ObjectClassId::man};
// The highest starting fare of the three, 2600, and the widest range, as the minimum is 500. She
// is narrower than the man, with a half width of 6, but her hit box is the same 4 by 4.
constexpr PassengerClass kGranny = {.half_width = 6,
                                    .height = 10,
                                    .hit_half_width = 4,
                                    .hit_half_height = 4,
                                    .states = kLandStates,
                                    .anim_idle = kGrannyIdle,
                                    .anim_call = kGrannyCall,
                                    .anim_walk_left = kGrannyWalkLeft,
                                    .anim_walk_right = kGrannyWalkRight,
                                    .anim_appear = kGrannyAppear,
                                    .anim_vanish = kGrannyVanish,
                                    .reserved = kReserved,
                                    .anim_delay = kAnimDelay,
                                    .fare_start = 2600,
                                    .fare_min = 500,
                                    .float_time = 0,
                                    .cargo_kind = 3,
                                    .twin = water_class::granny_in_water};
// The only class that passes floating_alone, so slot 5 runs a different routine from the one for
// the man and the lady. Her float time of 140 is the shortest: a fifth of the man's 700 and a
// tenth of the lady's 1400. The fare is fixed at 500, her minimum on land.
constexpr PassengerClass kGrannyInWater = {.half_width = 6,
                                           .height = 5,
                                           .hit_half_width = 4,
                                           .hit_half_height = 4,
                                           .states = water_states(floating_alone),
                                           .anim_idle = kGrannyInWaterIdle,
                                           .anim_call = kGrannyInWaterCall,
                                           .anim_walk_left = kGrannyInWaterWalkLeft,
                                           .anim_walk_right = kGrannyInWaterWalkRight,
                                           .anim_appear = kGrannyInWaterAppear,
                                           .anim_vanish = kGrannyInWaterVanish,
                                           .reserved = kReserved,
                                           .anim_delay = kAnimDelay,
                                           .fare_start = 500,
                                           .fare_min = 500,
                                           .float_time = 140,
                                           .cargo_kind = 3,
                                           .twin = ObjectClassId::granny};
// The tallest passenger at 14, with a hit box one narrower on each side than that of the others.
// Her cargo kind is 2 and the granny's is 3, so the kinds do not follow the order of the classes
// here.
constexpr PassengerClass kLady = {.half_width = 6,
                                  .height = 14,
                                  .hit_half_width = 3,
                                  .hit_half_height = 4,
                                  .states = kLandStates,
                                  .anim_idle = kLadyIdle,
                                  .anim_call = kLadyCall,
                                  .anim_walk_left = kLadyWalkLeft,
                                  .anim_walk_right = kLadyWalkRight,
                                  .anim_appear = kLadyAppear,
                                  .anim_vanish = kLadyVanish,
                                  .reserved = kReserved,
                                  .anim_delay = kAnimDelay,
                                  .fare_start = 1600,
                                  .fare_min = 400,
                                  .float_time = 0,
                                  .cargo_kind = 2,
                                  .twin = water_class::lady_in_water};
// The half width grows from 6 to 8 in the water while the height falls from 14 to 3, so the size
// has to be read from the current class and not kept from the land one. The fare is fixed at 400,
// her land minimum, and the float time of 1400 is twice the man's.
constexpr PassengerClass kLadyInWater = {.half_width = 8,
                                         .height = 3,
                                         .hit_half_width = 3,
                                         .hit_half_height = 4,
                                         .states = water_states(floating),
                                         .anim_idle = kLadyInWaterIdle,
                                         .anim_call = kLadyInWaterCall,
                                         .anim_walk_left = kLadyInWaterWalkLeft,
                                         .anim_walk_right = kLadyInWaterWalkRight,
                                         .anim_appear = kLadyInWaterAppear,
                                         .anim_vanish = kLadyInWaterVanish,
                                         .reserved = kReserved,
                                         .anim_delay = kAnimDelay,
                                         .fare_start = 400,
                                         .fare_min = 400,
                                         .float_time = 1400,
                                         .cargo_kind = 2,
                                         .twin = ObjectClassId::lady};
// A stone has no animation, fares or twin; it shows as cargo 4.
constexpr PassengerClass kStone = {.half_width = 8,
                                   .height = 11,
                                   .hit_half_width = 3,
                                   .hit_half_height = 2,
                                   .states = kStoneStates,
                                   .anim_idle = kNoAnimation,
                                   .anim_call = kNoAnimation,
                                   .anim_walk_left = kNoAnimation,
                                   .anim_walk_right = kNoAnimation,
                                   .anim_appear = kNoAnimation,
                                   .anim_vanish = kNoAnimation,
                                   .reserved = {2, 2},
                                   .anim_delay = 0,
                                   .fare_start = 0,
                                   .fare_min = 0,
                                   .float_time = 0,
                                   .cargo_kind = 4,
                                   .twin = ObjectClassId{}};

// The land and water classes have separate rows with ids of their own, so a passenger who changes
// to the twin id gets another state table, size and fare with the next lookup. The array size is
// written out and must grow with a new row; one row too few leaves a blank entry at the end.
constexpr std::array<ClassEntry<PassengerClass>, 7> kClasses = {{
    {uint16_t(ObjectClassId::man), "man", &kMan},
    {uint16_t(water_class::man_in_water), "man_in_water", &kManInWater},
    {uint16_t(ObjectClassId::granny), "granny", &kGranny},
    {uint16_t(water_class::granny_in_water), "granny_in_water", &kGrannyInWater},
    {uint16_t(ObjectClassId::lady), "lady", &kLady},
    {uint16_t(water_class::lady_in_water), "lady_in_water", &kLadyInWater},
    {uint16_t(ObjectClassId::stone), "stone", &kStone},
}};

}  // namespace

// Includes the stone, so code that walks this table for people has to leave that row out. The view
// stays valid for the whole run.
std::span<const ClassEntry<PassengerClass>> passenger_classes() {
    return kClasses;
}

// Accepts the water ids as well as the land ones, so the twin field of a person's class can be
// looked up here directly. The creatures and the tree are not in this table; object_class finds
// those.
const PassengerClass* passenger_class(uint16_t class_id) {
    return find_class(passenger_classes(), class_id);
}

}  // namespace zog
