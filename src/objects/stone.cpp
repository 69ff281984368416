#include "objects/stone.hpp"

#include "objects/animation.hpp"
#include "objects/behaviours.hpp"
#include "objects/crafts_near.hpp"
#include "objects/effects.hpp"
#include "objects/falling.hpp"
#include "objects/fine.hpp"
#include "objects/passengers.hpp"
#include "program/program.hpp"
#include "state/craft_constants.hpp"
#include "state/state_slots.hpp"

namespace zog {

namespace {

constexpr int16_t kRestingSprite = 544;
constexpr int16_t kFallingSprite = 545;
// What the status bar shows as a carried stone's destination.
constexpr int16_t kStoneDestination = 7;
constexpr int16_t kGravity = 2;  // 1/16 pixel per frame per frame
// The bottom row may start on the platform's row.
constexpr LandingRule kStoneLanding{true, 0};

void lose(PassengerTable& t, size_t i) {
    t.pass_sprite[i] = kNoSprite;
    enter(t, i, stone::lost);
}

}  // namespace

int16_t stone_hits_object(Program& p, size_t obj) {
    const PassengerTable& t = p.game.passengers;
    const int16_t x = p.game.objects.obj_x[obj], y = p.game.objects.obj_y[obj];
    for (size_t i = 0; i < kPassengerSlots && t.pass_class[i] != kTableEnd; ++i) {
        if (ObjectClassId(t.pass_class[i]) != ObjectClassId::stone ||
            t.pass_handler[i] != stone::stone_falling || t.pass_vy[i] < 0)
            continue;
        // The window does not depend on the object's size.
        if (y <= int16_t(t.pass_y[i] + 256) && y >= int16_t(t.pass_y[i] - 640) &&
            x <= int16_t(t.pass_x[i] + 384) && x >= int16_t(t.pass_x[i] - 832))
            return int16_t(i);
    }
    return kNoStone;
}

void bounce(Program& p, size_t stone) {
    int16_t& vy = p.game.passengers.pass_vy[stone];
    vy = int16_t(-vy);
}

void half_bounce(Program& p, size_t stone) {
    int16_t& vy = p.game.passengers.pass_vy[stone];
    vy = asr16(int16_t(-vy), 1);
}

void rest_start(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    enter(t, i, stone::resting);
    reset_animation(t, i);
}

// Only an empty craft picks the stone up, flying or standing.
void resting(Program& p, size_t i, int16_t) {
    const int16_t k = craft_hits_passenger(p, i);
    if (k != kNoPlayer && p.game.crafts.cargo_icon[size_t(k)] == 0)
        return go_to_passenger_state(p, i, stone::pick_up, k);
    p.game.passengers.pass_sprite[i] = kRestingSprite;
}

void pick_up(Program& p, size_t i, int16_t k) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    enter(t, i, stone::carried);
    g.crafts.cargo_icon[size_t(k)] = class_of(p, i).cargo_kind;
    g.crafts.cargo_destination[size_t(k)] = kStoneDestination;
    t.pass_aux[i] = k;
    t.pass_sprite[i] = kNoSprite;
}

// The control flag is -1 while held: its low byte's top bit is set.
void carried(Program& p, size_t i, int16_t) {
    const int16_t k = p.game.passengers.pass_aux[i];
    if (uint8_t(p.game.input(Control::fire, k)) & 0x80) go_to_passenger_state(p, i, stone::drop);
}

// The stone leaves at twice the craft's speed (the craft moves by its speed
// >> 6), its reference point 16 pixels right of the craft's left edge.
void drop(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    CraftTable& c = g.crafts;
    const PassengerClass& s = class_of(p, i);
    const size_t k = size_t(t.pass_aux[i]);
    c.cargo_icon[k] = 0;
    c.cargo_destination[k] = 0;
    t.pass_timer[i] = asr16(c.craft_vx[k], 5);
    t.pass_vy[i] = asr16(c.craft_vy[k], 5);
    t.pass_x[i] = int16_t(c.craft_x[k] + fine(craft::kCentre) - s.half_width * 32);
    t.pass_y[i] = int16_t(c.craft_y[k] + fine(craft::kMiddle) - s.height * 16);
    t.pass_sprite[i] = kFallingSprite;
    enter(t, i, stone::stone_falling);
    start_effect(p, Effect::stone_drop, 1);
}

// pass_timer is the horizontal speed, pass_vy the vertical one, in fine units
// per frame. The water line does not stop a stone.
void stone_falling(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    const PassengerClass& s = class_of(p, i);
    const Fall step = fall_step(p.game.platforms, t.pass_x[i], t.pass_y[i], t.pass_timer[i],
                                t.pass_vy[i], kGravity, s.half_width, s.height, kStoneLanding);
    if (step == Fall::gone) return lose(t, i);
    if (step == Fall::landed) go_to_passenger_state(p, i, stone::rest_start);
}

}  // namespace zog
