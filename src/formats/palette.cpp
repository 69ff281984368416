/*
 * Turns 6-bit palette bytes into 8-bit colours, and blacks the entries above the last one a fade
 * sends.
 */
#include "formats/palette.hpp"

#include "pc/dac.hpp"

namespace zog {

bool palette_from_vga(std::span<const uint8_t> bytes, RgbPalette& out) {
    if (bytes.size() != kPaletteBytes) return false;
    RgbPalette p;
    for (size_t i = 0; i < kPaletteBytes; ++i) {
        if (bytes[i] > 63) return false;
        // Byte 5 is colour 1's blue: 5 / 3 = 1, 5 % 3 = 2.
        p[i / 3][i % 3] = dac_level(bytes[i]);
    }
    out = p;
    return true;
}

void black_out_unsent_colours(RgbPalette& p) {
    for (size_t i = kLastSentColour + 1; i < p.size(); ++i) p[i] = {0, 0, 0};
}

}  // namespace zog
