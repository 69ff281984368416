#pragma once
// The palette the current screen should have, its faded copy, and the fades
// that send it to the DAC during the vertical retrace.
#include <array>
#include <cstdint>
#include <span>

#include "formats/palette.hpp"

namespace zog {

class Pc;

// Fades send only colours 0..216; 217..255 stay black after blank_palette.
inline constexpr size_t kFadedColours = 217;
using PaletteBytes = std::array<uint8_t, kPaletteBytes>;

struct Palette {
    PaletteBytes source_palette{};
    PaletteBytes work_palette{};
};

// Colours 0..127 of the game palette, and the same 128 again as 128..255.
void load_game_palette(Palette& palette, std::span<const uint8_t, kPaletteBytes> game_palette);
void set_faded_palette(Pc& pc, Palette& palette, uint16_t level);
void fade_in(Pc& pc, Palette& palette);
void fade_out(Pc& pc, Palette& palette);
// All 256 colours black, over 8 frames; the palettes are left as they are.
void blank_palette(Pc& pc);

}  // namespace zog
