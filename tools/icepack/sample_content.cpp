/*
 * Builds two blocks of made-up data in memory, a dithered picture with its palette and a run of a
 * hundred tile maps. Each builder starts one random generator from the seed and paints in layers,
 * so later layers overwrite earlier ones. The draws come from a single running state: adding,
 * removing or moving one changes what is drawn after it.
 */
#include "sample_content.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace zog {
namespace {

constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 200;

class Random {
  public:
    // The + 1 gives seed 0 the state 1; from state 0 the xorshift would return 0 for ever.
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    uint32_t next() {  // xorshift32
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Gives 0..n - 1; n must be positive, since 0 would divide by zero.
    int32_t below(int32_t n) { return static_cast<int32_t>(next() % static_cast<uint32_t>(n)); }

  private:
    uint32_t state_;
};

// Thresholds of a 4 x 4 block, row by row, each of 0..15 once, so a level of n raises exactly n
// pixels of 16.
constexpr std::array<int32_t, 16> kBayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

// Colour between `from` and `from` + 1 at sixteenths `level`, ordered-dithered.
uint8_t dither(int32_t from, int32_t level, int32_t x, int32_t y) {
    return static_cast<uint8_t>(from + (level > kBayer[(y & 3) * 4 + (x & 3)] ? 1 : 0));
}

// A triangle wave of period `period` and height `height`, for hill lines.
int32_t wave(int32_t x, int32_t period, int32_t height) {
    // x must not be negative. The wave is highest at phase 0 and lowest in mid-period: with period
    // 23 and height 6, x = 0 gives 23 * 6 / 23 = 6 and x = 11 gives 1 * 6 / 23 = 0.
    const int32_t phase = x % period;
    return std::abs(2 * phase - period) * height / period;
}

}  // namespace

std::vector<uint8_t> sample_picture(uint32_t seed) {
    Random random(seed);
    std::vector<uint8_t> picture(kWidth * kHeight + 768, 0);
    auto pixel = [&](int32_t x, int32_t y) -> uint8_t& { return picture[y * kWidth + x]; };

    const int32_t period = 60 + random.below(80);
    const int32_t shift = random.below(period);
    for (int32_t x = 0; x < kWidth; ++x) {
        // Between 110 and 146, so the divisor below is never 0 and the grass edge ends above the
        // flower strip at row 150.
        const int32_t horizon = 110 + wave(x + shift, period, 30) + wave(x, 23, 6);
        for (int32_t y = 0; y < kHeight; ++y) {
            if (y < horizon) {  // sky: eight colours dithered into each other
                // Counts 0..127 down the sky: with horizon 128, row 100 gives step 100, so colour
                // 7 with a quarter of the pixels raised to 8.
                const int32_t step = y * 8 * 16 / horizon;
                pixel(x, y) = dither(1 + step / 16, step % 16, x, y);
            } else if (y < horizon + 4) {
                pixel(x, y) = 40;  // grass edge
            } else {               // ground, with a dithered band deeper down
                pixel(x, y) = y > 170 ? dither(48, (y - 170) / 2, x, y) : 44;
            }
        }
    }
    for (int32_t i = 0; i < 6; ++i) {  // outlined discs
        const int32_t cx = random.below(kWidth);
        const int32_t cy = random.below(kHeight);
        const int32_t r = 8 + random.below(30);
        const auto colour = static_cast<uint8_t>(64 + 16 * i);
        for (int32_t y = std::max(0, cy - r); y <= std::min(kHeight - 1, cy + r); ++y) {
            for (int32_t x = std::max(0, cx - r); x <= std::min(kWidth - 1, cx + r); ++x) {
                const int32_t d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d <= r * r) pixel(x, y) = d >= (r - 2) * (r - 2) ? colour : colour + 3;
            }
        }
    }
    for (int32_t y = 20; y < 44; ++y) {  // a caption of block letters
        for (int32_t x = 40; x < 280; ++x) {
            // Cells are 6 x 6 pixels: every fifth column is a gap, rows 0 and 2 are otherwise
            // full, rows 1 and 3 keep only columns divisible by 3.
            const bool stroke = ((x / 6) % 5 != 4) && ((y - 20) / 6 % 2 == 0 || (x / 6) % 3 == 0);
            if (stroke) pixel(x, y) = 200 + (y - 20) / 3;
        }
    }
    for (int32_t y = 150; y < 162; ++y) {  // a noisy strip of flowers in the grass
        for (int32_t x = 0; x < kWidth; ++x) {
            if (random.below(4) == 0) pixel(x, y) = static_cast<uint8_t>(160 + random.below(8));
        }
    }
    uint8_t* palette = picture.data() + kWidth * kHeight;
    for (int32_t c = 0; c < 256; ++c) {  // ramps of 16 colours, values 0..63
        // Colour 17, for example, has level 4 and comes out as red 4, green 4 / 2 = 2, blue 4.
        const int32_t level = (c % 16) * 4;
        palette[c * 3 + 0] = static_cast<uint8_t>((c / 16) % 2 ? level : 63 - level);
        palette[c * 3 + 1] = static_cast<uint8_t>((c / 32) % 2 ? level : level / 2);
        palette[c * 3 + 2] = static_cast<uint8_t>((c / 64) % 2 ? 63 - level / 2 : level);
    }
    return picture;
}

std::vector<uint8_t> sample_tile_map(uint32_t seed) {
    constexpr int32_t kRows = 16;
    constexpr int32_t kColumns = 20;
    Random random(seed);
    std::vector<uint8_t> maps(32000, 0);
    for (int32_t m = 0; m < 100; ++m) {
        // A map takes 320 bytes, row by row, and a hundred of them fill the 32000 exactly.
        uint8_t* map = maps.data() + m * kRows * kColumns;
        auto tile = [&](int32_t column, int32_t row) -> uint8_t& {
            return map[row * kColumns + column];
        };
        for (int32_t row = 0; row < kRows; ++row) {  // rock walls of varying thickness
            const int32_t left = 1 + random.below(2);
            const int32_t right = 1 + random.below(2);
            for (int32_t c = 0; c < left; ++c) tile(c, row) = static_cast<uint8_t>(130 + c);
            for (int32_t c = 0; c < right; ++c) {
                tile(kColumns - 1 - c, row) = static_cast<uint8_t>(134 + c);
            }
        }
        for (int32_t c = 0; c < kColumns; ++c) {  // floor and ceiling
            tile(c, 0) = 140;
            tile(c, kRows - 2) = static_cast<uint8_t>(142 + random.below(2));
            tile(c, kRows - 1) = 144;
        }
        const int32_t platforms = 3 + random.below(4);
        for (int32_t p = 0; p < platforms; ++p) {
            const int32_t row = 3 + random.below(10);
            const int32_t length = 3 + random.below(5);
            // With length 7 the start is 2..10, so the last tile is at column 16 at most and the
            // walls stay whole.
            const int32_t start = 2 + random.below(kColumns - 4 - length);
            tile(start, row) = 150;
            for (int32_t c = start + 1; c < start + length - 1; ++c) tile(c, row) = 151;
            tile(start + length - 1, row) = 152;
        }
        for (int32_t i = 0; i < 4; ++i) {  // decoration in the open air
            uint8_t& cell = tile(2 + random.below(kColumns - 4), 1 + random.below(kRows - 3));
            // Only open air is filled, so fewer than four may appear.
            if (cell == 0) cell = static_cast<uint8_t>(200 + random.below(10));
        }
    }
    return maps;
}

}  // namespace zog
