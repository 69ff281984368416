/*
 * Puts the VGA into one of two unchained layouts, four pixels to a byte address, and keeps Display
 * in step with the registers. set_layout fills in the sizes and page addresses, clears video
 * memory and ends with a flip. After that flip_pages exchanges the shown and drawn pages, while
 * the background page stays where it is. The waits poll the retrace bit of the input status
 * register, which paces both frames and input checks.
 */
#include "display/display.hpp"

#include <utility>

#include "display/palette.hpp"
#include "input/joystick.hpp"
#include "input/keyboard.hpp"
#include "pc/pc.hpp"
#include "pc/ports.hpp"

namespace zog {

namespace {

enum class Layout { picture, game };

void set_layout(Pc& pc, Display& d, Layout layout) {
    const bool game = layout == Layout::game;
    d.page_rows = game ? 192 : 200;
    d.row_bytes = game ? kGameRowBytes : 80;
    d.page_bytes = uint16_t(d.page_rows * d.row_bytes);
    blank_palette(pc);

    // Chain-4 and doubleword addressing go off and byte addressing goes on, so that the CPU and
    // the scan-out both step through memory one byte per four pixels.
    uint8_t v = vga::read_indexed(pc, vga::kSequencer, vga::kSeqMemoryMode);
    vga::write_indexed(pc, vga::kSequencer, vga::kSeqMemoryMode, v & uint8_t(~0x08));
    v = vga::read_indexed(pc, vga::kCrtc, vga::kCrtcUnderline);
    vga::write_indexed(pc, vga::kCrtc, vga::kCrtcUnderline, v & uint8_t(~0x40));
    v = vga::read_indexed(pc, vga::kCrtc, vga::kCrtcModeControl);
    vga::write_indexed(pc, vga::kCrtc, vga::kCrtcModeControl, v | 0x40);
    // The offset register counts in words: 0x30 gives 96 bytes a row and 0x28 gives 80.
    vga::write_indexed(pc, vga::kCrtc, vga::kCrtcOffset, game ? 0x30 : 0x28);

    // Line compare 0x17F (game: the split starts at screen row 192) or 0x18F
    // (pictures: below the last displayed line).
    vga::write_indexed(pc, vga::kCrtc, vga::kCrtcLineCompare, game ? 0x7F : 0x8F);
    // The line compare is spread over three registers: bit 8 is bit 4 of the overflow register and
    // bit 9 is bit 6 of the maximum scan line. Setting the first and clearing the second makes
    // 0x7F into 0x17F.
    v = vga::read_indexed(pc, vga::kCrtc, vga::kCrtcOverflow);
    v &= uint8_t(~0x10);
    vga::write_indexed(pc, vga::kCrtc, vga::kCrtcOverflow, v);
    vga::write_indexed(pc, vga::kCrtc, vga::kCrtcOverflow, v | 0x10);
    v = vga::read_indexed(pc, vga::kCrtc, vga::kCrtcMaxScanLine);
    vga::write_indexed(pc, vga::kCrtc, vga::kCrtcMaxScanLine, v & uint8_t(~0x40));

    wait_retrace(pc);  // its status read also resets the attribute flip-flop
    // Index and data share one port and take turns, so the order of these accesses matters. Bit 5
    // of the mode control keeps pixel panning from affecting the part below the split.
    pc.out8(vga::kAttribute, vga::kAttrModeControl);
    v = pc.in8(vga::kAttributeRead);
    pc.out8(vga::kAttribute, v | 0x20);
    pc.out8(vga::kAttribute, vga::kAttrPaletteSource);

    d.status_area = 0;
    d.shown_page = game ? kGameShownPage : 0;
    d.draw_page = game ? kGameDrawPage : 0x3E80;
    d.background_page = game ? kGameBackgroundPage : 0x7D00;
    clear_video_memory(pc);
    // This flip also swaps the addresses just set: a picture display starts out showing 0x3E80 and
    // drawing at 0.
    flip_pages(pc, d);
}

}  // namespace

void set_picture_display(Pc& pc, Display& d) {
    set_layout(pc, d, Layout::picture);
}
void set_game_display(Pc& pc, Display& d) {
    set_layout(pc, d, Layout::game);
}

void flip_pages(Pc& pc, Display& d) {
    std::swap(d.shown_page, d.draw_page);
    // The start address takes two writes and the CRTC takes it up at a retrace, so both are made
    // after the current one has ended. Until the next retrace the new draw_page is still on
    // screen, and callers must wait before drawing there.
    while (pc.in8(vga::kInputStatus1) & 0x08) {
    }
    vga::write_indexed(pc, vga::kCrtc, vga::kCrtcStartHigh, uint8_t(d.shown_page >> 8));
    vga::write_indexed(pc, vga::kCrtc, vga::kCrtcStartLow, uint8_t(d.shown_page));
}

void clear_video_memory(Pc& pc) {
    vga::set_map_mask(pc, 0x0F);
    for (uint32_t i = 0; i < 32768; ++i) {
        pc.video_write(uint16_t(i * 2), 0);
        pc.video_write(uint16_t(i * 2 + 1), 0);
    }
}

void wait_retrace_start(Pc& pc) {
    while (!(pc.in8(vga::kInputStatus1) & 0x08)) {
    }
}

void wait_retrace(Pc& pc) {
    // Waiting out a retrace already in progress makes each call end at the start of a new one, so
    // that wait_frames counts whole frames.
    while (pc.in8(vga::kInputStatus1) & 0x08) {
    }
    wait_retrace_start(pc);
}

void wait_frames(Pc& pc, uint16_t n) {
    for (uint16_t i = 0; i < n; ++i) wait_retrace(pc);
}

WaitResult wait_frames_or_input(Pc& pc, Keyboard& k, Joystick& j, uint16_t n) {
    // This result is dropped, so a key change reported at once does not end the wait.
    poll_key_event(pc, k);
    for (uint16_t i = 0; i < n; ++i) {
        KeyEvent e = poll_key_event(pc, k);
        if (e.changed) return {false, e.code};
        if (read_joysticks(pc, j)) return {false, scan::kSpace};
        wait_retrace(pc);
    }
    // A timeout carries the same code as a joystick, so callers must look at timed_out first. With
    // n at 0 this is returned straight away.
    return {true, scan::kSpace};
}

void wait_for_input(Pc& pc, Keyboard& k, Joystick& j) {
    poll_key_event(pc, k);
    for (;;) {
        wait_retrace(pc);
        if (read_joysticks(pc, j)) return;
        if (poll_key_event(pc, k).changed) return;
    }
}

}  // namespace zog
