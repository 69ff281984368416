/*
 * Feeds raw scan code bytes to the keyboard interrupt handler of an emulated PC and looks at what
 * it leaves behind. The handler matches bytes against key bindings, some one byte long and some
 * opening with the prefix E0, and raises or drops a control flag when a binding is complete. It
 * also keeps the last byte, from which polling derives key events. The handler has to be installed
 * before bytes are sent, and restoring puts the system's own back.
 */
#include "input/keyboard.hpp"

#include <gtest/gtest.h>

#include "driver_fixture.hpp"

namespace zog {
namespace {

TEST(KeyboardHandler, ByteSequencesSetTheBoundFlags) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::vector<int> held_slots;  // control slots held afterwards
        uint8_t last;
    };
    // A release is the press code with its top bit set: 1E raises slot 0x0A and 9E (1E + 80) drops
    // it again, so the Z, A, S case ends with just 0x06 and 0x0E held.
    const std::vector<Case> cases = {
        {{0xE0, 0x48}, {0x00}, 0x48},                    // grey Up: player 1 up
        {{0x48}, {0x02}, 0x48},                          // keypad 8: player 2 up
        {{0x11}, {0x02}, 0x11},                          // W
        {{0xE0, 0x48, 0xE0, 0xC8}, {}, 0xC8},            // grey Up pressed and released
        {{0xE0, 0x2A, 0xE0, 0x4B}, {0x14, 0x08}, 0x4B},  // extra shift then grey Left
        {{0xE0, 0x47, 0x48}, {0x02}, 0x48},              // grey Home resets; 48 matched afresh
        {{0xE0, 0x1D}, {0x10}, 0x1D},                    // right Ctrl: player 1 fire
        {{0x1D}, {0x12}, 0x1D},                          // left Ctrl: player 2 fire
        {{0xE0, 0x1C, 0x52}, {0x12, 0x10}, 0x52},        // keypad Enter, keypad 0
        {{0x2C, 0x1E, 0x1F, 0x9E}, {0x06, 0x0E}, 0x9E},
        {{0x39}, {}, 0x39},  // space binds nothing
    };
    for (const Case& c : cases) {
        DriverMachine m;
        m.install_keyboard();
        for (uint8_t b : c.bytes) m.bytes({b});
        // Slots are even numbers and the flags are indexed by half of them, so slot 0x08 is flag
        // 4. Slots that should be clear are checked as well as the held ones.
        for (int slot = 0; slot <= 0x14; slot += 2) {
            bool held =
                std::find(c.held_slots.begin(), c.held_slots.end(), slot) != c.held_slots.end();
            EXPECT_EQ(m.control_flags[size_t(slot / 2)] != 0, held)
                << "slot " << slot << " after " << ::testing::PrintToString(c.bytes);
        }
        EXPECT_EQ(m.keyboard.last_scan_code, c.last);
        // After a complete or failed sequence the matcher must be back at its start, or the next
        // byte would be taken as a continuation.
        EXPECT_EQ(m.keyboard.match_position, 0);
    }
}

TEST(KeyboardHandler, JoystickPlayersIgnoreKeysButTheLastCodeIsKept) {
    DriverMachine m;
    // Device 0 takes player 0 off the keyboard, so E0 48 raises nothing, while the plain 48 after
    // it still works for player 1.
    m.control_device[0] = 0;
    m.install_keyboard();
    m.bytes({0xE0, 0x48, 0x48});
    EXPECT_EQ(m.input(Control::up, 0), 0);
    EXPECT_NE(m.input(Control::up, 1), 0);
    EXPECT_EQ(m.keyboard.last_scan_code, 0x48);
}

TEST(KeyboardHandler, PrefixWaitsForItsSecondByte) {
    DriverMachine m;
    m.install_keyboard();
    m.bytes({0xE0});
    EXPECT_EQ(m.keyboard.match_position, 1);
    EXPECT_EQ(m.keyboard.key_bindings[3].state, 0xFF);  // one-byte bindings ruled out
    // If the prefix were forgotten between the two interrupts, 50 would be matched as a one-byte
    // key.
    m.bytes({0x50});
    EXPECT_NE(m.input(Control::down, 0), 0);
    EXPECT_EQ(m.input(Control::down, 1), 0);
}

TEST(KeyEvents, HeldKeyIsOneEventAndItsReleaseAnother) {
    DriverMachine m;
    m.install_keyboard();
    // Uses up any change pending from the start, so the next poll reports just the bytes sent
    // after it.
    m.poll();
    m.bytes({0x3D});
    KeyEvent e = m.poll();
    EXPECT_EQ(e.code, 0x3D);
    EXPECT_NE(e.changed, 0);
    m.bytes({0x3D, 0x3D});  // auto-repeat
    EXPECT_EQ(m.poll().changed, 0);
    m.bytes({0xBD});
    e = m.poll();
    EXPECT_EQ(e.code, 0xBD);
    EXPECT_NE(e.changed, 0);
    // Two keys between two polls: one event, for the second.
    m.bytes({0x10, 0x01});
    e = m.poll();
    EXPECT_EQ(e.code, 0x01);
    EXPECT_EQ(m.poll().changed, 0);
}

TEST(KeyboardInstall, SystemHandlerComesBackWithAnEmptyBuffer) {
    DriverMachine m;
    const InterruptHandler system = m.pc.vector(9);
    m.install_keyboard();
    m.pc.key(*key_by_name("A"), true);
    m.pc.advance(1);
    EXPECT_FALSE(m.pc.bios().key_available());  // the system sees no keys
    restore_keyboard_handler(m.pc, m.keyboard);
    EXPECT_EQ(m.pc.vector(9), system);
    m.pc.key(*key_by_name("B"), true);
    m.pc.advance(1);
    ASSERT_TRUE(m.pc.bios().key_available());
    // The low byte is the character. Getting b first shows that the earlier A never reached the
    // system's buffer.
    EXPECT_EQ(m.pc.bios().read_key() & 0xFF, 'b');
}

}  // namespace
}  // namespace zog
