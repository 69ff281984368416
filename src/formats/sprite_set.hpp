#pragma once
// The sprite directory and the four banks: 664 directory entries {u16 data
// offset, u8 width, u8 height}, each sprite's pixels column by column in the
// bank that its number falls in, colour 0 transparent.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zog {

inline constexpr int kSpriteCount = 664;
inline constexpr size_t kSpriteDirectoryBytes = kSpriteCount * 4;
inline constexpr size_t kSpriteBanks = 4;
// A bank's data offsets are 16-bit, so it holds fewer than 64 KB.
inline constexpr size_t kSpriteBankLimit = 65535;

struct SpriteEntry {
    uint16_t data = 0;  // byte offset within the sprite's bank
    uint8_t width = 0;
    uint8_t height = 0;
};

// Bit 6 of a colour: the pixel is under water.
inline constexpr uint8_t kWaterTint = 0x40;
// Bit 7 of a colour: the pixel is solid ground, which the crafts collide with.
inline constexpr uint8_t kSolidGround = 0x80;

// The bank that holds sprite n (0..663).
constexpr int sprite_bank(int n) {
    return n <= 216 ? 0 : n <= 297 ? 1 : n <= 546 ? 2 : 3;
}

// The directory and the banks, as bytes that live elsewhere.
struct SpriteSet {
    std::span<const uint8_t> sprite_directory;  // 664 entries of 4 bytes
    std::array<std::span<const uint8_t>, kSpriteBanks> sprite_banks;
};

// Entry n of the directory; an empty entry for a number outside 0..663.
SpriteEntry sprite_entry(const SpriteSet& s, int16_t n);

// Sprite n's pixel bytes, column by column; empty when the entry does not lie
// within its bank (a damaged set draws nothing rather than reading past it).
std::span<const uint8_t> sprite_pixels(const SpriteSet& s, int16_t n);

// A sprite set as the sprite compiler writes it: the directory, then each of
// the four banks as a 32-bit little-endian length and its bytes. False, and
// `into` unchanged, if the blob is not one.
bool split_sprite_set(std::span<const uint8_t> blob, SpriteSet& into);

}  // namespace zog
