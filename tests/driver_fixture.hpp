#pragma once
// A fresh PC on the virtual clock with the drivers' own records, and the
// control state that the game passes in: enough for a driver's tests without
// the program.
#include <initializer_list>

#include "display/display.hpp"
#include "display/palette.hpp"
#include "formats/picture_buffer.hpp"
#include "input/joystick.hpp"
#include "input/keyboard.hpp"
#include "pc/pc.hpp"

namespace zog {

// Bytes from the keyboard, taken by whatever handler is installed.
inline void keyboard_bytes(Pc& pc, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) pc.keyboard_controller().receive(b);
    pc.advance(1);
}

// Pixel (x, y) of the page at `page` in the game layout's 96-byte rows.
inline uint8_t& video_pixel(Pc& pc, uint16_t page, int x, int y) {
    return pc.vga().plane(x & 3, uint16_t(page + y * 96 + (x >> 2)));
}

// Runs the game's keyboard handler on its own records, as the program does.
struct DriverMachine final : InterruptRoutines {
    DriverMachine() { pc.attach_routines(this); }
    DriverMachine(const DriverMachine&) = delete;
    DriverMachine& operator=(const DriverMachine&) = delete;
    void run(Pc& on, InterruptHandler h) override {
        if (h == InterruptHandler::game_keyboard)
            keyboard_handler(on, keyboard, control_device, control_flags);
    }

    Pc pc;
    Display display;
    Palette palette;
    PictureBuffer picture{};
    Keyboard keyboard;
    Joystick joystick;
    ControlDevices control_device{kKeyboard, kKeyboard};
    ControlFlags control_flags{};

    void install_keyboard() { install_keyboard_handler(pc, keyboard); }
    void bytes(std::initializer_list<uint8_t> b) { keyboard_bytes(pc, b); }
    KeyEvent poll() { return poll_key_event(pc, keyboard); }
    int16_t input(Control c, int player) const { return control_flags[control_word(c, player)]; }
    uint8_t& pixel(uint16_t page, int x, int y) { return video_pixel(pc, page, x, y); }
};

}  // namespace zog
