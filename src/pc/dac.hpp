#pragma once
// The DAC's output: a 6-bit colour value (0..63) as the 8-bit intensity it shows.
#include <cstdint>

namespace zog {

constexpr uint8_t dac_level(uint8_t v) {
    return uint8_t(v * 255 / 63);
}

}  // namespace zog
