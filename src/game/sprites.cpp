#include "game/sprites.hpp"

#include "display/display.hpp"
#include "formats/arith.hpp"
#include "game/play_field.hpp"
#include "pc/ports.hpp"
#include "program/program.hpp"

namespace zog {

// The one entry that changes at run time: a scene narrows the title logo's
// middle piece. Columns are stored one after another, so fewer are drawn.
SpriteEntry table_entry(const Program& p, int16_t n) {
    SpriteEntry e = sprite_entry(p.content, n);
    if (n == kTitleLogoMiddle && e.width > p.front_end.title_logo_width)
        e.width = p.front_end.title_logo_width;
    return e;
}

void draw_sprite(Program& p, int16_t n, int16_t x, int16_t y) {
    const std::span<const uint8_t> pixels = sprite_pixels(p.content, n);
    if (pixels.empty()) {
        if (n < 0 || n >= kSpriteCount) ++p.sprite_faults;
        return;
    }
    const SpriteEntry e = table_entry(p, n);
    int32_t row = y;
    uint16_t target = p.display.draw_page;
    if (y >= kPlayFieldRows) {
        row = y - kPlayFieldRows;
        target = p.display.status_area;
    }
    // Rows 0..w lie at or above the water surface; the three cases (all, none,
    // some under water) come down to the first tinted row.
    const int32_t w = int32_t(p.game.water_y) - row;
    const int first_tinted = w < 0 ? 0 : w >= e.height ? e.height : int(w) + 1;

    // Column by column: one plane per column, the next byte after every fourth.
    uint16_t column_at = uint16_t(int32_t(target) + row * kGameRowBytes + asr16(x, 2));
    int plane = x & 3;
    const uint8_t* source = pixels.data();
    for (int i = 0; i < e.width; ++i) {
        vga::set_map_mask(p.pc, uint8_t(1 << plane));
        uint16_t at = column_at;
        for (int k = 0; k < e.height; ++k, ++source, at = uint16_t(at + kGameRowBytes)) {
            const uint8_t colour = *source;
            if (colour == 0) continue;
            p.pc.video_write(at, k < first_tinted ? colour : uint8_t(colour | kWaterTint));
        }
        if (++plane == 4) {
            plane = 0;
            ++column_at;
        }
    }
    vga::set_map_mask(p.pc, 0x0F);
}

void restore_sprite_rect(Program& p, int16_t n, int16_t x, int16_t y) {
    if (n < 0 || n >= kSpriteCount) ++p.sprite_faults;
    const SpriteEntry e = table_entry(p, n);
    restore_rect(p.pc, p.display, x, y, e.width, e.height);
}

void draw_cell(Program& p, uint8_t sprite, int16_t column, int16_t row) {
    draw_sprite(p, sprite, int16_t(column * kCellWidth), int16_t(row * kCellHeight));
}

}  // namespace zog
