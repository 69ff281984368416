#pragma once
// A 3 x 5 pixel font for the labels of the tools' sheets and pictures (upper-case letters,
// digits and a little punctuation; lower case is drawn as upper case).
#include <array>
#include <cstdint>

namespace zog::tools {

inline constexpr int kGlyphWidth = 3, kGlyphHeight = 5;

// The glyph's rows, top first; bit 2 is the left pixel. Unknown characters get '?'.
std::array<uint8_t, kGlyphHeight> tiny_glyph(char c);

}  // namespace zog::tools
