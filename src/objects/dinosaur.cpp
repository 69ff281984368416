#include "objects/dinosaur.hpp"

#include "objects/animation.hpp"
#include "objects/behaviours.hpp"
#include "objects/crafts_near.hpp"
#include "objects/effects.hpp"
#include "objects/stone.hpp"
#include "program/program.hpp"
#include "state/state_slots.hpp"

namespace zog {

namespace {

constexpr int16_t kBreathStep = 15;  // frames per step of the breath
constexpr int16_t kSoundAt = 3;      // the step from which it blows
constexpr int16_t kPull = 41;
constexpr int16_t kStunnedFrames = 350;
constexpr int kBreathPair = 2, kStunnedPair = 6;

const ObjectClass& class_of(const Program& p, size_t i) {
    return *object_class(p.game.objects.obj_class[i]);
}

// The breath window, from the craft sprite's top-left: at most 114 pixels left
// of the dinosaur's left edge and not right of it, from 8 rows above to 13
// rows below its top.
bool in_breath(const GameState& g, size_t i, const ObjectClass& c, int player) {
    const ObjectTable& t = g.objects;
    const int16_t x = g.crafts.craft_x[size_t(player)], y = g.crafts.craft_y[size_t(player)];
    return y >= int16_t(t.obj_y[i] + (c.height - 30) * 32) &&
           y <= int16_t(t.obj_y[i] + (c.height - 9) * 32) &&
           x >= int16_t(t.obj_x[i] + (c.half_width - 130) * 32) &&
           x <= int16_t(t.obj_x[i] + (c.half_width - 16) * 32);
}

}  // namespace

void breathe_start(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    enter(t, i, dinosaur::breathing);
    reset_animation(t, i);
}

// The first three steps of a breath draw the crafts in (to the right), the
// rest blow them away; whether a craft stands on a platform does not matter.
void breathing(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    ObjectTable& t = g.objects;
    const ObjectClass& c = class_of(p, i);
    if (step_due(t, i, kBreathStep)) {
        show_looping(t, i, c.animations[pair_member(kBreathPair, 0)]);
        if (t.obj_anim_index[i] == kSoundAt) start_effect(p, Effect::dino_breath, 1);
    }
    const bool drawing_in = t.obj_anim_index[i] >= 0 && t.obj_anim_index[i] < kSoundAt;
    for (int k = 0; k < players_in_play(g); ++k) {
        if (!in_breath(g, i, c, k)) continue;
        int16_t& vx = g.crafts.craft_vx[size_t(k)];
        vx = int16_t(vx + (drawing_in ? kPull : -kPull));
    }
    const int16_t s = stone_hits_object(p, i);
    if (s == kNoStone) return;
    bounce(p, size_t(s));  // the stone keeps its sprite
    go_to_object_state(p, i, dinosaur::dino_stunned_start);
}

void dino_stunned_start(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    ObjectTable& t = g.objects;
    const ObjectClass& c = class_of(p, i);
    enter(t, i, dinosaur::dino_stunned);
    g.score += uint32_t(uint16_t(c.points));
    t.obj_count[i] = kStunnedFrames;
    t.obj_sprite[i] = sequence_entry(c.animations[pair_member(kStunnedPair, 0)], 0);
}

// A stunned dinosaur neither breathes nor is struck.
void dino_stunned(Program& p, size_t i, int16_t) {
    ObjectTable& t = p.game.objects;
    t.obj_count[i] = int16_t(t.obj_count[i] - 1);
    if (t.obj_count[i] == 0) go_to_object_state(p, i, dinosaur::breathe_start);
}

}  // namespace zog
