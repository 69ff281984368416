#pragma once
// Sprites on the screen: the one drawing operation over the sprite set, with
// transparency, the water tint and the status-area target.
#include <cstdint>
#include <span>

#include "formats/sprite_set.hpp"
#include "state/content.hpp"

namespace zog {

struct Program;

// The play field's height: a y at or below it draws into the status area.
inline constexpr int16_t kPlayFieldRows = 192;

// The title logo: its middle piece (whose width a scene narrows) and its two ends.
inline constexpr int16_t kTitleLogoMiddle = 214;
inline constexpr int16_t kTitleLogoLeft = 215;
inline constexpr int16_t kTitleLogoRight = 216;

// Draws sprite n with its top-left corner at (x, y): into the draw page, or for
// y >= 192 into the status area at row y - 192. Colour 0 is transparent; rows
// below the water line get bit 6. No clipping: the caller keeps it within the
// page's margins (x -32 .. 352 - width, y -20 .. 212 - height).
void draw_sprite(Program& p, int16_t n, int16_t x, int16_t y);

// Erases sprite n drawn at (x, y) by copying its rectangle from the background page.
void restore_sprite_rect(Program& p, int16_t n, int16_t x, int16_t y);

// Draws tile `sprite` into the cell (column, row) of the 20 x 16 grid.
void draw_cell(Program& p, uint8_t sprite, int16_t column, int16_t row);

}  // namespace zog
