#pragma once
// The status bar below the play field: lives, score, deliveries, each
// player's cargo and its destination, the fare, the multiplier and the energy
// bar. The strip is not double-buffered, so only what changed is drawn, digit
// by digit, and at most one of the larger fields per frame.
#include <array>
#include <cstdint>

namespace zog {

struct Program;

inline constexpr int16_t kDigitSprite = 204;  // 204..213 are 0..9
inline constexpr int16_t kDigitWidth = 6;
inline constexpr int16_t kDigitRow = 194;  // status row 2
inline constexpr int16_t kIconRow = 193;   // status row 1
inline constexpr int16_t kEnergyBarX = 64;
inline constexpr int16_t kEnergyPerPixel = 700;
inline constexpr uint8_t kEnergyBarColour = 0x32;

// The first `count` (at most 6) decimal digits of `value`, most significant
// first, with leading zeros.
std::array<uint8_t, 6> split_digits(uint32_t value, int count);
// Draws at x, x + 6, ... the digits of `value` that differ from those of `old`.
void draw_changed_digits(Program& p, uint32_t value, uint32_t old, int count, int16_t x);

// The caches at level set-up: every digit differs from the real value's.
void reset_status_caches(Program& p);
void draw_status_frame(Program& p);
// Once per frame; also ends the attempt when the energy has run out.
void update_status_bar(Program& p);

}  // namespace zog
