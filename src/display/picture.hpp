#pragma once
// A packed full-screen picture into the picture buffer, its palette into the
// source palette.
#include <cstdint>
#include <span>

namespace zog {

struct Program;

void unpack_picture(Program& p, std::span<const uint8_t> block);

}  // namespace zog
