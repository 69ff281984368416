#pragma once
// A 3 x 5 pixel font for the labels of the tools' sheets and pictures (upper-case letters,
// digits and a little punctuation; lower case is drawn as upper case).
#include <array>
#include <cstdint>
#include <string_view>

namespace zog::tools {

inline constexpr int kGlyphWidth = 3, kGlyphHeight = 5;

// The glyph's rows, top first; bit 2 is the left pixel. Unknown characters get '?'.
std::array<uint8_t, kGlyphHeight> tiny_glyph(char c);

// Draws `text` with its top-left corner at (x, y), each font pixel a square of
// `scale` through `fill(x, y, width, height)`, one column of space between
// glyphs.
template <class Fill>
void draw_tiny_text(std::string_view text, int x, int y, int scale, Fill&& fill) {
    for (char ch : text) {
        const auto rows = tiny_glyph(ch);
        for (int r = 0; r < kGlyphHeight; ++r)
            for (int b = 0; b < kGlyphWidth; ++b)
                if (rows[size_t(r)] & (4 >> b)) fill(x + b * scale, y + r * scale, scale, scale);
        x += (kGlyphWidth + 1) * scale;
    }
}

}  // namespace zog::tools
