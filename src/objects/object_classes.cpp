// The object classes: the three creatures and the tree.
#include "objects/bird.hpp"
#include "objects/classes.hpp"
#include "objects/dinosaur.hpp"
#include "objects/tree.hpp"
#include "objects/triceratops.hpp"
#include "state/state_slots.hpp"

namespace zog {

namespace {

// ---- animation sequences ----

// The bird
constexpr int16_t kBirdFlyLeft[] = {234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, -1};
// Twelve images like the flight to the left, each numbered 12 higher: 234 there is 246 here. The
// same entry shows the same step on both sides, so the two must keep equal lengths. The -1 marks
// the end and is no sprite.
constexpr int16_t kBirdFlyRight[] = {246, 247, 248, 249, 250, 251, 252,
                                     253, 254, 255, 256, 257, -1};
// The first image of the flight to the left, held still, so a bird that is hit stops flapping.
constexpr int16_t kBirdDeadLeft[] = {234, -1};
constexpr int16_t kBirdDeadRight[] = {246, -1};
// The triceratops
constexpr int16_t kTriceratopsWalkLeft[] = {559, 560, 561, 562, 563, 564, -1};
// The images facing right sit 6 above those facing left, so 559 pairs with 565. The charge, watch
// and stunned cycles are numbered the same way.
constexpr int16_t kTriceratopsWalkRight[] = {565, 566, 567, 568, 569, 570, -1};
constexpr int16_t kTriceratopsChargeLeft[] = {547, 548, 549, 550, 551, 552, -1};
constexpr int16_t kTriceratopsChargeRight[] = {553, 554, 555, 556, 557, 558, -1};
// One still image written six times, which gives the calm pose as many entries as the walk, charge
// and watch cycles. A position reached in one of those is still inside this sequence; cut down to
// one entry, it would not be.
constexpr int16_t kTriceratopsCalmLeft[] = {595, 595, 595, 595, 595, 595, -1};
constexpr int16_t kTriceratopsCalmRight[] = {596, 596, 596, 596, 596, 596, -1};
constexpr int16_t kTriceratopsWatchLeft[] = {583, 584, 585, 586, 587, 588, -1};
constexpr int16_t kTriceratopsWatchRight[] = {589, 590, 591, 592, 593, 594, -1};
// Padded to six entries like the calm pose, but with its own sprite, 597 against 595.
constexpr int16_t kTriceratopsAfterButtLeft[] = {597, 597, 597, 597, 597, 597, -1};
constexpr int16_t kTriceratopsAfterButtRight[] = {598, 598, 598, 598, 598, 598, -1};
// A moving cycle of six images, where the bird and the dinosaur show one still image after a hit.
constexpr int16_t kTriceratopsStunnedLeft[] = {571, 572, 573, 574, 575, 576, -1};
constexpr int16_t kTriceratopsStunnedRight[] = {577, 578, 579, 580, 581, 582, -1};
// The dinosaur
constexpr int16_t kDinosaurBreath[] = {275, 276, 277, 278, 279, 280, 281, 282, 283, 284, -1};
// The first image of the breath, held still. It has no twin facing right.
constexpr int16_t kDinosaurStunned[] = {275, -1};
// The tree
constexpr int16_t kTreeSway[] = {230, 230, 230, 230, 230, 230, 230, 230,
                                 230, 230, 230, 230, 230, 231, -1};
// Sprite 232 does not occur in the sway, which shows 230 for thirteen entries and 231 for one, so
// the picture tells a shaken tree from a swaying one.
constexpr int16_t kTreeShaken[] = {232, -1};

// A pair member that its class never shows.
constexpr Sequence kNone{};

// ---- the classes ----

constexpr ObjectClass kBird = {
    .half_width = 16,
    .height = 11,
    .hit_half_width = 8,
    .hit_half_height = 8,
    .states = {{{"bird_start", bird_start},
                {"bird_waiting", bird_waiting},
                {"bird_warning", bird_warning},
                {"bird_warned", bird_warned},
                {"bird_attack", bird_attack},
                {"bird_flying", bird_flying},
                kNothing,
                kNothing,
                kNothing,
                kNothing,
                {"bird_hit", bird_hit},
                {"bird_falling", bird_falling},
                kNothing}},
    .animations = {kBirdFlyLeft, kBirdFlyRight, kBirdFlyLeft, kBirdFlyRight, kNone, kNone, kNone,
                   kNone, kNone, kNone, kBirdDeadLeft, kBirdDeadRight},
    .points = 2500};

// The animations lie in left and right pairs, and their order is not that of the states. Watching
// is state slot 3, but the watch images are animations 6 and 7; charging is slot 5, but the charge
// images are 2 and 3. Swapping two pairs still compiles, because the entries share one type and
// the checks below look at the states alone.
constexpr ObjectClass kTriceratops = {
    .half_width = 16,
    .height = 22,
    .hit_half_width = 8,
    .hit_half_height = 8,
    .states = {{{"walk_start", walk_start},
                {"walking", walking},
                {"notice_start", notice_start},
                {"watching", watching},
                {"charge_start", charge_start},
                {"charging", charging},
                {"calm_start", calm_start},
                {"calming", calming},
                {"butt_start", butt_start},
                {"after_butt", after_butt},
                {"stunned_start", stunned_start},
                {"stunned", stunned},
                kNothing}},
    .animations = {kTriceratopsWalkLeft, kTriceratopsWalkRight, kTriceratopsChargeLeft,
                   kTriceratopsChargeRight, kTriceratopsCalmLeft, kTriceratopsCalmRight,
                   kTriceratopsWatchLeft, kTriceratopsWatchRight, kTriceratopsAfterButtLeft,
                   kTriceratopsAfterButtRight, kTriceratopsStunnedLeft, kTriceratopsStunnedRight},
    .points = 1400};

// The first state is in slot 4, not 0: breathing takes the slots of the triceratops's charge, 4
// and 5, and the stunned states take 10 and 11. The breath fills both members of the first two
// pairs, so facing makes no difference to the picture. The stunned pair has only its left member,
// animation 10; animation 11 is empty.
constexpr ObjectClass kDinosaur = {
    .half_width = 16,
    .height = 22,
    .hit_half_width = 8,
    .hit_half_height = 8,
    .states = {{kNothing,
                kNothing,
                kNothing,
                kNothing,
                {"breathe_start", breathe_start},
                {"breathing", breathing},
                kNothing,
                kNothing,
                kNothing,
                kNothing,
                {"dino_stunned_start", dino_stunned_start},
                {"dino_stunned", dino_stunned},
                kNothing}},
    .animations = {kDinosaurBreath, kDinosaurBreath, kDinosaurBreath, kDinosaurBreath, kNone, kNone,
                   kNone, kNone, kNone, kNone, kDinosaurStunned, kNone},
    .points = 800};

// Never tested against a craft, and worth no points.
constexpr ObjectClass kTree = {.half_width = 16,
                               .height = 24,
                               .hit_half_width = 8,
                               .hit_half_height = 8,
                               .states = {{{"tree_start", tree_start},
                                           {"swaying", swaying},
                                           kNothing,
                                           kNothing,
                                           kNothing,
                                           kNothing,
                                           kNothing,
                                           kNothing,
                                           kNothing,
                                           kNothing,
                                           {"shaken", shaken},
                                           {"recovering", recovering},
                                           {"bare"}}},
                               .animations = {kTreeSway, kNone, kNone, kNone, kNone, kNone, kNone,
                                              kNone, kNone, kNone, kTreeShaken, kNone},
                               .points = 0};

// The empty slots 6 to 9 keep bird_hit at 10. With one kNothing fewer it would move to 9 while its
// enumerator stayed, and the build would stop here.
static_assert(slots_match(kBird.states, {{bird::bird_start, "bird_start"},
                                         {bird::bird_waiting, "bird_waiting"},
                                         {bird::bird_warning, "bird_warning"},
                                         {bird::bird_warned, "bird_warned"},
                                         {bird::bird_attack, "bird_attack"},
                                         {bird::bird_flying, "bird_flying"},
                                         {bird::bird_hit, "bird_hit"},
                                         {bird::bird_falling, "bird_falling"}}));
// Twelve states fill slots 0 to 11, each start state directly before the one it leads into. A
// renamed state needs its new name in both lists.
static_assert(slots_match(kTriceratops.states, {{triceratops::walk_start, "walk_start"},
                                                {triceratops::walking, "walking"},
                                                {triceratops::notice_start, "notice_start"},
                                                {triceratops::watching, "watching"},
                                                {triceratops::charge_start, "charge_start"},
                                                {triceratops::charging, "charging"},
                                                {triceratops::calm_start, "calm_start"},
                                                {triceratops::calming, "calming"},
                                                {triceratops::butt_start, "butt_start"},
                                                {triceratops::after_butt, "after_butt"},
                                                {triceratops::stunned_start, "stunned_start"},
                                                {triceratops::stunned, "stunned"}}));
// The enumerators must be 4, 5, 10 and 11 to agree with the gaps in the table.
static_assert(slots_match(kDinosaur.states, {{dinosaur::breathe_start, "breathe_start"},
                                             {dinosaur::breathing, "breathing"},
                                             {dinosaur::dino_stunned_start, "dino_stunned_start"},
                                             {dinosaur::dino_stunned, "dino_stunned"}}));
// The bare state, in the last slot, has a name but no routine, so a tree in it has nothing to run.
// The shaken states take 10 and 11, where the creatures have their hit states.
static_assert(slots_match(kTree.states, {{tree::tree_start, "tree_start"},
                                         {tree::swaying, "swaying"},
                                         {tree::shaken, "shaken"},
                                         {tree::recovering, "recovering"},
                                         {tree::bare, "bare"}}));

// The array size is written out, so a new class needs a higher count as well as a row. Too many
// rows do not compile, but too few leave a blank entry at the end.
constexpr std::array<ClassEntry<ObjectClass>, 4> kClasses = {{
    {uint16_t(ObjectClassId::bird), "bird", &kBird},
    {uint16_t(ObjectClassId::triceratops), "triceratops", &kTriceratops},
    {uint16_t(ObjectClassId::dinosaur), "dinosaur", &kDinosaur},
    {uint16_t(ObjectClassId::tree), "tree", &kTree},
}};

}  // namespace

// The span views a constant table that lasts as long as the program, so a caller may keep it.
std::span<const ClassEntry<ObjectClass>> object_classes() {
    return kClasses;
}

// The people and the stone have ids of the same enumeration, but their rows are in the passenger
// table; looking one up here finds no class.
const ObjectClass* object_class(uint16_t class_id) {
    return find_class(object_classes(), class_id);
}

}  // namespace zog
