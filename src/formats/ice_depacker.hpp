#pragma once
// Pack-Ice ("ICE!") blocks: a 12-byte header and a bit stream that is read from the
// block's last byte towards its first, while the output is written from its last byte
// towards its first. The tables below describe the stream once, for the depacker and
// for the packer that builds the program's blocks.
#include <array>
#include <cstdint>
#include <span>

#include "formats/picture_buffer.hpp"

namespace zog {

// magic "ICE!", packed length (whole block) and unpacked length, both big-endian,
// of which only the low 16 bits count.
inline constexpr std::array<uint8_t, 4> kIceMagic{0x49, 0x43, 0x45, 0x21};
inline constexpr int32_t kIcePackedLengthAt = 4;
inline constexpr int32_t kIceUnpackedLengthAt = 8;
inline constexpr int32_t kIceHeaderSize = 12;

// A field of the stream: `bits` bits read, most significant first, plus `base`.
struct IceLevel {
    int32_t bits;
    int32_t base;
};

// A literal run longer than one byte: the levels are read in turn, each ending the run
// unless its value has all bits set; the last level always ends it.
inline constexpr std::array<IceLevel, 5> kIceLiteralLevels{
    {{2, 2}, {2, 5}, {3, 8}, {8, 15}, {15, 270}}};
inline constexpr int32_t kIceMaxLiteralRun =
    kIceLiteralLevels.back().base + (1 << kIceLiteralLevels.back().bits) - 1;

// A copy's length: a prefix of up to four 1 bits (the 0 that ends a shorter prefix is
// part of it) chooses the class, whose extra bits are added to its base.
inline constexpr std::array<IceLevel, 5> kIceCopyLengths{
    {{0, 2}, {0, 3}, {1, 4}, {2, 6}, {10, 10}}};
inline constexpr int32_t kIceMaxCopy =
    kIceCopyLengths.back().base + (1 << kIceCopyLengths.back().bits) - 1;

// A copy's offset o, as value + base: for length 2 after one bit (0, 1); for longer
// copies after the prefix 0, 10 or 11. A negative o stands for -1 - (length - 2).
// The source of a copy is `out` + length + o.
inline constexpr std::array<IceLevel, 2> kIcePairOffsets{{{6, -1}, {9, 63}}};
inline constexpr std::array<IceLevel, 3> kIceOffsets{{{8, 31}, {5, -1}, {12, 287}}};

// Unpacks `block` into `picture_buffer` from offset 0, decoding exactly the Pack-Ice
// stream. A block whose header is wrong, whose stream would read outside itself or
// write outside the unpacked length, copies from bytes not yet decoded, or does not
// end exactly at its first byte, is refused: false, and `picture_buffer` is unchanged.
bool ice_unpack(std::span<const uint8_t> block, PictureBuffer& picture_buffer);

}  // namespace zog
