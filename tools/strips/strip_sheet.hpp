#pragma once
// The sheet of animation strips: every sequence as a row of its frames in
// order, at 1x and magnified, over the cave background, once in the air and
// once at or under the water line.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/palette.hpp"
#include "levelc/sprite_sheet.hpp"
#include "spritec/contact_sheet.hpp"
#include "strips/strip_list.hpp"

namespace zog::strips {

using Rgb = Rgb8;
using Palette = RgbPalette;

struct StripSheet {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // row by row, 3 bytes a pixel
};

// `scale`: the magnification of the large panels.
StripSheet draw_strip_sheet(const StripList& list, const levelc::SpriteSheet& sprites,
                            const Palette& palette, int scale);

}  // namespace zog::strips
