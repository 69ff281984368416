#pragma once
// The state shared by the game engine, the front end and the input code.
#include <array>
#include <cstdint>

namespace zog {

// Control functions of a player, in the order of the control slots.
enum class Control : uint8_t { up = 0, down = 1, left = 2, right = 3, fire = 4 };

inline constexpr int16_t kKeyboard = -1;
inline constexpr int kSpareControlSlot = 0x14;

struct GameState {
    uint16_t player_count = 1;
    uint16_t difficulty = 1;
    // Input device of each player: -1 keyboard, 0 joystick A, 1 joystick B.
    std::array<int16_t, 2> control_device{kKeyboard, kKeyboard};
    // The control flags input_up .. input_fire of both players and one spare
    // word, indexed by control slot / 2 (slot = 4 * function + 2 * player).
    std::array<int16_t, 11> control_flags{};

    // The water line in pixels; sprites drawn below it come out tinted.
    int16_t water_y = 0;

    int16_t& input(Control c, int player) { return control_flags[size_t(c) * 2 + size_t(player)]; }
    int16_t input(Control c, int player) const {
        return control_flags[size_t(c) * 2 + size_t(player)];
    }
};

}  // namespace zog
