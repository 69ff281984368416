#include "objects/triceratops.hpp"

#include "objects/animation.hpp"
#include "objects/behaviours.hpp"
#include "objects/crafts_near.hpp"
#include "objects/creatures.hpp"
#include "objects/fine.hpp"
#include "program/program.hpp"
#include "state/state_slots.hpp"

namespace zog {

namespace {

constexpr int16_t kLeft = 0, kRight = 2;  // obj_flag: the facing
constexpr int kWalkPair = 1, kChargePair = 2, kCalmPair = 3, kWatchPair = 4, kAfterButtPair = 5,
              kStunnedPair = 6;
constexpr int16_t kWatchFrames = 140;
constexpr int16_t kStunnedFrames = 350;
constexpr int16_t kWidth = 32;

const ObjectClass& class_of(const Program& p, size_t i) {
    return *object_class(p.game.objects.obj_class[i]);
}

// The member of `pair` for the way the triceratops faces.
Sequence facing(const Program& p, size_t i, int pair) {
    return class_of(p, i).animations[pair_member(pair, p.game.objects.obj_flag[i])];
}

int16_t magnitude(int16_t v) {
    return int16_t(v < 0 ? -v : v);
}

int16_t platform_of(const ObjectTable& t, size_t i) {
    return int16_t(platform_slot(uint16_t(t.obj_platform[i])));
}

// Turns towards the craft of `player`.
void face(Program& p, size_t i, int16_t player) {
    ObjectTable& t = p.game.objects;
    if (t.obj_x[i] >= p.game.crafts.craft_x[size_t(player)]) {
        t.obj_flag[i] = kLeft;
        t.obj_param[i] = int16_t(-magnitude(t.obj_param[i]));
    } else {
        t.obj_flag[i] = kRight;
        t.obj_param[i] = magnitude(t.obj_param[i]);
    }
}

// Calming down, or getting over the butt: the pair once, a step every 4 frames.
void settle(Program& p, size_t i, int pair) {
    ObjectTable& t = p.game.objects;
    if (step_due(t, i, 4) && !show_once(t, i, facing(p, i, pair)))
        return go_to_object_state(p, i, triceratops::walk_start);
    if (struck_by_stone(p, i)) go_to_object_state(p, i, triceratops::stunned_start);
}

}  // namespace

void walk_start(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    enter(t, i, triceratops::walking);
    reset_animation(t, i);
}

// It turns in the step that takes it past either end, without undoing the
// step; a craft standing on its platform, loaded or empty, draws its notice.
void walking(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    ObjectTable& t = g.objects;
    if (step_due(t, i, 4)) {
        t.obj_x[i] = int16_t(t.obj_x[i] + t.obj_param[i]);
        const int16_t px = pixel(t.obj_x[i]);
        const size_t plat = size_t(platform_of(t, i));
        if (px < g.platforms.plat_left[plat] || px + kWidth >= g.platforms.plat_right[plat]) {
            t.obj_param[i] = int16_t(-t.obj_param[i]);
            t.obj_flag[i] = int16_t(t.obj_flag[i] ^ kRight);
        }
        show_looping(t, i, facing(p, i, kWalkPair));
    }
    if (first_craft_on(g, platform_of(t, i)) != kNoPlayer)
        return go_to_object_state(p, i, triceratops::notice_start);
    if (struck_by_stone(p, i)) go_to_object_state(p, i, triceratops::stunned_start);
}

void notice_start(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    enter(t, i, triceratops::watching);
    reset_animation(t, i);
    t.obj_count[i] = kWatchFrames;
}

void watching(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    t.obj_count[i] = int16_t(t.obj_count[i] - 1);
    if (t.obj_count[i] == 0) return go_to_object_state(p, i, triceratops::charge_start);
    if (step_due(t, i, 5)) show_looping(t, i, facing(p, i, kWatchPair));
    if (struck_by_stone(p, i)) return go_to_object_state(p, i, triceratops::stunned_start);
    const int16_t k = first_craft_on(p.game, platform_of(t, i));
    if (k == kNoPlayer) return go_to_object_state(p, i, triceratops::walk_start);
    face(p, i, k);
}

void charge_start(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    enter(t, i, triceratops::charging);
    reset_animation(t, i);
    t.obj_count[i] = 0;
}

// The charge gains a fine unit per frame on top of the walking speed, and
// does not stop at the platform's ends. The craft it hits is thrown up when
// the charge goes left and pushed down when it goes right.
void charging(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    ObjectTable& t = g.objects;
    if (step_due(t, i, 4)) show_looping(t, i, facing(p, i, kChargePair));
    if (struck_by_stone(p, i)) return go_to_object_state(p, i, triceratops::stunned_start);
    const int16_t k = first_craft_on(g, platform_of(t, i));
    if (k == kNoPlayer) return go_to_object_state(p, i, triceratops::calm_start);
    face(p, i, k);
    t.obj_count[i] = int16_t(t.obj_count[i] + t.obj_flag[i] - 1);
    t.obj_x[i] = int16_t(t.obj_x[i] + t.obj_count[i] + t.obj_param[i]);
    const int16_t e = craft_hits_object(p, i);
    if (e == kNoPlayer) return;
    CraftTable& c = g.crafts;
    const size_t thrown = size_t(e);
    const int16_t speed = int16_t(t.obj_param[i] + t.obj_count[i]);
    c.craft_y[thrown] = int16_t(c.craft_y[thrown] - 32);
    c.craft_vx[thrown] = int16_t(speed * 32);
    c.craft_vy[thrown] = int16_t(speed * 16);
    c.craft_platform[thrown] = -1;
    go_to_object_state(p, i, triceratops::butt_start);
}

void calm_start(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    enter(t, i, triceratops::calming);
    reset_animation(t, i);
}

void calming(Program& p, size_t i, int16_t) {
    settle(p, i, kCalmPair);
}

void butt_start(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    enter(t, i, triceratops::after_butt);
    reset_animation(t, i);
}

void after_butt(Program& p, size_t i, int16_t) {
    settle(p, i, kAfterButtPair);
}

void stunned_start(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    ObjectTable& t = g.objects;
    enter(t, i, triceratops::stunned);
    g.score += uint32_t(uint16_t(class_of(p, i).points));
    reset_animation(t, i);
    t.obj_count[i] = kStunnedFrames;
}

// A stunned triceratops is not struck again and ignores the crafts.
void stunned(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    t.obj_count[i] = int16_t(t.obj_count[i] - 1);
    if (t.obj_count[i] == 0) return go_to_object_state(p, i, triceratops::walk_start);
    if (step_due(t, i, 4)) show_looping(t, i, facing(p, i, kStunnedPair));
}

}  // namespace zog
