/*
 * Sets up sticks on the emulated game port and checks what detection and reading store. Detection
 * comes first: it finds the sticks, assigns them to players and takes their resting position as
 * the centre. Later readings are judged against thresholds made from that centre, so a stick is
 * moved only after detection when its deflection matters.
 */
#include "input/joystick.hpp"

#include <gtest/gtest.h>

#include "driver_fixture.hpp"

namespace zog {
namespace {

TEST(Joystick, NoStickFindsNothingAndReportsNoButton) {
    DriverMachine m;
    detect_joysticks(m.pc, m.joystick, m.control_device);
    const Joystick& j = m.joystick;
    EXPECT_EQ(j.joystick_present, (std::array<uint16_t, 2>{0, 0}));
    EXPECT_EQ(j.axis_mask, 0);
    EXPECT_EQ(j.read_limit, 0);
    EXPECT_EQ(m.control_device, (std::array<int16_t, 2>{kKeyboard, kKeyboard}));
    EXPECT_FALSE(read_joysticks(m.pc, m.joystick));
    // Interrupts must be on again afterwards, also when there was no stick to time.
    EXPECT_TRUE(m.pc.interrupts_enabled());
}

TEST(Joystick, OnlyStickBGoesToPlayerTwoWithThresholdsFromItsCentre) {
    DriverMachine m;
    m.pc.game_port().stick(1).connected = true;
    detect_joysticks(m.pc, m.joystick, m.control_device);
    const Joystick& j = m.joystick;
    EXPECT_EQ(j.joystick_present, (std::array<uint16_t, 2>{0, 0xFFFF}));
    // Bits 2 and 3 are the two axes of stick B; those of stick A would be bits 0 and 1.
    EXPECT_EQ(j.axis_mask, 0x0C);
    EXPECT_EQ(m.control_device, (std::array<int16_t, 2>{kKeyboard, 1}));
    // The readings are grouped by axis, not by stick: A-x, B-x, A-y, B-y. Stick B is therefore at
    // 1 and 3.
    const uint16_t cx = j.joystick_axis[1], cy = j.joystick_axis[3];
    EXPECT_GT(cx, 0);
    // Half the centre to either side, in whole numbers: a centre of 101 would give 51 and 151.
    EXPECT_EQ(j.thresholds[1][0].axis_low, cx - cx / 2);
    EXPECT_EQ(j.thresholds[1][0].axis_high, cx + cx / 2);
    EXPECT_EQ(j.thresholds[1][1].axis_low, cy - cy / 2);
    // One limit serves both axes, so it is taken from the larger centre.
    EXPECT_EQ(j.read_limit, std::max(cx, cy) * 2);

    // Readings grow with the deflection on the same scale; fully right may
    // time out, which still reads at or above the high threshold.
    auto& stick = m.pc.game_port().stick(1);
    stick.axis = {0, 1000};
    stick.button[1] = true;
    EXPECT_TRUE(read_joysticks(m.pc, m.joystick));
    EXPECT_LE(j.joystick_axis[1], j.thresholds[1][0].axis_low);
    EXPECT_GE(j.joystick_axis[3], j.thresholds[1][1].axis_high);
    // The second button of stick B is the top bit of the game port byte, and it is kept in that
    // place.
    EXPECT_EQ(j.joystick_buttons[1], 0x80);
    EXPECT_EQ(j.joystick_buttons[0], 0);
}

TEST(Joystick, BothSticksAreTimedInOneReading) {
    DriverMachine m;
    m.pc.game_port().stick(0).connected = true;
    m.pc.game_port().stick(1).connected = true;
    // Moved before detection, because only the order of the readings is compared here. Stick A
    // stays at its default position.
    m.pc.game_port().stick(1).axis = {900, 100};
    detect_joysticks(m.pc, m.joystick, m.control_device);
    const Joystick& j = m.joystick;
    EXPECT_EQ(m.control_device, (std::array<int16_t, 2>{0, 1}));
    EXPECT_GT(j.joystick_axis[1], j.joystick_axis[0]);  // B-x right of A-x
    EXPECT_LT(j.joystick_axis[3], j.joystick_axis[2]);  // B-y above A-y
}

}  // namespace
}  // namespace zog
