#pragma once
// What the game objects ask about the crafts: which craft touches a thing,
// stands on a platform or sits on the water. Every scan takes player 0 first,
// player 1 only in team mode, and the first match wins.
#include <cstddef>
#include <cstdint>

#include "state/game_state.hpp"

namespace zog {

inline constexpr int16_t kNoPlayer = -1;

inline int players_in_play(const GameState& g) {
    return g.player_count == 2 ? 2 : 1;
}

// The size of a thing's box against a craft, in pixels: its reference point
// (the feet's middle) lies half_width right of and height below the sprite's
// top-left; the box reaches hit_half_width either side of it and
// 2 * hit_half_height up from it.
struct HitBox {
    int16_t half_width, height, hit_half_width, hit_half_height;
};

// The first player whose craft's box (5 to 26 pixels right of craft_x, from
// craft_y to 20 rows below) overlaps, edges included, the box of a thing whose
// sprite's top-left is at fine (x, y); kNoPlayer when none does.
int16_t craft_overlapping(const GameState& g, int16_t x, int16_t y, HitBox box);

// The first player whose craft stands on platform `plat`, whatever it carries.
int16_t first_craft_on(const GameState& g, int16_t plat);
// Whether a craft with nothing on board stands on platform `plat`.
bool empty_craft_on(const GameState& g, int16_t plat);

// A craft sits on the water when its sprite's top is 18 rows above the line.
inline bool sits_on_water(const GameState& g, int player) {
    return g.crafts.craft_py[size_t(player)] + 18 == g.water_y;
}

}  // namespace zog
