// The states of a passenger's class in the water. It keeps pass_from and
// pass_to of the trip it was on; rescued, it rides on to the same destination.
#include <algorithm>

#include "objects/animation.hpp"
#include "objects/behaviours.hpp"
#include "objects/crafts_near.hpp"
#include "objects/fine.hpp"
#include "objects/passengers.hpp"
#include "program/program.hpp"
#include "state/state_slots.hpp"

namespace zog {

namespace {

// Speeds in the water are in 1/64 fine unit per frame.
constexpr int16_t kBrakeInWater = 373;  // while still sinking
constexpr int16_t kLiftInWater = 92;
constexpr int16_t kGravity = 39;
constexpr int16_t kSpeedLimit = 6144;
constexpr int16_t kBottom = 6144;  // row 192

// The passenger rides the water line as it rises or falls.
void follow_water_line(Program& p, size_t i, const PassengerClass& c) {
    p.game.passengers.pass_y[i] = fine(p.game.water_y - c.height);
}

bool any_craft_on_water(const GameState& g) {
    for (int k = 0; k < players_in_play(g); ++k)
        if (sits_on_water(g, k)) return true;
    return false;
}

int16_t first_empty_craft_on_water(const GameState& g) {
    for (int k = 0; k < players_in_play(g); ++k)
        if (g.crafts.cargo_icon[size_t(k)] == 0 && sits_on_water(g, k)) return int16_t(k);
    return kNoPlayer;
}

// Calls only an empty craft that rests on the water, not one passing through.
bool resting_empty_craft_on_water(const GameState& g) {
    for (int k = 0; k < players_in_play(g); ++k)
        if (g.crafts.craft_vy[size_t(k)] == 0 && g.crafts.cargo_icon[size_t(k)] == 0 &&
            sits_on_water(g, k))
            return true;
    return false;
}

void float_on(Program& p, size_t i, bool calls) {
    PassengerTable& t = p.game.passengers;
    const PassengerClass& c = class_of(p, i);
    tick(t, i, c);
    show_looping(t, i, c.anim_call);
    follow_water_line(p, i, c);
    if (calls && resting_empty_craft_on_water(p.game))
        return go_to_passenger_state(p, i, water::call_start);
    t.pass_timer[i] = int16_t(t.pass_timer[i] - 1);
    if (t.pass_timer[i] == 0) go_to_passenger_state(p, i, water::drown_start);
}

}  // namespace

void fall_start(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    enter(t, i, water::falling);
    g.platforms.plat_occupant[size_t(t.pass_from[i])] = -1;
    t.pass_bubble[i] = kNoSprite;
    reset_animation(t, i);
    t.pass_vy[i] = 0;
}

// No platform stops a falling passenger: it ends in the water.
void falling(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    const PassengerClass& c = class_of(p, i);
    tick(t, i, c);
    show_looping(t, i, c.anim_idle);
    int v = t.pass_vy[i];
    if (pixel(t.pass_y[i]) - c.height >= g.water_y)
        v -= v > 0 ? kBrakeInWater : kLiftInWater;
    else
        v += kGravity;
    t.pass_vy[i] = int16_t(std::clamp(v, -int(kSpeedLimit), int(kSpeedLimit)));
    t.pass_y[i] = int16_t(t.pass_y[i] + asr16(t.pass_vy[i], 6));
    if (t.pass_vy[i] < 0 && pixel(t.pass_y[i]) - c.height <= g.water_y) {
        follow_water_line(p, i, c);
        go_to_passenger_state(p, i, water::float_start);
    }
}

void drown_start(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    enter(t, i, water::drowning);
    t.pass_bubble[i] = kNoSprite;
    reset_animation(t, i);
    t.pass_vy[i] = 0;
}

// A drowned passenger's route is lost: deliveries_left stays as it is.
void drowning(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    const PassengerClass& c = class_of(p, i);
    tick(t, i, c);
    show_looping(t, i, c.anim_idle);
    t.pass_vy[i] = int16_t(t.pass_vy[i] + kGravity);
    const int16_t y = int16_t(t.pass_y[i] + asr16(t.pass_vy[i], 6));
    if (uint16_t(y) >= uint16_t(kBottom)) {
        t.pass_sprite[i] = kNoSprite;
        enter(t, i, water::finished);
        return;
    }
    t.pass_y[i] = y;
}

void float_start(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    enter(t, i, water::floating);
    reset_animation(t, i);
    t.pass_timer[i] = class_of(p, i).float_time;
}

void floating(Program& p, size_t i, int16_t) {
    float_on(p, i, true);
}

void floating_alone(Program& p, size_t i, int16_t) {
    float_on(p, i, false);
}

// Once calling, any craft on the water line keeps the call going.
void calling_in_water(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    const PassengerClass& c = class_of(p, i);
    follow_water_line(p, i, c);
    if (!any_craft_on_water(p.game)) return go_to_passenger_state(p, i, water::puzzled_start);
    if (tick(t, i, c)) show_looping(t, i, c.anim_call);
    t.pass_aux[i] = int16_t(t.pass_aux[i] - 1);
    if (t.pass_aux[i] == 0) go_to_passenger_state(p, i, water::board_start);
}

// Left puzzled in the water, the passenger drowns.
void puzzled_in_water(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    const PassengerClass& c = class_of(p, i);
    follow_water_line(p, i, c);
    if (tick(t, i, c)) show_looping(t, i, c.anim_call);
    t.pass_aux[i] = int16_t(t.pass_aux[i] - 1);
    if (t.pass_aux[i] == 0) go_to_passenger_state(p, i, water::drown_start);
}

void swim_to_craft(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    const PassengerClass& c = class_of(p, i);
    follow_water_line(p, i, c);
    const int16_t k = first_empty_craft_on_water(p.game);
    if (k == kNoPlayer) return go_to_passenger_state(p, i, water::puzzled_start);
    const bool step = tick(t, i, c);
    const int16_t f = int16_t(pixel(t.pass_x[i]) + c.half_width - kCraftDoor);
    const int16_t craft_px = p.game.crafts.craft_px[size_t(k)];
    if (f == craft_px) return go_to_passenger_state(p, i, water::board_from_water, k);
    walk_towards(t, i, c, f, craft_px, step);
}

// A rescue pays the water class's flat fare, however long the ride.
void board_from_water(Program& p, size_t i, int16_t k) {
    GameState& g = p.game;
    const PassengerClass& c = class_of(p, i);
    g.crafts.cargo_fare[size_t(k)] = c.fare_start;
    g.crafts.cargo_min_fare[size_t(k)] = c.fare_min;
    g.passengers.pass_class[i] = uint16_t(c.twin);
    begin_ride(p, i, k);
}

}  // namespace zog
