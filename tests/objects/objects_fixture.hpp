#pragma once
// A fixture level set up and played frame by frame, with the crafts put where
// a test needs them through their state fields. While `crafts_move` is false
// the level is held in its fade-in, where the frame loop leaves the crafts
// alone, so that a craft stays exactly where the test put it.
#include <string_view>

#include "game/frame_loop.hpp"
#include "game/game_fixture.hpp"
#include "objects/classes.hpp"

namespace zog::test {

// The fixture's default platforms, in pixels: both at row 120.
inline constexpr int16_t kPlatformRow = 120;
inline constexpr int16_t kWaitX0 = 60, kDoorX0 = 30, kObjectX0 = 50;
inline constexpr int16_t kWaitX1 = 260, kDoorX1 = 290, kObjectX1 = 270;

class Play {
  public:
    explicit Play(const FixtureLevel& level = {}, uint16_t players = 1) : gm({level}) {
        g().player_count = players;
        g().lives = 3;
        g().fare_multiplier = 1;
        NoGameScreens none;
        set_up_level(gm.p(), none);
    }
    explicit Play(uint16_t players) : Play(FixtureLevel{}, players) {}

    Program& p() { return gm.p(); }
    GameState& g() { return gm.g(); }
    PassengerTable& pass() { return g().passengers; }
    ObjectTable& obj() { return g().objects; }
    ItemTable& items() { return g().items; }
    CraftTable& crafts() { return g().crafts; }

    // One frame of the loop; false once the level has ended.
    bool frame() {
        if (!crafts_move && g().fade_step > 0) g().fade_level = 0;
        if (!frame_wait(p())) return false;
        frame_work(p());
        return true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until passenger `slot` is in the named state; the frames it took,
    // or -1 when it is not there within `limit`.
    int until_passenger(size_t slot, std::string_view state, int limit = 2000) {
        for (int n = 0; n <= limit; ++n, frame())
            if (passenger_state(slot) == state) return n;
        return -1;
    }
    int until_object(size_t slot, std::string_view state, int limit = 2000) {
        for (int n = 0; n <= limit; ++n, frame())
            if (object_state(slot) == state) return n;
        return -1;
    }
    std::string_view passenger_state(size_t slot) {
        return state_name(pass().pass_class[slot], pass().pass_handler[slot]);
    }
    std::string_view passenger_class(size_t slot) { return class_name(pass().pass_class[slot]); }
    std::string_view object_state(size_t slot) {
        return state_name(obj().obj_class[slot], obj().obj_handler[slot]);
    }
    std::string_view item_state(size_t slot) {
        return state_name(items().item_class[slot], items().item_handler[slot]);
    }

    // Craft `player` with its sprite's top-left at fine (x, y), flying.
    void place(int player, int x, int y, int vx = 0, int vy = 0) {
        const size_t i = size_t(player);
        CraftTable& c = crafts();
        c.craft_x[i] = int16_t(x);
        c.craft_y[i] = int16_t(y);
        c.craft_px[i] = int16_t(x >> 5);
        c.craft_py[i] = int16_t(y >> 5);
        c.craft_vx[i] = int16_t(vx);
        c.craft_vy[i] = int16_t(vy);
        c.craft_platform[i] = -1;
    }
    // Craft `player` standing on platform `plat` with its centre at pixel x.
    void park(int player, int plat, int centre_x) {
        place(player, (centre_x - 16) * 32, (g().platforms.plat_y[size_t(plat)] - 20) * 32);
        crafts().craft_platform[size_t(player)] = int16_t(plat);
    }
    // Craft `player` resting on the water line with its left edge at pixel x.
    void float_craft(int player, int x) { place(player, x * 32, (g().water_y - 18) * 32); }
    // Far from everything, flying.
    void away(int player) { place(player, 150 * 32, 10 * 32); }
    void load(int player, int16_t cargo) { crafts().cargo_icon[size_t(player)] = cargo; }
    // The water line at pixel row `row`, standing still.
    void flood(int16_t row) {
        g().water_level = int16_t(row * 32);
        g().water_y = row;
    }

    bool crafts_move = false;
    GameMachine gm;
};

}  // namespace zog::test
