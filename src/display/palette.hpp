#pragma once
// The palette the current screen should have, its faded copy, and the fades
// that send it to the DAC during the vertical retrace.
#include <array>
#include <cstdint>
#include <span>

#include "formats/palette.hpp"

namespace zog {

struct Program;

// Fades send only colours 0..216; 217..255 stay black after blank_palette.
inline constexpr size_t kFadedColours = 217;
using PaletteBytes = std::array<uint8_t, kPaletteBytes>;

struct Palette {
    PaletteBytes source_palette{};
    PaletteBytes work_palette{};
};

// Colours 0..127 of the game palette, and the same 128 again as 128..255.
void load_game_palette(Program& p, std::span<const uint8_t, kPaletteBytes> game_palette);
void set_faded_palette(Program& p, uint16_t level);
void fade_in(Program& p);
void fade_out(Program& p);
void blank_palette(Program& p);

}  // namespace zog
