/*
 * Moves the water line and draws its animated row. update_water_line tints the background page
 * first and then restores the changed row from it, over two calls so that both display pages get
 * it. draw_water_surface also sets water_row_offset, the limit at which move_particles re-seeds a
 * particle.
 */
#include "game/water.hpp"

#include "display/display.hpp"
#include "formats/arith.hpp"
#include "game/page_pixels.hpp"
#include "game/sprites.hpp"
#include "program/program.hpp"

namespace zog {

void update_water_line(Program& p) {
    GameState& g = p.game;
    if (g.water_redraw_pending) {
        g.water_redraw_pending = 0;  // the second page receives the last change
    } else {
        // Must stay unchanged through the pending call, which restores this same row again.
        g.water_old_y = g.water_y;
        g.frame_parity ^= 1;
        if (g.frame_parity == 0) {
            g.water_level = int16_t(g.water_level + g.level.water_speed());
            if (g.water_level < 0) g.water_level = 0;
        }
        // The level counts 32nds of a row: 320 is row 10, 319 already row 9.
        g.water_y = asr16(g.water_level, 5);
        if (g.water_y == g.water_old_y) return;
        const uint16_t background = p.display.background_page;
        for (int16_t x = 0; x < kSurfaceColumns; ++x)
            page_pixel(p, background, x, g.water_old_y) |= kWaterTint;
        g.water_redraw_pending = 1;
    }
    restore_rect(p.pc, p.display, 0, g.water_old_y, kSurfaceColumns, 1);
}

void draw_water_surface(Program& p) {
    GameState& g = p.game;
    g.wave_delay = uint8_t(g.wave_delay - 1);
    if (int8_t(g.wave_delay) < 0) {
        g.wave_delay = kPhaseFrames;
        g.wave_phase =
            g.wave_phase == 0 ? uint16_t(kSurfacePhases - 1) : uint16_t(g.wave_phase - 1);
    }
    g.water_row_offset = uint16_t(g.water_y * kGameRowBytes);
    const auto& rows = p.content.water_surface;
    const size_t from = size_t(g.wave_phase) * kSurfaceColumns;
    // Surface data too short for this phase draws nothing.
    if (rows.size() < from + kSurfaceColumns) return;
    const uint16_t page = p.display.draw_page;
    for (int16_t x = 0; x < kSurfaceColumns; ++x)
        page_pixel(p, page, x, g.water_y) = rows[from + size_t(x)];
}

}  // namespace zog
