/*
 * Reads one line of text from the keyboard into the caller's buffer, redrawing it on each pass.
 * run_text_entry holds the loop and the TextEntry state: a pass waits for the retrace, writes the
 * cursor into the buffer itself, draws, then takes at most one key. Because the cursor occupies a
 * buffer cell, Backspace and Enter have to wipe it.
 */
#include "shell/text_entry.hpp"

#include <algorithm>
#include <array>

#include "display/display.hpp"
#include "input/keyboard.hpp"
#include "program/program.hpp"
#include "shell/screen_text.hpp"

namespace zog {

namespace {

constexpr uint8_t kBackspace = 0x08, kEnter = 0x0D;
constexpr uint8_t kCursor = '?';
constexpr size_t kLongestLine = 20;

bool accepted(uint8_t c, const EntryRules& rules) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c == ' ' && rules.accepts_space);
}

void draw_line(Program& p, std::span<const uint8_t> buffer, int16_t y) {
    // One element more than the longest copy and zero-filled, so a zero follows the text at any
    // length.
    std::array<uint8_t, kLongestLine + 1> line{};
    std::copy_n(buffer.begin(), std::min(buffer.size(), kLongestLine), line.begin());
    restore_rect(p.pc, p.display, 0, y, 320, 16);
    draw_text(p, line, y);
    flip_pages(p.pc, p.display);
}

}  // namespace

void blink_cursor(TextEntry& e) {
    e.b = uint8_t(e.b - 1);
    if (e.i < e.buffer.size()) e.buffer[e.i] = (e.b & 0x10) ? kCursor : uint8_t(' ');
}

bool type_character(TextEntry& e, uint8_t c, const EntryRules& rules) {
    const size_t n = e.buffer.size();
    if (c >= 'a' && c <= 'z') c = uint8_t(c - 'a' + 'A');
    if (c == kBackspace) {
        if (e.i == 0) return false;
        if (e.i < n) e.buffer[e.i] = ' ';
        --e.i;
        e.buffer[e.i] = ' ';
        // From 0 the next pass counts to 255, where bit 4 is set, so the cursor shows at once and
        // stays for 16 passes.
        e.b = 0;
    } else if (c == kEnter) {
        if (e.i < n) e.buffer[e.i] = ' ';
        return true;
    } else if (accepted(c, rules) && e.i < n) {
        e.buffer[e.i++] = c;
        e.b = 0;
    }
    return false;
}

void end_entry(TextEntry& e, const EntryRules& rules) {
    if (e.i == 0) std::copy(rules.when_empty.begin(), rules.when_empty.end(), e.buffer.begin());
}

void run_text_entry(Program& p, std::span<uint8_t> buffer, const EntryRules& rules) {
    TextEntry e{buffer};
    for (;;) {
        wait_retrace_start(p.pc);
        blink_cursor(e);
        draw_line(p, buffer, rules.y);
        if (!p.pc.bios().key_available()) continue;
        const auto c = uint8_t(p.pc.bios().read_key());
        if (!type_character(e, c, rules)) continue;
        // A full buffer had no cell for the cursor, so there is nothing to wipe from the screen.
        if (rules.redraw_on_enter && e.i < buffer.size()) draw_line(p, buffer, rules.y);
        end_entry(e, rules);
        return;
    }
}

}  // namespace zog
