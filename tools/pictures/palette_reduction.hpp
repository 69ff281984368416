#pragma once
// Turns a painted canvas into a picture of the program's format: 320x200 colour
// indices and a palette of 6-bit colours, of which the game's fades send only
// the first 217.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas.hpp"

namespace zog::pictures {

constexpr int kPictureColours = 217;
constexpr size_t kPictureBytes = size_t(kWidth) * kHeight + 768;

struct IndexedPicture {
    std::vector<uint8_t> pixels;       // kWidth * kHeight indices, row by row
    std::array<uint8_t, 768> palette;  // 256 x (r, g, b), 0..63; 217..255 black
};

// Chooses up to 217 colours for the canvas (colour 0 is black) and maps every
// pixel to one. `dither` (0..1) spreads an ordered pattern over gradients, as a
// hand-dithered picture of the time would; 0 maps each pixel to its nearest colour.
IndexedPicture reduce_colours(const Canvas& canvas, float dither);

// The 64768 bytes that the program unpacks: pixels, then the palette.
std::vector<uint8_t> picture_bytes(const IndexedPicture& picture);
// The picture as 8-bit RGB, for the sheets.
std::vector<uint8_t> picture_rgb(const IndexedPicture& picture);

}  // namespace zog::pictures
