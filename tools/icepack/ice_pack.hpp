#pragma once
// Builds Pack-Ice ("ICE!") blocks for the program's pictures and map block.
#include <cstdint>
#include <span>
#include <vector>

namespace zog {

// Packs `data`, at most one picture buffer (64768 bytes), into an ICE! block whose
// stream is the shortest the format allows for it. Every block is unpacked and compared
// with `data` before it is returned. Throws std::runtime_error when `data` is too long,
// cannot be written in the format, or its block would not fit the 16-bit packed length.
std::vector<uint8_t> ice_pack(std::span<const uint8_t> data);

}  // namespace zog
