/*
 * Builds the source palette and uploads scaled copies of it to the VGA DAC. Each step of a fade
 * recomputes the work palette from the unchanged source, so rounding does not build up and the
 * fade can be run again.
 */
#include "display/palette.hpp"

#include <algorithm>

#include "display/display.hpp"
#include "pc/pc.hpp"
#include "pc/ports.hpp"

namespace zog {

void load_game_palette(Palette& palette, std::span<const uint8_t, kPaletteBytes> game_palette) {
    auto& source = palette.source_palette;
    std::copy_n(game_palette.begin(), 384, source.begin());
    std::copy_n(game_palette.begin(), 384, source.begin() + 384);
}

void set_faded_palette(Pc& pc, Palette& palette, uint16_t level) {
    const auto& source = palette.source_palette;
    auto& work = palette.work_palette;
    // Level 256 keeps a value and 128 halves it: 63 * 128 >> 8 is 31.
    for (size_t i = 0; i < kPaletteBytes; ++i)
        work[i] = uint8_t((uint32_t(source[i]) * level) >> 8);
    wait_retrace(pc);
    pc.cli();
    pc.out8(vga::kDacWriteIndex, 0);
    for (size_t i = 0; i < kFadedColours * 3; ++i) pc.out8(vga::kDacData, work[i]);
    pc.sti();
}

void fade_in(Pc& pc, Palette& palette) {
    for (uint16_t level = 0; level <= 256; level += 4) set_faded_palette(pc, palette, level);
}

void fade_out(Pc& pc, Palette& palette) {
    // The counter is signed because the loop ends at -4; an unsigned one would wrap.
    for (int level = 256; level >= 0; level -= 4) set_faded_palette(pc, palette, uint16_t(level));
}

void blank_palette(Pc& pc) {
    // Set once: the DAC moves on by itself after three data bytes, so 8 * 96 = 768 bytes cover 256
    // colours.
    pc.out8(vga::kDacWriteIndex, 0);
    for (int frame = 0; frame < 8; ++frame) {
        wait_retrace(pc);
        pc.cli();
        for (int i = 0; i < 96; ++i) pc.out8(vga::kDacData, 0);
        pc.sti();
    }
}

}  // namespace zog
