#pragma once
// The sprite set as the game reads it: the directory of 664 entries {u16 data
// offset, u8 width, u8 height}, then each of the four banks as a u32
// little-endian length and its bytes (the pixels column by column).
#include <cstdint>
#include <vector>

#include "spritec/sprite_compiler.hpp"

namespace zog::spritec {

struct BankOverflow {
    int bank;
    int sprite;    // the first sprite that does not fit
    size_t bytes;  // what the bank would need for all its sprites
};

// Lays each bank out in number order, storing identical pixel data once.
// Returns the set, or nothing and the banks that overflow.
std::vector<uint8_t> build_sprite_set(const SpriteImages& sprites,
                                      std::vector<BankOverflow>& overflows);

}  // namespace zog::spritec
