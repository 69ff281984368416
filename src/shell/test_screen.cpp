/*
 * Exercises the display in two parts: a full-screen pattern with fades, then a bar moving over a
 * background by page flipping in the game's display mode. Esc or Q in the first part skips the
 * second; in the second they end the screen.
 */
#include "shell/test_screen.hpp"

#include "display/display.hpp"
#include "display/palette.hpp"
#include "display/vga_registers.hpp"
#include "input/keyboard.hpp"
#include "shell/program.hpp"

namespace zog {

namespace {

bool leaves(uint8_t code) {
    code &= 0x7F;
    return code == scan::kEsc || code == scan::kQ;
}

// Colours 1..63 a warm ramp, 64..127 a cool one, 128..191 greys.
void build_palette(Program& p) {
    auto& pal = p.palette.source_palette;
    pal.fill(0);
    // Components run from 0 to 63. For i = 10, colour 10 is 10, 7, 3, colour 74 is 2, 5, 10 and
    // colour 138 is 10, 10, 10; from 192 on all stay black.
    for (int i = 0; i < 64; ++i) {
        pal[size_t(3 * (i))] = uint8_t(i);
        pal[size_t(3 * (i)) + 1] = uint8_t(i * 3 / 4);
        pal[size_t(3 * (i)) + 2] = uint8_t(i / 3);
        pal[size_t(3 * (64 + i))] = uint8_t(i / 4);
        pal[size_t(3 * (64 + i)) + 1] = uint8_t(i / 2);
        pal[size_t(3 * (64 + i)) + 2] = uint8_t(i);
        for (int k = 0; k < 3; ++k) pal[size_t(3 * (128 + i) + k)] = uint8_t(i);
    }
}

void picture_part(Program& p, bool& quit) {
    build_palette(p);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            int dx = x - 160, dy = y - 100;
            int ring = (dx * dx + dy * dy) / 160;
            // The remainder plus 1 keeps to the warm ramp, 1 to 63: at the centre ring is 0 and
            // 160 ^ 100 is 196, giving 12 and so colour 13.
            p.picture_buffer[size_t(y * 320 + x)] = uint8_t(1 + (ring + (x ^ y) / 16) % 63);
        }
    }
    copy_picture_to_page(p);
    flip_pages(p);
    fade_in(p);
    WaitResult r = wait_frames_or_input(p, 140);
    fade_out(p);
    quit = leaves(r.code) && !r.timed_out;
}

void fill(Program& p, uint16_t page, int x0, int y0, int w, int h, uint8_t colour) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            // Each byte address covers four pixels, one per plane: x = 10 is plane 2, mask 4, byte
            // 2 of the row. All planes are opened again at the end.
            vga::set_map_mask(p.pc, uint8_t(1 << (x & 3)));
            p.pc.video_write(uint16_t(page + y * kGameRowBytes + (x >> 2)), colour);
        }
    }
    vga::set_map_mask(p.pc, 0x0F);
}

void game_part(Program& p) {
    set_game_display(p);
    const Display& d = p.display;
    // Background: bands of the cool ramp; status area: the warm ramp.
    for (int band = 0; band < 16; ++band)
        fill(p, d.draw_page, 0, band * 12, 320, 12, uint8_t(64 + 8 + band * 3));
    save_background(p);
    flip_pages(p);
    restore_page(p);
    for (int x = 0; x < 320; x += 8) fill(p, d.status_area, x, 0, 8, 8, uint8_t(8 + x / 6));
    int x = 0, old_x[2] = {0, 0};
    int16_t fade = 0;
    for (;;) {
        if (fade >= 0 && fade <= 256) {
            set_faded_palette(p, uint16_t(fade));
            fade = int16_t(fade + 4);
        } else {
            wait_retrace(p);
        }
        if (fade < 0) break;
        // With two pages, the page now drawn still has the bar from two frames ago, whose x is
        // old_x[0].
        restore_rect(p, int16_t(old_x[0]), 40, 24, 112);
        old_x[0] = old_x[1];
        fill(p, d.draw_page, x, 40, 24, 112, uint8_t(150 + x % 40));
        old_x[1] = x;
        x = (x + 2) % 296;
        flip_pages(p);
        KeyEvent e = poll_key_event(p);
        // Keys count only after the fade-in is done, when fade has reached 260.
        if (e.changed && leaves(e.code) && fade > 256) {
            fade_out(p);
            fade = -1;
        }
    }
}

}  // namespace

void run_test_screen(Program& p) {
    p.screen = Screen::test_screen;
    bool quit = false;
    picture_part(p, quit);
    if (!quit) game_part(p);
}

}  // namespace zog
