/*
 * Keeps the status bar up to date by comparing the game's values with their shown_ copies and
 * drawing only what differs. The work is spread over frames: a changed score delays the smaller
 * fields, and a cargo icon pair delays the fields after it. reset_status_caches prepares the
 * copies for a new level and must run before its first update. The energy bar is handled apart
 * from these fields, and energy below zero starts the level's end.
 */
#include "game/status_bar.hpp"

#include "game/page_pixels.hpp"
#include "game/sprites.hpp"
#include "program/program.hpp"
#include "state/level_exit.hpp"

namespace zog {

namespace {

// x positions of the fields, for one player and for two.
struct FieldPositions {
    int16_t lives, score, deliveries, destination_1, cargo_1, fare, multiplier, cargo_2,
        destination_2;
};
// The zeros belong to the second player's fields, which are read only when there are two players.
constexpr FieldPositions kFields[2] = {
    {33, 118, 177, 208, 224, 244, 290, 0, 0},
    {33, 114, 169, 199, 215, 232, 305, 258, 274},
};
// The icon number is added to the player's base, so icon 0 is a sprite of its own and not an empty
// place.
constexpr int16_t kCargoSprite[2] = {178, 191};
constexpr int16_t kDestinationSprite[2] = {183, 196};
// Chosen by the number of players, not by the player: sprites 174 and 175 for one, 176 and 177 for
// two.
constexpr int16_t kFrameSprite[2] = {174, 176};

const FieldPositions& fields(const Program& p) {
    return kFields[p.game.player_count == 2];
}

// Changes both digits of a value from 0 to 99, so that both get redrawn: 3 gives 14, and 95 gives
// 6, shown as 06.
uint8_t differing(uint8_t v) {
    return uint8_t(v + 11 >= 100 ? v + 11 - 100 : v + 11);
}

void draw_cargo(Program& p, int player, int16_t cargo_x, int16_t destination_x) {
    CraftTable& c = p.game.crafts;
    const size_t i = size_t(player);
    // Only the cargo icon is remembered, so a destination is redrawn only together with a changed
    // cargo icon.
    c.shown_cargo_icon[i] = c.cargo_icon[i];
    draw_sprite(p, int16_t(kCargoSprite[i] + c.cargo_icon[i]), cargo_x, kIconRow);
    draw_sprite(p, int16_t(kDestinationSprite[i] + c.cargo_destination[i]), destination_x,
                kIconRow);
}

// The bar's column at x, in status rows 3..5.
void bar_column(Program& p, int16_t x, uint8_t colour) {
    for (int16_t row = 3; row <= 5; ++row) page_pixel(p, p.display.status_area, x, row) = colour;
}

// The fields after the score, in a frame whose score did not change; a cargo
// icon pair drawn is this frame's larger field and ends them.
void update_smaller_fields(Program& p, const FieldPositions& at) {
    GameState& g = p.game;
    const CraftTable& c = g.crafts;
    const bool two = g.player_count == 2;
    if (g.deliveries_left != g.shown_deliveries) {
        draw_changed_digits(p, g.deliveries_left, g.shown_deliveries, 2, at.deliveries);
        g.shown_deliveries = g.deliveries_left;
    }
    if (c.cargo_icon[0] != c.shown_cargo_icon[0]) {
        draw_cargo(p, 0, at.cargo_1, at.destination_1);
        return;
    }
    if (two && c.cargo_icon[1] != c.shown_cargo_icon[1]) {
        draw_cargo(p, 1, at.cargo_2, at.destination_2);
        return;
    }
    // The first player's fare goes before the second's when both carry cargo. Without cargo the
    // last fare stays on the bar until fare_display_reset asks for a 0.
    bool show_fare = true;
    uint16_t fare = 0;
    if (c.cargo_icon[0] != 0) {
        fare = uint16_t(c.cargo_fare[0]);
    } else if (two && c.cargo_icon[1] != 0) {
        fare = uint16_t(c.cargo_fare[1]);
    } else {
        show_fare = g.fare_display_reset != 0;
    }
    if (show_fare) {
        if (fare != g.shown_fare) {
            draw_changed_digits(p, fare, g.shown_fare, 4, at.fare);
            g.shown_fare = fare;
        }
        g.fare_display_reset = 0;
    }
    if (g.fare_multiplier != g.shown_multiplier) {
        draw_changed_digits(p, g.fare_multiplier, g.shown_multiplier, 2, at.multiplier);
        g.shown_multiplier = g.fare_multiplier;
    }
}

}  // namespace

std::array<uint8_t, 6> split_digits(uint32_t value, int count) {
    std::array<uint8_t, 6> digits{};
    // Fills from the right with leading zeros, so 42 in four places is 0, 0, 4, 2. Digits beyond
    // count are dropped.
    for (int k = count - 1; k >= 0; --k) {
        digits[size_t(k)] = uint8_t(value % 10);
        value /= 10;
    }
    return digits;
}

void draw_changed_digits(Program& p, uint32_t value, uint32_t old, int count, int16_t x) {
    const auto now = split_digits(value, count), before = split_digits(old, count);
    // Going from 119 to 120 draws only the last two digits, 2 and 0.
    for (int k = 0; k < count; ++k)
        if (now[size_t(k)] != before[size_t(k)])
            draw_sprite(p, int16_t(kDigitSprite + now[size_t(k)]), int16_t(x + k * kDigitWidth),
                        kDigitRow);
}

void reset_status_caches(Program& p) {
    GameState& g = p.game;
    // Lives and multiplier must already hold the level's values, since these copies are derived
    // from them.
    g.shown_lives = differing(g.lives);
    // Adding 111111 changes each of the six digits, carries included: 999999 becomes 1111110 and
    // then 111110. A sum of exactly 1000000 can stay, as its last six digits read 000000.
    g.shown_score = g.score + 111111;
    if (g.shown_score > 1000000) g.shown_score -= 1000000;
    g.shown_deliveries = 99;
    // Differs from 0 in all four places, so a first fare of 0 is drawn in full.
    g.shown_fare = 9999;
    g.shown_multiplier = differing(g.fare_multiplier);
    g.energy_bar_shown = 0;
}

void draw_status_frame(Program& p) {
    const int16_t first = kFrameSprite[p.game.player_count == 2];
    draw_sprite(p, first, 0, kIconRow);
    draw_sprite(p, int16_t(first + 1), 255, kIconRow);
}

void update_status_bar(Program& p) {
    GameState& g = p.game;
    const FieldPositions& at = fields(p);

    if (g.lives != g.shown_lives) {
        draw_changed_digits(p, g.lives, g.shown_lives, 2, at.lives);
        g.shown_lives = g.lives;
    }
    if (g.score > score_max) g.score = score_max;
    if (g.score != g.shown_score) {
        draw_changed_digits(p, g.score, g.shown_score, 6, at.score);
        g.shown_score = g.score;
    } else {
        update_smaller_fields(p, at);
    }

    // Taken again in each update while the energy is negative, so begin_level_exit is called
    // repeatedly, and the bar keeps its last length.
    if (g.energy < 0) {
        g.energy = -1;
        begin_level_exit(g);
        return;
    }
    const uint16_t n = uint16_t(g.energy / kEnergyPerPixel);
    if (n < g.energy_bar_shown) {
        bar_column(p, int16_t(kEnergyBarX + n), 0);
    } else {
        // Growing from 10 to 13 draws columns 10, 11 and 12, and an equal length draws nothing.
        // After a reset the bar is drawn whole, from 0.
        for (uint16_t x = g.energy_bar_shown; x < n; ++x)
            bar_column(p, int16_t(kEnergyBarX + x), kEnergyBarColour);
    }
    g.energy_bar_shown = n;
}

}  // namespace zog
