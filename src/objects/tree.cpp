#include "objects/tree.hpp"

#include "formats/arith.hpp"
#include "objects/animation.hpp"
#include "objects/behaviours.hpp"
#include "objects/effects.hpp"
#include "objects/items.hpp"
#include "objects/stone.hpp"
#include "program/program.hpp"
#include "state/state_slots.hpp"

namespace zog {

namespace {

constexpr int16_t kSwayStep = 6;  // frames per step, and between tests for a stone
constexpr int16_t kShakenSprite = 232;
constexpr int16_t kRecoveryFrames = 210;
constexpr int kSwayPair = 1;

// obj_data: the reference of the next ItemClassId in the tree's list.
uint16_t next_item(const Program& p, size_t i) {
    return LevelSet(p.content.level_set).word(p.game.objects.obj_data[i]);
}

}  // namespace

void tree_start(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    enter(t, i, tree::swaying);
    reset_animation(t, i);
}

void swaying(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    if (!step_due(t, i, kSwayStep)) return;
    show_looping(t, i, object_class(t.obj_class[i])->animations[pair_member(kSwayPair, 0)]);
    const int16_t s = stone_hits_object(p, i);
    if (s == kNoStone) return;
    half_bounce(p, size_t(s));
    p.game.passengers.pass_sprite[size_t(s)] = kStruckStoneSprite;
    go_to_object_state(p, i, tree::shaken, s);
}

// The item flies from the stone's position with the stone's horizontal speed
// and a quarter of its new upward speed on top of its own launch.
void shaken(Program& p, size_t i, int16_t s) {
    ObjectTable& t = p.game.objects;
    const PassengerTable& stones = p.game.passengers;
    const size_t k = size_t(s);
    enter(t, i, tree::recovering);
    t.obj_count[i] = kRecoveryFrames;
    t.obj_sprite[i] = kShakenSprite;
    spawn_item(p, next_item(p, i), stones.pass_x[k], stones.pass_y[k], stones.pass_timer[k],
               asr16(int16_t(-stones.pass_vy[k]), 2));
    t.obj_data[i] = uint16_t(t.obj_data[i] + 2);
    start_effect(p, Effect::bonus, 1);
}

// The shaken sprite stays until the next sway step; a used-up tree stays bare.
void recovering(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    t.obj_count[i] = int16_t(t.obj_count[i] - 1);
    if (t.obj_count[i] != 0) return;
    enter(t, i, next_item(p, i) == kListEnd ? tree::bare : tree::swaying);
}

}  // namespace zog
