#pragma once
// A 3 x 5 pixel digit font for the numbers on the contact sheet.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zog::spritec {

inline constexpr int kDigitWidth = 3, kDigitHeight = 5;

// The rows of digit d (0..9), top first; bit 2 is the left pixel.
std::array<uint8_t, kDigitHeight> digit_rows(int d);

}  // namespace zog::spritec
