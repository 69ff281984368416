/*
 * Draws icons from a tiny sprite made in memory and checks their size, colours and placing. The
 * fixture fills in a directory entry, a bank and two palette colours; at and opaque then read the
 * RGBA bytes that draw_icon returns, where alpha must be either 0 or 255.
 */
#include <gtest/gtest.h>

#include <vector>

#include "icons/icon_image.hpp"
#include "icons/icon_sizes.hpp"

namespace zog::icons {
namespace {

// Sprite 5 is 4 x 2, column by column; its first column is transparent, so
// its opaque pixels span 3 x 2:
//   . 1 . 2
//   . 2 1 .
class IconTest : public ::testing::Test {
  protected:
    std::vector<uint8_t> directory_ = std::vector<uint8_t>(kSpriteDirectoryBytes, 0);
    std::vector<uint8_t> bank_ = {0, 0, 1, 2, 0, 1, 2, 0};
    SpriteSet set_;
    RgbPalette palette_{};

    void SetUp() override {
        // Entry 5 has four bytes: its offset, left at 0, then the width 4 and the height 2.
        directory_[5 * 4 + 2] = 4;
        directory_[5 * 4 + 3] = 2;
        set_.sprite_directory = directory_;
        set_.sprite_banks[0] = bank_;
        palette_[1] = {10, 20, 30};
        palette_[2] = {40, 50, 60};
    }
    static std::array<uint8_t, 4> at(const IconImage& icon, int x, int y) {
        const size_t i = (size_t(y) * icon.size + x) * 4;
        return {icon.rgba[i], icon.rgba[i + 1], icon.rgba[i + 2], icon.rgba[i + 3]};
    }
    static int opaque(const IconImage& icon) {
        int n = 0;
        for (size_t i = 3; i < icon.rgba.size(); i += 4) n += icon.rgba[i] == 255;
        return n;
    }
};

TEST_F(IconTest, EverySizeIsASquareWithTheSpriteMagnifiedByAWholeFactor) {
    for (const int size : kIconSizes) {
        const IconImage icon = draw_icon(set_, 5, palette_, size);
        ASSERT_EQ(icon.size, size);
        ASSERT_EQ(icon.rgba.size(), size_t(size) * size * 4);
        // The opaque part is 3 wide and 2 high, so the width sets the factor: 16 / 3 gives 5. Four
        // of its six pixels are opaque, each drawn as a square of that side.
        const int factor = size / 3;
        EXPECT_EQ(opaque(icon), 4 * factor * factor) << size;
        for (size_t i = 3; i < icon.rgba.size(); i += 4)
            EXPECT_TRUE(icon.rgba[i] == 0 || icon.rgba[i] == 255) << size;
        EXPECT_EQ(at(icon, 0, 0)[3], 0) << size;
        EXPECT_EQ(at(icon, size - 1, size - 1)[3], 0) << size;
    }
}

TEST_F(IconTest, TheOpaquePixelsAreCentredInTheirColours) {
    // 16 / 3: a factor of 5, 15 x 10, from column 0 and row 3.
    const IconImage icon = draw_icon(set_, 5, palette_, 16);
    using Pixel = std::array<uint8_t, 4>;
    EXPECT_EQ(at(icon, 0, 3), (Pixel{10, 20, 30, 255}));
    // (4, 7) is the last pixel of the first 5 x 5 square.
    EXPECT_EQ(at(icon, 4, 7), (Pixel{10, 20, 30, 255}));
    EXPECT_EQ(at(icon, 5, 3), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(at(icon, 0, 8), (Pixel{40, 50, 60, 255}));
    EXPECT_EQ(at(icon, 14, 3), (Pixel{40, 50, 60, 255}));
    EXPECT_EQ(at(icon, 14, 8), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(at(icon, 0, 2)[3], 0);
    EXPECT_EQ(at(icon, 0, 13)[3], 0);
    EXPECT_EQ(at(icon, 15, 3)[3], 0);
}

TEST_F(IconTest, ASpriteLargerThanTheSquareShowsAPartOfItAtItsOwnSize) {
    const IconImage icon = draw_icon(set_, 5, palette_, 2);
    ASSERT_EQ(icon.rgba.size(), 16u);
    // A count of 3 means that the left two of the three columns are shown; the right two hold only
    // 2 opaque pixels.
    EXPECT_EQ(opaque(icon), 3);
}

TEST_F(IconTest, ASpriteWithNoOpaquePixelsGivesNoIcon) {
    bank_ = std::vector<uint8_t>(8, 0);
    set_.sprite_banks[0] = bank_;
    EXPECT_TRUE(draw_icon(set_, 5, palette_, 16).rgba.empty());
    // Sprite 6 has a directory entry of zeros, so it has no pixels at all.
    EXPECT_TRUE(draw_icon(set_, 6, palette_, 16).rgba.empty());
}

}  // namespace
}  // namespace zog::icons
