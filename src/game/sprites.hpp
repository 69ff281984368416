#pragma once
// Sprites: the directory of 664 entries {u16 data offset, u8 width, u8 height},
// the four banks that hold their pixels column by column, and the one drawing
// operation with transparency, the water tint and the status-area target.
#include <cstdint>
#include <span>

#include "game/content.hpp"

namespace zog {

struct Program;

// The play field's height: a y at or below it draws into the status area.
inline constexpr int16_t kPlayFieldRows = 192;
// Bit 6 of a colour: the pixel is under water.
inline constexpr uint8_t kWaterTint = 0x40;

// The title logo: its middle piece (whose width a scene narrows) and its two ends.
inline constexpr int16_t kTitleLogoMiddle = 214;
inline constexpr int16_t kTitleLogoLeft = 215;
inline constexpr int16_t kTitleLogoRight = 216;

struct SpriteEntry {
    uint16_t data = 0;  // byte offset within the sprite's bank
    uint8_t width = 0;
    uint8_t height = 0;
};

// The bank that holds sprite n (0..663).
constexpr int sprite_bank(int n) {
    return n <= 216 ? 0 : n <= 297 ? 1 : n <= 546 ? 2 : 3;
}

// Entry n of the directory; an empty entry for a number outside 0..663.
SpriteEntry sprite_entry(const Content& c, int16_t n);

// Sprite n's pixel bytes, column by column; empty when the entry does not lie
// within its bank (a damaged set draws nothing rather than reading past it).
std::span<const uint8_t> sprite_pixels(const Content& c, int16_t n);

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
