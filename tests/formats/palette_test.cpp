/*
 * Checks that a palette of 6-bit colour values is widened to 8 bits, and that input of the wrong
 * size or range is refused.
 */
#include "formats/palette.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zog {
namespace {

TEST(PaletteFromVga, ShowsSixBitValuesAsTheDacDoes) {
    std::vector<uint8_t> bytes(kPaletteBytes, 0);
    bytes[3 * 7] = 63;
    bytes[3 * 7 + 1] = 1;
    bytes[3 * 7 + 2] = 21;
    RgbPalette p{};
    ASSERT_TRUE(palette_from_vga(bytes, p));
    // The results fit 4 * v + v / 16: 63 becomes 252 + 3 and 21 becomes 84 + 1.
    EXPECT_EQ(p[7], (Rgb8{255, 4, 85}));
    EXPECT_EQ(p[0], (Rgb8{0, 0, 0}));
}

TEST(PaletteFromVga, RefusesWhatIsNoPaletteAndKeepsTheOldOne) {
    RgbPalette p{};
    p[1] = {9, 9, 9};
    std::vector<uint8_t> too_bright(kPaletteBytes, 0);
    // 64 is the lowest value that does not fit in six bits.
    too_bright[5] = 64;
    for (const std::vector<uint8_t>& bytes :
         {too_bright, std::vector<uint8_t>(kPaletteBytes - 1, 0),
          std::vector<uint8_t>(kPaletteBytes + 1, 0)}) {
        EXPECT_FALSE(palette_from_vga(bytes, p)) << bytes.size();
        EXPECT_EQ(p[1], (Rgb8{9, 9, 9}));
    }
}

}  // namespace
}  // namespace zog
