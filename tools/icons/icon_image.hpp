#pragma once
// An application icon drawn from one sprite of the compiled set: the sprite
// magnified by the largest whole factor that fits, nearest-neighbour, centred on
// a transparent square (the middle of a sprite larger than the square).
#include <cstdint>
#include <span>
#include <vector>

#include "formats/palette.hpp"
#include "formats/sprite_set.hpp"

namespace zog::icons {

struct IconImage {
    int size = 0;
    std::vector<uint8_t> rgba;  // size x size pixels, 4 bytes each, row by row
};

// Sprite n, cut to its opaque pixels, at `size` pixels square in palette `p`;
// empty when the sprite has no opaque pixels.
IconImage draw_icon(const SpriteSet& set, int16_t n, const RgbPalette& p, int size);

}  // namespace zog::icons
