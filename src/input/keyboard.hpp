#pragma once
// The game's keyboard interrupt handler: the last byte from the keyboard for
// the screens' key events, and the bindings that turn make and break codes
// into each keyboard player's control flags.
#include <array>
#include <cstdint>

#include "input/controls.hpp"
#include "pc/interrupt_vector.hpp"

namespace zog {

class Pc;

struct KeyBinding {
    std::array<uint8_t, 3> sequence;  // scan-code bytes, padded with 0xFF
    uint8_t slot;                     // control slot; bit 1 is the player
    uint8_t value;                    // 0xFF held, 0x00 released
    uint8_t state;                    // 0 still matching, 0xFF ruled out
};

inline constexpr uint8_t kHeld = 0xFF;
inline constexpr uint8_t kReleased = 0x00;
inline constexpr uint8_t kBindingEnd = 0xFF;

constexpr KeyBinding bind(uint8_t a, uint8_t b, uint8_t slot, uint8_t value) {
    return {{a, b, 0xFF}, slot, value, 0};
}
constexpr KeyBinding bind(uint8_t a, uint8_t slot, uint8_t value) {
    return {{a, 0xFF, 0xFF}, slot, value, 0};
}

// Player 1 steers with the grey cursor keys and fires with right Ctrl or
// keypad 0; player 2 with W Z A S or keypad 8 2 4 6, firing with left Ctrl
// or keypad Enter.
inline constexpr std::array<KeyBinding, 35> kKeyBindings = {
    bind(0xE0, 0x2A, 0x14, kHeld),
    bind(0xE0, 0xAA, 0x14, kHeld),
    bind(0xE0, 0x48, 0x00, kHeld),
    bind(0x11, 0x02, kHeld),
    bind(0x48, 0x02, kHeld),
    bind(0xE0, 0xC8, 0x00, kReleased),
    bind(0x91, 0x02, kReleased),
    bind(0xC8, 0x02, kReleased),
    bind(0xE0, 0x50, 0x04, kHeld),
    bind(0x2C, 0x06, kHeld),
    bind(0x50, 0x06, kHeld),
    bind(0xE0, 0xD0, 0x04, kReleased),
    bind(0xAC, 0x06, kReleased),
    bind(0xD0, 0x06, kReleased),
    bind(0xE0, 0x4B, 0x08, kHeld),
    bind(0x1E, 0x0A, kHeld),
    bind(0x4B, 0x0A, kHeld),
    bind(0xE0, 0xCB, 0x08, kReleased),
    bind(0x9E, 0x0A, kReleased),
    bind(0xCB, 0x0A, kReleased),
    bind(0xE0, 0x4D, 0x0C, kHeld),
    bind(0x1F, 0x0E, kHeld),
    bind(0x4D, 0x0E, kHeld),
    bind(0xE0, 0xCD, 0x0C, kReleased),
    bind(0x9F, 0x0E, kReleased),
    bind(0xCD, 0x0E, kReleased),
    bind(0xE0, 0x1D, 0x10, kHeld),
    bind(0x52, 0x10, kHeld),
    bind(0x1D, 0x12, kHeld),
    bind(0xE0, 0x1C, 0x12, kHeld),
    bind(0xE0, 0x9D, 0x10, kReleased),
    bind(0xD2, 0x10, kReleased),
    bind(0x9D, 0x12, kReleased),
    bind(0xE0, 0x9C, 0x12, kReleased),
    KeyBinding{{kBindingEnd, 0xFF, 0xFF}, 0, 0, 0},
};

// Scan codes the screens compare against.
namespace scan {
inline constexpr uint8_t kEsc = 0x01;
inline constexpr uint8_t kQ = 0x10;
inline constexpr uint8_t kP = 0x19;
inline constexpr uint8_t kC = 0x2E;
inline constexpr uint8_t kSpace = 0x39;
inline constexpr uint8_t kF1 = 0x3B;
inline constexpr uint8_t kF2 = 0x3C;
inline constexpr uint8_t kF3 = 0x3D;
inline constexpr uint8_t kF4 = 0x3E;
inline constexpr uint8_t kF5 = 0x3F;
inline constexpr uint8_t kPReleased = 0x99;
// Set in a break code: the key was released.
inline constexpr uint8_t kBreak = 0x80;
}  // namespace scan

struct Keyboard {
    uint8_t last_scan_code = 0;
    uint8_t polled_scan_code = 0;
    uint8_t previous_scan_code = 0;
    uint8_t scan_code_change = 0;
    uint8_t match_position = 0;
    std::array<KeyBinding, kKeyBindings.size()> key_bindings = kKeyBindings;
    InterruptHandler saved_vector{};
    bool installed = false;
};

struct KeyEvent {
    uint8_t code;     // the last byte received now
    uint8_t changed;  // XOR with the last poll's byte; nonzero is an event
};

// Installs the handler as InterruptHandler::game_keyboard, which the program runs as
// keyboard_handler on its own records.
void install_keyboard_handler(Pc& pc, Keyboard& k);
void restore_keyboard_handler(Pc& pc, Keyboard& k);
// Runs on every byte from the keyboard, with interrupts disabled. The bindings set the
// control flags of the players whose control device is the keyboard.
void keyboard_handler(Pc& pc, Keyboard& k, const ControlDevices& control_device,
                      ControlFlags& control_flags);
KeyEvent poll_key_event(Pc& pc, Keyboard& k);

}  // namespace zog
