#include "display/palette.hpp"

#include <algorithm>

#include "display/display.hpp"
#include "pc/ports.hpp"
#include "program/program.hpp"

namespace zog {

void load_game_palette(Program& p, std::span<const uint8_t, kPaletteBytes> game_palette) {
    auto& source = p.palette.source_palette;
    std::copy_n(game_palette.begin(), 384, source.begin());
    std::copy_n(game_palette.begin(), 384, source.begin() + 384);
}

void set_faded_palette(Program& p, uint16_t level) {
    const auto& source = p.palette.source_palette;
    auto& work = p.palette.work_palette;
    for (size_t i = 0; i < kPaletteBytes; ++i)
        work[i] = uint8_t((uint32_t(source[i]) * level) >> 8);
    wait_retrace(p);
    p.pc.cli();
    p.pc.out8(vga::kDacWriteIndex, 0);
    for (size_t i = 0; i < kFadedColours * 3; ++i) p.pc.out8(vga::kDacData, work[i]);
    p.pc.sti();
}

void fade_in(Program& p) {
    for (uint16_t level = 0; level <= 256; level += 4) set_faded_palette(p, level);
}

void fade_out(Program& p) {
    for (int level = 256; level >= 0; level -= 4) set_faded_palette(p, uint16_t(level));
}

void blank_palette(Program& p) {
    p.pc.out8(vga::kDacWriteIndex, 0);
    for (int frame = 0; frame < 8; ++frame) {
        wait_retrace(p);
        p.pc.cli();
        for (int i = 0; i < 96; ++i) p.pc.out8(vga::kDacData, 0);
        p.pc.sti();
    }
}

}  // namespace zog
