/*
 * Finds the sticks on the game port, takes their resting positions as centres, and times the axes
 * by counting down while their port bits stay high. Detection sets axis_mask and read_limit, which
 * later readings depend on, so it has to run first.
 */
#include "input/joystick.hpp"

#include <algorithm>

#include "pc/pc.hpp"
#include "pc/ports.hpp"

namespace zog {

namespace {

// Centre c gives thresholds c - c/2 and c + c/2.
AxisThresholds thresholds_for(uint16_t centre) {
    return {uint16_t(centre - centre / 2), uint16_t(centre + centre / 2)};
}

void calibrate(Joystick& j, int stick) {
    const uint16_t cx = j.joystick_axis[size_t(stick)];
    const uint16_t cy = j.joystick_axis[size_t(2 + stick)];
    j.thresholds[size_t(stick)][0] = thresholds_for(cx);
    j.thresholds[size_t(stick)][1] = thresholds_for(cy);
    j.doubled_centre[size_t(stick)] = uint16_t(cx * 2);
    j.doubled_centre[size_t(2 + stick)] = uint16_t(cy * 2);
}

}  // namespace

void detect_joysticks(Pc& pc, Joystick& j, ControlDevices& control_device) {
    pc.cli();
    j.joystick_present = {0, 0};
    j.axis_mask = 0;
    // The longest countdown that 16 bits allow without wrapping, as the centres are not known yet.
    j.read_limit = 0xFFFF;
    j.doubled_centre = {};
    pc.out8(io::kGamePort, 0);
    pc.spin(kJoystickSettleLoops);
    const uint8_t port = pc.in8(io::kGamePort);
    // A connected stick's two one-shots have run out by now and read 0. If either bit is still
    // high, the stick counts as absent and the player's control device stays as it was.
    if ((port & 0x03) == 0) {
        j.joystick_present[0] = 0xFFFF;
        control_device[0] = 0;
        j.axis_mask |= 0x03;
        read_joysticks(pc, j);
        calibrate(j, 0);
    }
    if ((port & 0x0C) == 0) {
        j.joystick_present[1] = 0xFFFF;
        control_device[1] = 1;
        j.axis_mask |= 0x0C;
        pc.spin(kJoystickSettleLoops);
        read_joysticks(pc, j);
        calibrate(j, 1);
    }
    // A stick not found contributes 0. With a largest centre of 400, later countdowns start from
    // 800.
    j.read_limit = *std::max_element(j.doubled_centre.begin(), j.doubled_centre.end());
    pc.sti();
}

bool read_joysticks(Pc& pc, Joystick& j) {
    const bool enabled = pc.interrupts_enabled();
    pc.cli();
    pc.out8(io::kGamePort, 0);
    // Counters per port bit 0..3: A-x, A-y, B-x, B-y.
    std::array<uint16_t, 4> counter{};
    uint16_t n = j.read_limit;
    j.joystick_buttons[0] = uint16_t(~pc.in8(io::kGamePort) & 0x30);
    j.joystick_buttons[1] = uint16_t(~pc.in8(io::kGamePort) & 0xC0);
    if (j.axis_mask != 0) {
        // Unused axes and the button bits count as done from the start: mask 0x03 gives 0xFC.
        uint8_t done = uint8_t(~j.axis_mask);
        for (;;) {
            const uint8_t v = pc.in8(io::kGamePort);
            const uint8_t f = uint8_t(~(v | done));
            if (f == 0) {
                // The count drops only in passes where no axis has newly finished, so two that
                // finish together get the same count.
                if (--n == 0) break;
                continue;
            }
            int bit = 3;
            for (int b = 0; b < 3; ++b) {
                if (f & (1 << b)) {
                    bit = b;
                    break;
                }
            }
            // This is the count left: with limit 800 and 500 left, the reading becomes 300. An
            // axis that does not finish keeps 0 and reads as the full limit.
            counter[size_t(bit)] = n;
            done |= uint8_t(1 << bit);
            if (done == 0xFF) break;
        }
    }
    pc.restore_interrupts(enabled);
    // Readings in the order B-y, B-x, A-x, A-y; port bits 3, 2, 0, 1.
    j.joystick_axis[3] = uint16_t(j.read_limit - counter[3]);
    j.joystick_axis[1] = uint16_t(j.read_limit - counter[2]);
    j.joystick_axis[0] = uint16_t(j.read_limit - counter[0]);
    j.joystick_axis[2] = uint16_t(j.read_limit - counter[1]);
    return (j.joystick_buttons[0] | j.joystick_buttons[1]) != 0;
}

}  // namespace zog
