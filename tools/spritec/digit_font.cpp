/*
 * Looks up the pixel rows of a decimal digit in a constant table.
 */
#include "spritec/digit_font.hpp"

namespace zog::spritec {

namespace {

// A row is a 3-bit mask: 5 sets both outer pixels, 2 the middle one.
constexpr std::array<std::array<uint8_t, kDigitHeight>, 10> kDigits{{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 3, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 2, 2},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
}};

}  // namespace

// Only the last digit counts, and d must not be negative.
std::array<uint8_t, kDigitHeight> digit_rows(int d) { return kDigits[size_t(d % 10)]; }

}  // namespace zog::spritec
