#pragma once
// Which PC key each browser key `code` stands for. Codes name physical key
// positions, as SDL's scancodes do, so the PC keys come out where a PC
// keyboard has them whatever the page's keyboard layout. Header-only: plain
// data that the native tests can read too.
#include <array>
#include <optional>
#include <string_view>

#include "pc/keys.hpp"

namespace zog {

struct CodeKey {
    std::string_view code;      // KeyboardEvent.code
    std::string_view key_name;  // as in the PC key table
};

inline constexpr std::array kCodeKeys = {
    CodeKey{"KeyA", "A"},
    CodeKey{"KeyB", "B"},
    CodeKey{"KeyC", "C"},
    CodeKey{"KeyD", "D"},
    CodeKey{"KeyE", "E"},
    CodeKey{"KeyF", "F"},
    CodeKey{"KeyG", "G"},
    CodeKey{"KeyH", "H"},
    CodeKey{"KeyI", "I"},
    CodeKey{"KeyJ", "J"},
    CodeKey{"KeyK", "K"},
    CodeKey{"KeyL", "L"},
    CodeKey{"KeyM", "M"},
    CodeKey{"KeyN", "N"},
    CodeKey{"KeyO", "O"},
    CodeKey{"KeyP", "P"},
    CodeKey{"KeyQ", "Q"},
    CodeKey{"KeyR", "R"},
    CodeKey{"KeyS", "S"},
    CodeKey{"KeyT", "T"},
    CodeKey{"KeyU", "U"},
    CodeKey{"KeyV", "V"},
    CodeKey{"KeyW", "W"},
    CodeKey{"KeyX", "X"},
    CodeKey{"KeyY", "Y"},
    CodeKey{"KeyZ", "Z"},
    CodeKey{"Digit1", "1"},
    CodeKey{"Digit2", "2"},
    CodeKey{"Digit3", "3"},
    CodeKey{"Digit4", "4"},
    CodeKey{"Digit5", "5"},
    CodeKey{"Digit6", "6"},
    CodeKey{"Digit7", "7"},
    CodeKey{"Digit8", "8"},
    CodeKey{"Digit9", "9"},
    CodeKey{"Digit0", "0"},
    CodeKey{"Escape", "ESC"},
    CodeKey{"Enter", "ENTER"},
    CodeKey{"Backspace", "BACKSPACE"},
    CodeKey{"Tab", "TAB"},
    CodeKey{"Space", "SPACE"},
    CodeKey{"F1", "F1"},
    CodeKey{"F2", "F2"},
    CodeKey{"F3", "F3"},
    CodeKey{"F4", "F4"},
    CodeKey{"F5", "F5"},
    CodeKey{"F6", "F6"},
    CodeKey{"F7", "F7"},
    CodeKey{"F8", "F8"},
    CodeKey{"F9", "F9"},
    CodeKey{"F10", "F10"},
    CodeKey{"ControlLeft", "LCTRL"},
    CodeKey{"ControlRight", "RCTRL"},
    CodeKey{"ShiftLeft", "LSHIFT"},
    CodeKey{"ShiftRight", "RSHIFT"},
    CodeKey{"AltLeft", "LALT"},
    CodeKey{"AltRight", "RALT"},
    CodeKey{"ArrowUp", "UP"},
    CodeKey{"ArrowDown", "DOWN"},
    CodeKey{"ArrowLeft", "LEFT"},
    CodeKey{"ArrowRight", "RIGHT"},
    CodeKey{"Home", "HOME"},
    CodeKey{"End", "END"},
    CodeKey{"PageUp", "PAGEUP"},
    CodeKey{"PageDown", "PAGEDOWN"},
    CodeKey{"Insert", "INSERT"},
    CodeKey{"Delete", "DELETE"},
    CodeKey{"Numpad0", "KP0"},
    CodeKey{"Numpad1", "KP1"},
    CodeKey{"Numpad2", "KP2"},
    CodeKey{"Numpad3", "KP3"},
    CodeKey{"Numpad4", "KP4"},
    CodeKey{"Numpad5", "KP5"},
    CodeKey{"Numpad6", "KP6"},
    CodeKey{"Numpad7", "KP7"},
    CodeKey{"Numpad8", "KP8"},
    CodeKey{"Numpad9", "KP9"},
    CodeKey{"NumpadEnter", "KPENTER"},
};

// The PC key at the position of `code`; nothing for keys the PC lacks.
inline std::optional<Key> key_for_code(std::string_view code) {
    for (const CodeKey& entry : kCodeKeys)
        if (entry.code == code) return key_by_name(entry.key_name);
    return std::nullopt;
}

}  // namespace zog
