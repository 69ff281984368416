#pragma once
// The players' control flags and input devices: game state that the keyboard
// handler and the joystick detection write into, where the game tells them.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zog {

// Control functions of a player, in the order of the control slots.
enum class Control : uint8_t { up = 0, down = 1, left = 2, right = 3, fire = 4 };

// input_up .. input_fire of both players and one spare word, indexed by
// control slot / 2 (slot = 4 * function + 2 * player). Nonzero is held.
using ControlFlags = std::array<int16_t, 11>;
constexpr size_t control_word(Control c, int player) {
    return size_t(c) * 2 + size_t(player);
}

// Input device of each player: -1 keyboard, 0 joystick A, 1 joystick B.
using ControlDevices = std::array<int16_t, 2>;
inline constexpr int16_t kKeyboard = -1;

}  // namespace zog
