#pragma once
// Palettes as the content holds them: 256 colours of three 6-bit values (0..63)
// in DAC order, red, green, blue; and the same in 8-bit RGB as the screen shows it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zog {

inline constexpr size_t kPaletteBytes = 768;

using Rgb8 = std::array<uint8_t, 3>;
using RgbPalette = std::array<Rgb8, 256>;

// The palette that 768 bytes of 6-bit RGB show; false, and `out` unchanged, if
// the bytes are not one.
bool palette_from_vga(std::span<const uint8_t> bytes, RgbPalette& out);

// The last colour a fade sends to the DAC: 217..255 stay black on the screen.
inline constexpr int kLastSentColour = 216;
// The palette as the game shows it, with the colours no fade sends black.
void black_out_unsent_colours(RgbPalette& p);

}  // namespace zog
