#pragma once
// A packed full-screen picture into the picture buffer, its palette into the
// source palette.
#include <cstdint>
#include <span>

#include "display/palette.hpp"
#include "formats/picture_buffer.hpp"

namespace zog {

void unpack_picture(PictureBuffer& picture, Palette& palette, std::span<const uint8_t> block);

}  // namespace zog
