/*
 * Builds sprite set blobs byte by byte and checks how they are split into a directory and four
 * banks, and how a sprite's entry and pixels are then looked up. The split must come first, since
 * the lookups work on the set it fills. That set points into the blob instead of copying it, so
 * the blob has to outlive it.
 */
#include "formats/sprite_set.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "formats/byte_order.hpp"

namespace zog {
namespace {

// A set whose banks hold `lengths` bytes each, of the value bank + 1; sprite
// 300 (bank 2) is a 2 x 3 picture at offset 1.
std::vector<uint8_t> sprite_set(std::array<uint32_t, 4> lengths) {
    std::vector<uint8_t> blob(kSpriteDirectoryBytes, 0);
    // An entry takes four bytes: a little-endian offset, whose high byte stays 0 here, then width
    // and height.
    blob[300 * 4] = 1;
    blob[300 * 4 + 2] = 2;
    blob[300 * 4 + 3] = 3;
    // Each bank follows its own 32-bit length, so a bank of length 0 still adds four bytes.
    for (size_t b = 0; b < 4; ++b) {
        put_le32(blob, lengths[b]);
        blob.insert(blob.end(), lengths[b], uint8_t(b + 1));
    }
    return blob;
}

TEST(SpriteSet, SplitsTheDirectoryAndTheFourBanks) {
    const std::vector<uint8_t> blob = sprite_set({0, 5, 7, 1});
    SpriteSet s;
    ASSERT_TRUE(split_sprite_set(blob, s));
    EXPECT_EQ(s.sprite_directory.size(), kSpriteDirectoryBytes);
    EXPECT_EQ(s.sprite_banks[0].size(), 0u);
    EXPECT_EQ(s.sprite_banks[1].size(), 5u);
    EXPECT_EQ(s.sprite_banks[2].size(), 7u);
    EXPECT_EQ(s.sprite_banks[3][0], 4);
    const SpriteEntry e = sprite_entry(s, 300);
    EXPECT_EQ(e.data, 1);
    EXPECT_EQ(e.width, 2);
    EXPECT_EQ(e.height, 3);
    const std::span<const uint8_t> pixels = sprite_pixels(s, 300);
    // The addresses are compared to prove a view into bank 2. Its 2 * 3 = 6 bytes from offset 1
    // end exactly at the bank's length of 7.
    EXPECT_EQ(pixels.data(), s.sprite_banks[2].data() + 1);
    EXPECT_EQ(pixels.size(), 6u);
}

TEST(SpriteSet, RefusesABlobThatIsNoSetAndLeavesTheOldOne) {
    std::vector<uint8_t> directory_only(kSpriteDirectoryBytes, 0);
    std::vector<uint8_t> trailing = sprite_set({1, 1, 7, 1});
    trailing.push_back(0);
    std::vector<uint8_t> cut_short = sprite_set({1, 1, 7, 1});
    cut_short.pop_back();
    const std::vector<std::vector<uint8_t>> cases = {
        std::vector<uint8_t>(kSpriteDirectoryBytes - 1, 0),
        directory_only,
        cut_short,
        trailing,
        sprite_set({65536, 0, 7, 0}),  // a bank's offsets are 16-bit
    };
    const std::vector<uint8_t> good = sprite_set({0, 0, 7, 0});
    for (size_t i = 0; i < cases.size(); ++i) {
        SpriteSet s;
        ASSERT_TRUE(split_sprite_set(good, s));
        EXPECT_FALSE(split_sprite_set(cases[i], s)) << "case " << i;
        // The directory still points into the good blob, so a refused split must not have replaced
        // it.
        EXPECT_EQ(s.sprite_directory.data(), good.data()) << "case " << i;
    }
}

TEST(SpriteSet, ASpriteOutsideItsBankOrTheDirectoryHasNoPixels) {
    // The picture needs bytes 1 to 6, but the bank ends after byte 5. The entry still reads; only
    // the pixels come back empty.
    const std::vector<uint8_t> blob = sprite_set({0, 0, 6, 0});  // one byte short of 300
    SpriteSet s;
    ASSERT_TRUE(split_sprite_set(blob, s));
    EXPECT_EQ(sprite_entry(s, 300).width, 2);
    EXPECT_TRUE(sprite_pixels(s, 300).empty());
    for (const int16_t n : {int16_t(-1), int16_t(kSpriteCount)}) {
        EXPECT_EQ(sprite_entry(s, n).width, 0) << n;
        EXPECT_TRUE(sprite_pixels(s, n).empty()) << n;
    }
}

TEST(SpriteSet, BanksFollowFromTheSpriteNumber) {
    struct Case {
        int sprite, bank;
    };
    // Both sides of each bank boundary are tried.
    for (const Case c : {Case{0, 0}, Case{216, 0}, Case{217, 1}, Case{297, 1}, Case{298, 2},
                         Case{546, 2}, Case{547, 3}, Case{663, 3}})
        EXPECT_EQ(sprite_bank(c.sprite), c.bank) << c.sprite;
}

}  // namespace
}  // namespace zog
