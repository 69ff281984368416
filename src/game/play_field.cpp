/*
 * Draws the tile map row by row into the draw page; the last row starts at y 180.
 */
#include "game/play_field.hpp"

#include "game/sprites.hpp"
#include "program/program.hpp"

namespace zog {

void draw_map(Program& p) {
    for (int16_t row = 0; row < kMapRows; ++row)
        for (int16_t column = 0; column < kMapColumns; ++column)
            draw_cell(p, p.game.tile_map[size_t(row * kMapColumns + column)], column, row);
}

}  // namespace zog
