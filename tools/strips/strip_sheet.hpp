#pragma once
// The sheet of animation strips: every sequence as a row of its frames in
// order, at 1x and magnified, over the cave background, once in the air and
// once at or under the water line.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "levelc/sprite_sheet.hpp"
#include "strips/strip_list.hpp"

namespace zog::strips {

using Rgb = std::array<uint8_t, 3>;
using Palette = std::array<Rgb, 256>;

// The game palette from 768 bytes of 6-bit RGB; false if the bytes are not one.
bool palette_from_vga(std::span<const uint8_t> bytes, Palette& out);

struct StripSheet {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // row by row, 3 bytes a pixel
};

// `scale`: the magnification of the large panels.
StripSheet draw_strip_sheet(const StripList& list, const levelc::SpriteSheet& sprites,
                            const Palette& palette, int scale);

}  // namespace zog::strips
