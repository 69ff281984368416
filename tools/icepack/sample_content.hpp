#pragma once
// Made-up data shaped like the program's packed content, for measuring the packer
// and the depacker: the same seed gives the same bytes on every machine.
#include <cstdint>
#include <vector>

namespace zog {

// A full-screen picture: 320 x 200 pixels (colours 0..216; flat areas, dithered
// gradients, outlined shapes and a noisy strip) and its 768-byte palette.
std::vector<uint8_t> sample_picture(uint32_t seed);

// A map block: 100 maps of 16 x 20 tile numbers, 32000 bytes (open air, rock walls
// and floors, platforms, scattered decoration).
std::vector<uint8_t> sample_tile_map(uint32_t seed);

}  // namespace zog
