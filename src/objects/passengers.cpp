/*
 * Runs a passenger's trips on land as a state machine, one slot of the passenger table at a time.
 * A trip starts in route_next, waits unseen for a free platform, appears at the door, calls an
 * empty craft, boards, rides and walks off to the destination's door, where vanishing moves
 * pass_route on and hands back to route_next. A platform is claimed through plat_occupant in
 * appear and released on boarding or falling. Only the states from waiting to walk_to_craft test
 * for rising water and flying craft, either of which moves the slot to its water class. pass_aux
 * changes meaning with the state: idle flag, countdown, then the player carrying the passenger.
 */
#include "objects/passengers.hpp"

#include "objects/animation.hpp"
#include "objects/behaviours.hpp"
#include "objects/crafts_near.hpp"
#include "objects/effects.hpp"
#include "objects/fine.hpp"
#include "objects/items.hpp"
#include "program/program.hpp"
#include "state/craft_constants.hpp"
#include "state/level_exit.hpp"
#include "state/state_slots.hpp"

namespace zog {

namespace {

constexpr int16_t kCallFrames = 140;
constexpr int16_t kCallBubble = 268;  // + the destination's index
constexpr int16_t kFarBubble = 273;   // every destination index from 5 up
constexpr int16_t kPuzzledBubble = 274;
constexpr int16_t kBonusFrames = 200;

// The last required route finished ends the level as won, even while another
// fade-out runs.
void count_finished_route(GameState& g) {
    // Read as signed, so zero and values from 128 up stop here; without this, a count of 0 would
    // wrap to 255.
    if (int8_t(g.deliveries_left) <= 0) return;
    g.deliveries_left = uint8_t(g.deliveries_left - 1);
    if (g.deliveries_left != 0) return;
    finish_level(g);
}

// Turns the passenger into its class in the water, which starts falling.
void fall_into_water(Program& p, size_t i, const PassengerClass& c) {
    // The class changes before the state does, so whatever class_of reads from here on, such as
    // height and float_time, is the twin's. The caller's c still refers to the land class.
    p.game.passengers.pass_class[i] = uint16_t(c.twin);
    go_to_passenger_state(p, i, water::fall_start);
}

// Water up to half the passenger's height sweeps it off its platform, and it
// rises from height rows below the line.
bool swept_away(Program& p, size_t i, const PassengerClass& c) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    // pass_y is the top edge and rows grow downwards. With height 16 on a platform at row 100, the
    // top is 84 and the middle 92, so a water line at 92 sweeps the passenger away and one at 93
    // does not.
    if (pixel(t.pass_y[i]) + (c.height >> 1) < g.water_y) return false;
    // This is exactly the depth at which falling counts the passenger as submerged, so its first
    // step there is lift, not gravity.
    t.pass_y[i] = fine(g.water_y + c.height);
    g.platforms.plat_occupant[size_t(t.pass_from[i])] = -1;
    t.pass_bubble[i] = kNoSprite;
    fall_into_water(p, i, c);
    return true;
}

// A flying craft that touches the passenger knocks it off where it stands.
bool knocked_off(Program& p, size_t i, const PassengerClass& c) {
    const int16_t k = craft_hits_passenger(p, i);
    // A craft_platform of -1 means the craft stands on no platform; one that has landed may touch
    // the passenger without harm. The occupant entry is left to fall_start, which clears it.
    if (k == kNoPlayer || p.game.crafts.craft_platform[size_t(k)] != -1) return false;
    fall_into_water(p, i, c);
    return true;
}

}  // namespace

void walk_towards(PassengerTable& t, size_t i, const PassengerClass& c, int16_t f, int16_t target,
                  bool move) {
    // Callers handle f == target first, since equality would count as a step to the right. A step
    // is 32 fine units, one pixel, so a walker cannot jump over a target that stays still.
    const bool left = f > target;
    show_looping(t, i, left ? c.anim_walk_left : c.anim_walk_right);
    if (move) t.pass_x[i] = int16_t(t.pass_x[i] + (left ? -32 : 32));
}

int16_t craft_hits_passenger(Program& p, size_t i) {
    const PassengerTable& t = p.game.passengers;
    const PassengerClass& c = class_of(p, i);
    return craft_overlapping(p.game, t.pass_x[i], t.pass_y[i],
                             {c.half_width, c.height, c.hit_half_width, c.hit_half_height});
}

void route_next(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    const LevelSet set(p.content.level_set);
    const uint16_t here = t.pass_route[i];
    const uint16_t next = uint16_t(here + kRouteStepBytes);
    // A trip needs two stops, so the route is over when nothing follows the current one: stops A,
    // B, C give the trips A to B and B to C, and the call made at C counts the route as finished.
    // The test comes before the next step is read.
    if (set.ends_route(next)) {
        count_finished_route(g);
        t.pass_sprite[i] = kNoSprite;
        enter(t, i, land::finished);
        return;
    }
    const RouteStep step = set.route_step(here);
    t.pass_to[i] = int16_t(platform_slot(set.route_step(next).platform));
    t.pass_from[i] = int16_t(platform_slot(step.platform));
    t.pass_timer[i] = one_and_half(int16_t(step.wait));
    enter(t, i, land::delay);
}

void delay(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    t.pass_sprite[i] = kNoSprite;
    // A timer of 1 drops to 0 and goes on to the platform test in the same call. Once at 0 it
    // stays there, and the test repeats until the platform is free.
    if (t.pass_timer[i] != 0) {
        t.pass_timer[i] = int16_t(t.pass_timer[i] - 1);
        if (t.pass_timer[i] != 0) return;
    }
    if (p.game.platforms.plat_occupant[size_t(t.pass_from[i])] == -1)
        go_to_passenger_state(p, i, land::appear);
}

void appear(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    const PlatformTable& plat = g.platforms;
    const PassengerClass& c = class_of(p, i);
    const size_t from = size_t(t.pass_from[i]);
    enter(t, i, land::appearing);
    // Claimed before the appearing animation plays, so that another passenger held in delay for
    // this platform keeps waiting.
    g.platforms.plat_occupant[from] = int16_t(i);
    // Puts the feet on the platform's row and the horizontal middle on the door.
    t.pass_y[i] = fine(plat.plat_y[from] - c.height);
    t.pass_x[i] = fine(plat.plat_door_x[from] - c.half_width);
    reset_animation(t, i);
}

void appearing(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    const PassengerClass& c = class_of(p, i);
    if (!tick(t, i, c)) return;
    const int16_t e = sequence_entry(c.anim_appear, t.pass_anim_index[i]);
    // The sequence plays once: its end marker is not a sprite and leads to waiting instead.
    if (e == kSequenceEnd) return go_to_passenger_state(p, i, land::wait_start);
    t.pass_sprite[i] = e;
}

void wait_start(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    enter(t, i, land::waiting);
    reset_animation(t, i);
    // Neither walking (0) nor idle (1), so the idle sequence restarts even if the passenger
    // already stands at the waiting spot.
    t.pass_aux[i] = -1;
    t.pass_bubble[i] = kNoSprite;
}

void waiting(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    const PassengerClass& c = class_of(p, i);
    if (swept_away(p, i, c)) return;
    if (tick(t, i, c)) {
        const int16_t f = int16_t(pixel(t.pass_x[i]) + c.half_width);
        const int16_t wait_x = g.platforms.plat_wait_x[size_t(t.pass_from[i])];
        if (f == wait_x) {
            // The idle sequence starts from its beginning on arrival.
            if (t.pass_aux[i] != 1) t.pass_anim_index[i] = 0;
            show_looping(t, i, c.anim_idle);
            t.pass_aux[i] = 1;
        } else {
            t.pass_aux[i] = 0;
            walk_towards(t, i, c, f, wait_x, true);
        }
    }
    if (knocked_off(p, i, c)) return;
    // The call can begin before the waiting spot is reached. The knock-off test comes first,
    // because a passenger that has just fallen must not be sent to a land state.
    if (empty_craft_on(g, t.pass_from[i])) go_to_passenger_state(p, i, land::call_start);
}

void call_start(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    enter(t, i, land::calling);  // calling_in_water in a water class
    reset_animation(t, i);
    // Destination 4 shows 272 and 5 shows 273; 6 would give 274, the puzzled bubble, so everything
    // from there up is held at 273.
    const int bubble = kCallBubble + t.pass_to[i];
    t.pass_bubble[i] = bubble >= kPuzzledBubble ? kFarBubble : int16_t(bubble);
    t.pass_aux[i] = kCallFrames;
}

void calling(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    const PassengerClass& c = class_of(p, i);
    if (swept_away(p, i, c) || knocked_off(p, i, c)) return;
    const int16_t k = first_craft_on(g, t.pass_from[i]);
    // kNoPlayer is ruled out before k is used as an index. A nonzero cargo_icon marks a craft that
    // already carries something.
    if (k == kNoPlayer || g.crafts.cargo_icon[size_t(k)] != 0)
        return go_to_passenger_state(p, i, land::puzzled_start);
    if (tick(t, i, c)) show_looping(t, i, c.anim_call);
    // Counts on every call, whether or not the animation advances, so the length of the call does
    // not depend on the class's animation speed.
    t.pass_aux[i] = int16_t(t.pass_aux[i] - 1);
    if (t.pass_aux[i] == 0) go_to_passenger_state(p, i, land::board_start);
}

void puzzled_start(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    enter(t, i, land::puzzled);  // puzzled_in_water in a water class
    reset_animation(t, i);
    t.pass_bubble[i] = kPuzzledBubble;
    t.pass_aux[i] = kCallFrames;
}

void puzzled(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    const PassengerClass& c = class_of(p, i);
    if (swept_away(p, i, c) || knocked_off(p, i, c)) return;
    if (tick(t, i, c)) show_looping(t, i, c.anim_call);
    t.pass_aux[i] = int16_t(t.pass_aux[i] - 1);
    if (t.pass_aux[i] != 0) return;
    // A craft that is empty and on the platform by now gets a new call with the full countdown;
    // otherwise the passenger goes back to its waiting spot.
    go_to_passenger_state(p, i,
                          empty_craft_on(g, t.pass_from[i]) ? land::call_start : land::wait_start);
}

void board_start(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    enter(t, i, land::walk_to_craft);  // swim_to_craft in a water class
    reset_animation(t, i);
    t.pass_bubble[i] = kNoSprite;
}

void walk_to_craft(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    const PassengerClass& c = class_of(p, i);
    if (swept_away(p, i, c) || knocked_off(p, i, c)) return;
    // Looked up again on each call, so the walk follows a craft that shifts along the platform and
    // ends in puzzlement if it leaves.
    const int16_t k = first_craft_on(g, t.pass_from[i]);
    if (k == kNoPlayer) return go_to_passenger_state(p, i, land::puzzled_start);
    const bool step = tick(t, i, c);
    // The passenger's middle less the door offset, to compare with the craft's left edge. With
    // half_width 8 and the craft at 100, they match when the passenger's left edge is at 108, its
    // middle at 116.
    const int16_t f = int16_t(pixel(t.pass_x[i]) + c.half_width - kCraftDoor);
    const int16_t craft_px = g.crafts.craft_px[size_t(k)];
    if (f == craft_px) return go_to_passenger_state(p, i, land::board, k);
    walk_towards(t, i, c, f, craft_px, step);
}

void board(Program& p, size_t i, int16_t k) {
    CraftTable& c = p.game.crafts;
    const PassengerClass& pc = class_of(p, i);
    // k is the craft that walk_to_craft reached. The fares are set here and not in begin_ride,
    // because a rescue from the water takes them from the water class.
    c.cargo_fare[size_t(k)] = pc.fare_start;
    c.cargo_min_fare[size_t(k)] = pc.fare_min;
    begin_ride(p, i, k);
}

void begin_ride(Program& p, size_t i, int16_t k) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    const size_t player = size_t(k);
    enter(t, i, land::riding);
    g.crafts.cargo_icon[player] = class_of(p, i).cargo_kind;
    g.crafts.cargo_destination[player] = g.platforms.plat_number[size_t(t.pass_to[i])];
    // riding and alight find their craft through this, so it must stay untouched until the
    // passenger is off.
    t.pass_aux[i] = k;
    t.pass_sprite[i] = kNoSprite;
    t.pass_bonus_timer[i] = kBonusFrames;
    g.platforms.plat_occupant[size_t(t.pass_from[i])] = -1;
}

void riding(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    CraftTable& c = g.crafts;
    const size_t k = size_t(t.pass_aux[i]);
    // Loses one unit per call and stops at the minimum: a fare of 500 with a minimum of 200
    // reaches it after 300 calls. Both are compared as unsigned.
    if (uint16_t(c.cargo_fare[k]) > uint16_t(c.cargo_min_fare[k]))
        c.cargo_fare[k] = int16_t(c.cargo_fare[k] - 1);
    // Runs before the landing test, so with 200 at boarding a landing seen on the 199th call still
    // leaves 1 and earns the bonus, while the 200th leaves 0.
    if (t.pass_bonus_timer[i] > 0) t.pass_bonus_timer[i] = int16_t(t.pass_bonus_timer[i] - 1);
    if (c.craft_platform[k] == t.pass_to[i]) go_to_passenger_state(p, i, land::alight);
}

void alight(Program& p, size_t i, int16_t) {
    GameState& g = p.game;
    PassengerTable& t = g.passengers;
    CraftTable& c = g.crafts;
    const PassengerClass& pc = class_of(p, i);
    const size_t k = size_t(t.pass_aux[i]);
    enter(t, i, land::walk_off);
    c.cargo_icon[k] = 0;
    c.cargo_destination[k] = 0;
    // The reverse of the alignment used for boarding, in fine units: with half_width 6 the
    // passenger starts 10 pixels, or 320 units, right of the craft's left edge.
    t.pass_x[i] = int16_t(c.craft_x[k] + (kCraftDoor - pc.half_width) * 32);
    // The fare goes through uint16_t first, so that one of 32768 or more is not sign-extended when
    // widened.
    g.score += uint32_t(uint16_t(c.cargo_fare[k])) * g.fare_multiplier;
    // A quick delivery only drops a token at the craft's centre; the multiplier itself is not
    // raised here. At the difficulty's limit no token appears.
    if (t.pass_bonus_timer[i] != 0 && g.fare_multiplier < multiplier_limit[g.difficulty]) {
        spawn_item(p, uint16_t(ItemClassId::multiplier_token),
                   int16_t(c.craft_x[k] + fine(craft::kCentre)),
                   int16_t(c.craft_y[k] + fine(craft::kMiddle)), 0, 0);
        start_effect(p, Effect::bonus, 1);
    }
    t.pass_y[i] = fine(g.platforms.plat_y[size_t(t.pass_to[i])] - pc.height);
    reset_animation(t, i);
    g.fare_display_reset = 1;
}

void walk_off(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    const PassengerClass& c = class_of(p, i);
    if (!tick(t, i, c)) return;
    const int16_t door = p.game.platforms.plat_door_x[size_t(t.pass_to[i])];
    const int16_t f = int16_t(pixel(t.pass_x[i]) + c.half_width);
    if (f == door) return go_to_passenger_state(p, i, land::vanish_start);
    walk_towards(t, i, c, f, door, true);
    // Tested again after the step, so vanishing starts on the tick that reaches the door; the test
    // above covers a passenger set down exactly there.
    if (pixel(t.pass_x[i]) + c.half_width == door) go_to_passenger_state(p, i, land::vanish_start);
}

void vanish_start(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    enter(t, i, land::vanishing);
    reset_animation(t, i);
}

void vanishing(Program& p, size_t i, int16_t) {
    PassengerTable& t = p.game.passengers;
    const PassengerClass& c = class_of(p, i);
    if (!tick(t, i, c)) return;
    t.pass_sprite[i] = sequence_entry(c.anim_vanish, t.pass_anim_index[i]);
    // Looks one entry ahead, so the trip ends on the tick that shows the last sprite, whereas
    // appearing waits for the end marker itself.
    if (sequence_entry(c.anim_vanish, int16_t(t.pass_anim_index[i] + 1)) != kSequenceEnd) return;
    // The stop just reached becomes the start of the next trip, so this must come before
    // route_next reads pass_route.
    t.pass_route[i] = uint16_t(t.pass_route[i] + kRouteStepBytes);
    go_to_passenger_state(p, i, land::route_next);
}

}  // namespace zog
