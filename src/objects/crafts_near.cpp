/*
 * Tests the crafts in play in order against a box or a platform number, with the craft's own size
 * folded into the box's limits so that its position alone is compared.
 */
#include "objects/crafts_near.hpp"

namespace zog {

namespace {

// a + b pixels in fine units, with the game's 16-bit wrap-around.
int16_t fine_offset(int16_t a, int b_pixels) {
    return int16_t(a + b_pixels * 32);
}

}  // namespace

int16_t craft_overlapping(const GameState& g, int16_t x, int16_t y, HitBox b) {
    const CraftTable& c = g.crafts;
    // With height 30 and hit_half_height 10, craft_y may lie from y - 10 to y + 30 pixels, that is
    // y - 320 to y + 960 in fine units: the 20 rows of the craft's box extend the limit upwards.
    const int16_t bottom = fine_offset(y, b.height);
    const int16_t top = fine_offset(y, b.height - 2 * b.hit_half_height - 20);
    const int16_t right = fine_offset(x, b.half_width + b.hit_half_width - 5);
    const int16_t left = fine_offset(x, b.half_width - b.hit_half_width - 26);
    for (int k = 0; k < players_in_play(g); ++k) {
        const size_t i = size_t(k);
        if (c.craft_y[i] <= bottom && c.craft_y[i] >= top && c.craft_x[i] <= right &&
            c.craft_x[i] >= left)
            return int16_t(k);
    }
    return kNoPlayer;
}

int16_t first_craft_on(const GameState& g, int16_t plat) {
    for (int k = 0; k < players_in_play(g); ++k)
        if (g.crafts.craft_platform[size_t(k)] == plat) return int16_t(k);
    return kNoPlayer;
}

bool empty_craft_on(const GameState& g, int16_t plat) {
    for (int k = 0; k < players_in_play(g); ++k)
        if (g.crafts.craft_platform[size_t(k)] == plat && g.crafts.cargo_icon[size_t(k)] == 0)
            return true;
    return false;
}

}  // namespace zog
