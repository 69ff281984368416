#include "objects/bird.hpp"

#include <algorithm>

#include "objects/animation.hpp"
#include "objects/behaviours.hpp"
#include "objects/creatures.hpp"
#include "objects/effects.hpp"
#include "program/program.hpp"
#include "sound/sequencer.hpp"
#include "state/level_exit.hpp"
#include "state/state_slots.hpp"

namespace zog {

namespace {

constexpr int16_t kWarningFrames = 70;
constexpr int16_t kTestEvery = 4;  // frames between wing beats, and between tests
constexpr int16_t kFromRight = 10208, kFromLeft = -992;     // pixel 319 and -31
constexpr int16_t kLeftLimit = -1024, kRightLimit = 10240;  // pixel -32 and 320
constexpr int16_t kMiddle = 5120;                           // pixel 160
constexpr int16_t kAboveCraft = 832;                        // 26 rows
constexpr int16_t kHighest = -128;                          // 4 rows above the play field
constexpr int16_t kBottom = 6144;
constexpr int16_t kFastestFall = 40;
constexpr int kFlyPair = 1, kDeadPair = 6;

const ObjectClass& bird_class(const Program& p, size_t i) {
    return *object_class(p.game.objects.obj_class[i]);
}

int16_t magnitude(int16_t v) {
    return int16_t(v < 0 ? -v : v);
}

// Moves the bird sideways; false when that takes it off the play field.
bool fly_on(ObjectTable& t, size_t i) {
    const int16_t x = int16_t(t.obj_x[i] + t.obj_param[i]);
    if (x <= kLeftLimit || x >= kRightLimit) return false;
    t.obj_x[i] = x;
    return true;
}

}  // namespace

void bird_start(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    enter(t, i, bird::bird_waiting);
    reset_animation(t, i);
    t.obj_sprite[i] = kNoSprite;
    t.obj_count[i] = t.obj_timer[i];
}

void bird_waiting(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    t.obj_count[i] = int16_t(t.obj_count[i] - 1);
    if (t.obj_count[i] == 0) go_to_object_state(p, i, bird::bird_warning);
}

void bird_warning(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    enter(t, i, bird::bird_warned);
    t.obj_count[i] = kWarningFrames;
    start_effect(p, Effect::bird_call, 1);
}

void bird_warned(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    t.obj_count[i] = int16_t(t.obj_count[i] - 1);
    if (t.obj_count[i] == 0) go_to_object_state(p, i, bird::bird_attack);
}

// In team mode the bird attacks the two players in turn; it comes from the
// side away from its target, level with the top of the target's craft.
void bird_attack(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    ObjectTable& t = g.objects;
    int16_t target = int16_t(t.obj_flag[i] ^ 1);
    if (target >= int16_t(g.player_count)) target = 0;
    t.obj_flag[i] = target;
    const size_t k = size_t(target);
    if (g.crafts.craft_x[k] < kMiddle) {
        t.obj_param[i] = int16_t(-magnitude(t.obj_param[i]));
        t.obj_x[i] = kFromRight;
        t.obj_data[i] = uint16_t(pair_member(kFlyPair, 0));
    } else {
        t.obj_param[i] = magnitude(t.obj_param[i]);
        t.obj_x[i] = kFromLeft;
        t.obj_data[i] = uint16_t(pair_member(kFlyPair, 2));
    }
    const int16_t level = std::min(int16_t(g.crafts.craft_y[k] + kAboveCraft), g.water_level);
    t.obj_y[i] = std::max(int16_t(level - kAboveCraft), kHighest);
    enter(t, i, bird::bird_flying);
    t.obj_channel[i] = start_effect(p, Effect::bird_wings, 0);
}

// The stone and the crafts are tested only at a wing beat, every fourth frame.
void bird_flying(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    if (!fly_on(t, i)) {
        stop_effect(p.pc, p.sound, t.obj_channel[i]);
        return go_to_object_state(p, i, bird::bird_start);
    }
    if (!step_due(t, i, kTestEvery)) return;
    show_looping(t, i, bird_class(p, i).animations[t.obj_data[i]]);
    if (struck_by_stone(p, i)) {
        stop_effect(p.pc, p.sound, t.obj_channel[i]);
        return go_to_object_state(p, i, bird::bird_hit);
    }
    // A craft that the bird touches but does not target is not harmed.
    if (craft_hits_object(p, i) == t.obj_flag[i]) begin_level_exit(p.game);
}

void bird_hit(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    ObjectTable& t = g.objects;
    const ObjectClass& c = bird_class(p, i);
    enter(t, i, bird::bird_falling);
    g.score += uint32_t(uint16_t(c.points));
    t.obj_count[i] = 0;
    const int16_t facing = t.obj_param[i] >= 0 ? 2 : 0;
    t.obj_sprite[i] = sequence_entry(c.animations[pair_member(kDeadPair, facing)], 0);
}

// The dead bird keeps flying sideways while it drops ever faster.
void bird_falling(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    if (!fly_on(t, i)) return go_to_object_state(p, i, bird::bird_start);
    if (t.obj_count[i] < kFastestFall) t.obj_count[i] = int16_t(t.obj_count[i] + 1);
    const int16_t y = int16_t(t.obj_y[i] + t.obj_count[i]);
    if (y >= kBottom) return go_to_object_state(p, i, bird::bird_start);
    t.obj_y[i] = y;
}

}  // namespace zog
