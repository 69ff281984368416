#pragma once
// The one unpack target of the program: a full-screen picture as 64000 pixel
// bytes and its 768-byte palette, or the 32000-byte map block.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zog {

inline constexpr size_t kPictureBufferSize = 64768;
inline constexpr size_t kPicturePixels = 64000;
using PictureBuffer = std::array<uint8_t, kPictureBufferSize>;

}  // namespace zog
