/*
 * Copies rectangles and whole pages within video memory through the VGA latches, and spreads a
 * linear picture over the four planes. Restoring goes from the background page to the draw page,
 * saving goes the other way. The latched copies need write mode 1 and a map mask of 0x0F, so each
 * function puts back the state it changes.
 */
#include "display/display.hpp"
#include "formats/arith.hpp"
#include "pc/pc.hpp"
#include "pc/ports.hpp"

namespace zog {

namespace {

// A latched copy: in write mode 1 each byte read loads all four planes and
// each byte written stores them, so one byte moves four pixels.
void latched_copy(Pc& pc, uint16_t from, uint16_t to, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        // The read is made for its effect on the latches; write mode 1 stores those and ignores
        // the 0.
        pc.video_read(uint16_t(from + i));
        pc.video_write(uint16_t(to + i), 0);
    }
}

}  // namespace

void restore_rect(Pc& pc, const Display& d, int16_t x, int16_t y, int16_t w, int16_t h) {
    const uint16_t start = uint16_t(int16_t(y * kGameRowBytes) + asr16(x, 2));
    // Counts every byte the rectangle touches: x = 3 and w = 32 give 38 / 4 = 9. The copy
    // therefore widens to whole groups of four pixels.
    const uint16_t bytes = uint16_t(((x & 3) + w + 3) / 4);
    uint16_t from = uint16_t(d.background_page + start);
    uint16_t to = uint16_t(d.draw_page + start);
    vga::set_write_mode(pc, 1);
    for (int16_t row = 0; row < h; ++row) {
        latched_copy(pc, from, to, bytes);
        from = uint16_t(from + kGameRowBytes);
        to = uint16_t(to + kGameRowBytes);
    }
    vga::set_write_mode(pc, 0);
}

void restore_page(Pc& pc, const Display& d) {
    restore_rect(pc, d, 0, 0, 320, int16_t(d.page_rows));
}

void save_background(Pc& pc, const Display& d) {
    vga::set_write_mode(pc, 1);
    latched_copy(pc, d.draw_page, d.background_page, d.page_bytes);
    vga::set_write_mode(pc, 0);
}

void copy_picture_to_page(Pc& pc, const Display& d, const PictureBuffer& picture) {
    for (uint16_t k = 0; k < d.page_bytes; ++k) {
        for (uint8_t plane = 0; plane < 4; ++plane) {
            vga::set_map_mask(pc, uint8_t(1 << plane));
            // Pixel k * 4 + plane goes to byte k of that plane, so pixel 6 lands in byte 1 of
            // plane 2.
            pc.video_write(uint16_t(d.draw_page + k), picture[size_t(k) * 4 + plane]);
        }
    }
    vga::set_map_mask(pc, 0x0F);
}

}  // namespace zog
