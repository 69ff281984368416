#pragma once
// Up to two analogue joysticks on the game port: detection with the resting
// position as centre, fixed thresholds, and timed readings of the one-shots.
#include <array>
#include <cstdint>

#include "input/controls.hpp"

namespace zog {

class Pc;

struct AxisThresholds {
    uint16_t axis_low = 0;
    uint16_t axis_high = 0;
};

struct Joystick {
    std::array<uint16_t, 2> joystick_present{};  // 0 not found, 0xFFFF found
    std::array<uint16_t, 4> joystick_axis{};     // A-x, B-x, A-y, B-y
    std::array<uint16_t, 2> joystick_buttons{};  // A: mask 0x30, B: mask 0xC0
    // Thresholds per stick: [stick][0] for x, [stick][1] for y.
    std::array<std::array<AxisThresholds, 2>, 2> thresholds{};
    std::array<uint16_t, 4> doubled_centre{};  // same order as joystick_axis
    uint8_t axis_mask = 0;
    uint16_t read_limit = 0xFFFF;
};

inline constexpr uint32_t kJoystickSettleLoops = 5632;

// Gives a stick found to its player: A to player 1, B to player 2.
void detect_joysticks(Pc& pc, Joystick& j, ControlDevices& control_device);
// Times the axes in axis_mask, reads both sticks' buttons; true if any is down.
bool read_joysticks(Pc& pc, Joystick& j);

}  // namespace zog
