#pragma once
// One pixel of a page in the game layout, at page-relative (x, y), read or
// written in the planes of video memory directly, as the hardware would.
#include <cstdint>

#include "display/display.hpp"
#include "formats/arith.hpp"
#include "program/program.hpp"

namespace zog {

inline uint8_t& page_pixel(Program& p, uint16_t page, int16_t x, int16_t y) {
    return p.pc.vga().plane(x & 3, uint16_t(page + int16_t(y * kGameRowBytes) + asr16(x, 2)));
}

}  // namespace zog
