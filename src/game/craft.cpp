#include "game/craft.hpp"

#include <algorithm>

#include "formats/arith.hpp"
#include "game/page_pixels.hpp"
#include "game/sprites.hpp"
#include "input/joystick.hpp"
#include "program/program.hpp"
#include "state/level_exit.hpp"

namespace zog {

namespace {

using namespace craft;

struct ProbePoint {
    int16_t dx, dy;
};
constexpr ProbePoint kProbe[] = {{5, 0},  {17, 0},  {25, 0}, {5, 6},   {25, 6},
                                 {5, 12}, {25, 12}, {5, 19}, {17, 19}, {25, 19}};

bool within_field(int16_t px, int16_t py) {
    return px > kFieldLeft && px < kFieldRight && py > kFieldTop && py < kFieldBottom;
}

int16_t limit_speed(int v) {
    return int16_t(std::clamp(v, -int(kSpeedLimit), int(kSpeedLimit)));
}

int16_t bounce(int16_t v) {
    return asr16(int16_t(-v), 1);
}

int16_t magnitude(int16_t v) {
    return int16_t(v < 0 ? -v : v);
}

// Moves `pos` towards `target` one pixel at a time, testing the probe shifted
// k pixels in the direction of motion; `hits_at(±k)` is that test. On a hit the
// position stays at the last free pixel moving forwards, and one pixel back
// from there moving backwards. Returns whether it hit.
template <class Probe>
bool sweep(int16_t& pos, int16_t target, Probe hits_at) {
    const bool forward = target > pos;
    const int step = forward ? 32 : -32;
    for (int k = 1;; ++k) {
        const int16_t s = int16_t(pos + step * (k - 1));
        if (hits_at(int16_t(forward ? k : -k))) {
            pos = forward ? int16_t(s & ~31) : int16_t((s & ~31) + 32);
            return true;
        }
        const int next = pos + step * k;
        if (forward ? next >= target : next <= target) {
            pos = target;
            return false;
        }
    }
}

// Where the craft is against the water line before it moves.
enum class Water { above, surface, in };

Water water_contact(const GameState& g, size_t i) {
    const int d = g.crafts.craft_py[i] - g.water_y + kWaterLineOffset;
    return d > 0 ? Water::in : d < 0 ? Water::above : Water::surface;
}

void spend(GameState& g, int16_t energy) {
    g.energy = int16_t(g.energy - energy);
}

void add_effort(CraftTable& c, size_t i, int16_t effort) {
    c.craft_effort[i] = int16_t(c.craft_effort[i] + effort);
}

// A craft off its platform: the wind and the side keys change its horizontal
// speed, and it moves by it, bouncing back off what it meets.
void move_sideways(Program& p, int player, Water water) {
    GameState& g = p.game;
    CraftTable& c = g.crafts;
    const size_t i = size_t(player);
    if (water == Water::above && g.level.wind() != 0) {
        c.craft_vx[i] = int16_t(c.craft_vx[i] + (g.level.wind() == 1 ? -kWindPush : kWindPush));
        c.craft_vy[i] = int16_t(c.craft_vy[i] + kWindSink);
    }
    int v = c.craft_vx[i];
    if (g.input(Control::left, player) != 0) {
        v -= kSidePush;
        add_effort(c, i, kSideEffort);
    } else if (g.input(Control::right, player) != 0) {
        v += kSidePush;
        add_effort(c, i, kSideEffort);
    }
    c.craft_vx[i] = limit_speed(v);
    int16_t n = int16_t(c.craft_x[i] + asr16(c.craft_vx[i], 6));
    if (n < kMinX) n = kMinX, c.craft_vx[i] = 0;
    if (n > kMaxX) n = kMaxX, c.craft_vx[i] = 0;
    if (asr16(n, 5) == c.craft_px[i]) {
        c.craft_x[i] = n;
    } else {
        const int16_t px = c.craft_px[i], py = c.craft_py[i];
        if (sweep(c.craft_x[i], n, [&](int16_t k) { return probe_hits(p, int16_t(px + k), py); })) {
            c.craft_vx[i] = bounce(c.craft_vx[i]);
            c.craft_impact[i] = int16_t(2 * magnitude(c.craft_vx[i]));
        }
    }
    c.craft_px[i] = asr16(c.craft_x[i], 5);
}

// The vertical speed after gravity, the down key, the water's brake and lift,
// and the up key, with the energy they cost. Rising water lifts a craft off its
// platform; so does the up key, which does nothing in the water.
int vertical_speed(GameState& g, int player, Water water) {
    CraftTable& c = g.crafts;
    const size_t i = size_t(player);
    int v = c.craft_vy[i];
    bool up_key = false;
    if (water == Water::in) {
        spend(g, kEnergyInWater);
        if (v > 0) {
            v -= kWaterBrake;
        } else {
            v -= kWaterLift;
            c.craft_platform[i] = -1;
        }
    } else if (water == Water::above && c.craft_platform[i] < 0) {
        v += kGravity;
        spend(g, kEnergyFlying);
        if (g.input(Control::down, player) != 0) {
            v += kDive;
            add_effort(c, i, kDownEffort);
        } else {
            up_key = true;
        }
    } else {
        up_key = true;  // standing on a platform, or resting at the surface
    }
    if (up_key && g.input(Control::up, player) != 0) {
        spend(g, kEnergyUp);
        v -= kLift;
        add_effort(c, i, kUpEffort);
        c.craft_platform[i] = -1;
    }
    return v;
}

// Moves the craft by the vertical speed v, held at the floating line in the
// water, bouncing back off what it meets; true after a bounce off something
// below it.
bool move_vertically(Program& p, int player, int v, Water water) {
    GameState& g = p.game;
    CraftTable& c = g.crafts;
    const size_t i = size_t(player);
    c.craft_vy[i] = limit_speed(v);
    int16_t n = int16_t(c.craft_y[i] + asr16(c.craft_vy[i], 6));
    if (n < kMinY) n = kMinY, c.craft_vy[i] = 0;
    if (n > kMaxY) n = kMaxY, c.craft_vy[i] = 0;
    if (water == Water::in && asr16(n, 5) - g.water_y + kWaterLineOffset <= 0) {
        c.craft_vy[i] = 0;
        n = int16_t(shl16(g.water_y, 5) - kWaterLineOffset * 32);
    }
    if (asr16(n, 5) == c.craft_py[i]) {
        c.craft_y[i] = n;
        return false;
    }
    const bool moving_down = n > c.craft_y[i];
    const int16_t px = c.craft_px[i], py = c.craft_py[i];
    if (!sweep(c.craft_y[i], n, [&](int16_t k) { return probe_hits(p, px, int16_t(py + k)); }))
        return false;
    c.craft_vy[i] = bounce(c.craft_vy[i]);
    c.craft_impact[i] = std::max(c.craft_impact[i], int16_t(2 * magnitude(c.craft_vy[i])));
    return moving_down && c.craft_vy[i] < 0;
}

// The first platform whose top lies at the craft's landing row and under its
// centre takes it, at rest.
void land_on_platform(GameState& g, size_t i) {
    CraftTable& c = g.crafts;
    const int16_t row = int16_t(asr16(c.craft_y[i], 5) + kLandingRow);
    const int16_t centre = int16_t(c.craft_px[i] + kCentre);
    const PlatformTable& t = g.platforms;
    for (size_t k = 0; k < kPlatformSlots && t.plat_left[k] >= 0; ++k) {
        if (t.plat_y[k] == row && t.plat_left[k] <= centre && centre <= t.plat_right[k]) {
            c.craft_platform[i] = int16_t(k);
            c.craft_vx[i] = c.craft_vy[i] = 0;
            return;
        }
    }
}

}  // namespace

bool probe_hits(Program& p, int16_t x, int16_t y) {
    const uint16_t page = p.display.background_page;
    for (const ProbePoint& at : kProbe)
        if (page_pixel(p, page, int16_t(x + at.dx), int16_t(y + at.dy)) & kSolidGround) return true;
    return false;
}

KeyEvent read_controls(Program& p) {
    const KeyEvent event = poll_key_event(p.pc, p.keyboard);
    GameState& g = p.game;
    const int players = g.player_count == 2 ? 2 : 1;
    if (g.control_device[0] >= 0 || (players == 2 && g.control_device[1] >= 0))
        read_joysticks(p.pc, p.joystick);
    for (int player = 0; player < players; ++player) {
        const int16_t stick = g.control_device[size_t(player)];
        if (stick < 0) continue;
        for (int f = 0; f < 5; ++f) g.input(Control(f), player) = 0;
        const Joystick& j = p.joystick;
        const auto& limits = j.thresholds[size_t(stick)];
        const int16_t x = int16_t(j.joystick_axis[size_t(stick)]);
        const int16_t y = int16_t(j.joystick_axis[2 + size_t(stick)]);
        if (x <= int16_t(limits[0].axis_low)) {
            g.input(Control::left, player) = -1;
        } else if (x >= int16_t(limits[0].axis_high)) {
            g.input(Control::right, player) = -1;
        }
        if (y <= int16_t(limits[1].axis_low)) {
            g.input(Control::up, player) = -1;
        } else if (y >= int16_t(limits[1].axis_high)) {
            g.input(Control::down, player) = -1;
        }
        if (j.joystick_buttons[size_t(stick)] != 0) g.input(Control::fire, player) = -1;
    }
    return event;
}

void update_craft(Program& p, int player) {
    GameState& g = p.game;
    CraftTable& c = g.crafts;
    const size_t i = size_t(player);
    const Water water = water_contact(g, i);
    spend(g, kEnergyAlways);
    c.craft_impact[i] = 0;
    c.craft_effort[i] = 0;
    if (c.craft_platform[i] < 0) move_sideways(p, player, water);
    const bool bounced_off_ground =
        move_vertically(p, player, vertical_speed(g, player, water), water);
    const int16_t limit = crash_limit[g.difficulty];
    if (bounced_off_ground && c.craft_impact[i] < limit) land_on_platform(g, i);
    c.craft_py[i] = asr16(c.craft_y[i], 5);
    if (c.craft_impact[i] >= limit) begin_level_exit(g);
}

void erase_craft(Program& p, int player) {
    CraftTable& c = p.game.crafts;
    const size_t i = size_t(player);
    if (within_field(c.craft_old_px[i], c.craft_old_py[i]))
        restore_sprite_rect(p, c.craft_old_frame[i], c.craft_old_px[i], c.craft_old_py[i]);
    c.craft_old_frame[i] = c.craft_frame[i];
    c.craft_old_px[i] = c.craft_px[i];
    c.craft_old_py[i] = c.craft_py[i];
}

void draw_craft(Program& p, int player) {
    CraftTable& c = p.game.crafts;
    const size_t i = size_t(player);
    c.craft_anim[i] = int16_t(c.craft_anim[i] - std::min(c.craft_effort[i], kMaxEffortSpent));
    if (c.craft_anim[i] < 0) {
        c.craft_anim[i] = int16_t(c.craft_anim[i] + kAnimationPeriod);
        c.craft_frame[i] = int16_t(c.craft_frame[i] + 1);
        if (c.craft_frame[i] >= kFirstFrame[i] + kFramesPerPlayer)
            c.craft_frame[i] = kFirstFrame[i];
    }
    if (within_field(c.craft_px[i], c.craft_py[i]))
        draw_sprite(p, c.craft_frame[i], c.craft_px[i], c.craft_py[i]);
}

}  // namespace zog
