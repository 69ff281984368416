#pragma once
// Fine coordinates (1/32 pixel) and pixels, with the game's arithmetic shifts.
#include <cstdint>

#include "formats/arith.hpp"

namespace zog {

inline constexpr int16_t pixel(int16_t v) {
    return asr16(v, 5);
}

inline constexpr int16_t fine(int pixels) {
    return shl16(int16_t(pixels), 5);
}

}  // namespace zog
