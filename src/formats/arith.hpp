#pragma once
// Integer operations whose behaviour the game relies on, written out.
#include <cstdint>

namespace zog {

// Arithmetic (sign-filling) right shift of a 16-bit value.
constexpr int16_t asr16(int16_t v, int n) {
    return int16_t(v >= 0 ? v >> n : ~(~int32_t(v) >> n));
}

// Left shift of a 16-bit value with 16-bit wrap-around.
constexpr int16_t shl16(int16_t v, int n) {
    return int16_t(uint16_t(uint16_t(v) << n));
}

}  // namespace zog
