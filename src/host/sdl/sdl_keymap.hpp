/*
 * Turns the physical key that SDL reports into the PC key at the same position, by scanning a
 * constant table. Each row holds a key name rather than a Key, and the lookup passes that name to
 * key_by_name when the row matches, so names here must be spelled as that function expects. On a
 * French keyboard the key labelled A sits where a US one has Q, so SDL reports SDL_SCANCODE_Q and
 * the result is the PC's Q.
 */
#pragma once
// Which PC key each SDL scancode stands for. Scancodes name physical key
// positions, so the PC keys come out where a PC keyboard has them whatever
// the desktop's layout. Header-only: the table is plain data over SDL's
// scancode enum and needs nothing linked from SDL.
#include <SDL2/SDL_scancode.h>

#include <array>
#include <optional>
#include <string_view>

#include "pc/keys.hpp"

namespace zog {

// One row of the table. The name is a view, not a copy, so its text must live as long as the
// table; the string literals below do.
struct ScancodeKey {
    SDL_Scancode scancode;
    std::string_view key_name;  // as in the PC key table
};

// The array's length is deduced from the rows, so a new row needs no count changed. Keys that
// share a label keep separate rows: the 0 above the letters gives "0", the keypad's gives "KP0",
// and the cursor keys stay apart from keypad 8 2 4 6. Merging those would join keys that the
// keyboard bindings give to different players.
inline constexpr std::array kScancodeKeys = {
    ScancodeKey{SDL_SCANCODE_A, "A"},
    ScancodeKey{SDL_SCANCODE_B, "B"},
    ScancodeKey{SDL_SCANCODE_C, "C"},
    ScancodeKey{SDL_SCANCODE_D, "D"},
    ScancodeKey{SDL_SCANCODE_E, "E"},
    ScancodeKey{SDL_SCANCODE_F, "F"},
    ScancodeKey{SDL_SCANCODE_G, "G"},
    ScancodeKey{SDL_SCANCODE_H, "H"},
    ScancodeKey{SDL_SCANCODE_I, "I"},
    ScancodeKey{SDL_SCANCODE_J, "J"},
    ScancodeKey{SDL_SCANCODE_K, "K"},
    ScancodeKey{SDL_SCANCODE_L, "L"},
    ScancodeKey{SDL_SCANCODE_M, "M"},
    ScancodeKey{SDL_SCANCODE_N, "N"},
    ScancodeKey{SDL_SCANCODE_O, "O"},
    ScancodeKey{SDL_SCANCODE_P, "P"},
    ScancodeKey{SDL_SCANCODE_Q, "Q"},
    ScancodeKey{SDL_SCANCODE_R, "R"},
    ScancodeKey{SDL_SCANCODE_S, "S"},
    ScancodeKey{SDL_SCANCODE_T, "T"},
    ScancodeKey{SDL_SCANCODE_U, "U"},
    ScancodeKey{SDL_SCANCODE_V, "V"},
    ScancodeKey{SDL_SCANCODE_W, "W"},
    ScancodeKey{SDL_SCANCODE_X, "X"},
    ScancodeKey{SDL_SCANCODE_Y, "Y"},
    ScancodeKey{SDL_SCANCODE_Z, "Z"},
    ScancodeKey{SDL_SCANCODE_1, "1"},
    ScancodeKey{SDL_SCANCODE_2, "2"},
    ScancodeKey{SDL_SCANCODE_3, "3"},
    ScancodeKey{SDL_SCANCODE_4, "4"},
    ScancodeKey{SDL_SCANCODE_5, "5"},
    ScancodeKey{SDL_SCANCODE_6, "6"},
    ScancodeKey{SDL_SCANCODE_7, "7"},
    ScancodeKey{SDL_SCANCODE_8, "8"},
    ScancodeKey{SDL_SCANCODE_9, "9"},
    ScancodeKey{SDL_SCANCODE_0, "0"},
    ScancodeKey{SDL_SCANCODE_ESCAPE, "ESC"},
    ScancodeKey{SDL_SCANCODE_RETURN, "ENTER"},
    ScancodeKey{SDL_SCANCODE_BACKSPACE, "BACKSPACE"},
    ScancodeKey{SDL_SCANCODE_TAB, "TAB"},
    ScancodeKey{SDL_SCANCODE_SPACE, "SPACE"},
    ScancodeKey{SDL_SCANCODE_F1, "F1"},
    ScancodeKey{SDL_SCANCODE_F2, "F2"},
    ScancodeKey{SDL_SCANCODE_F3, "F3"},
    ScancodeKey{SDL_SCANCODE_F4, "F4"},
    ScancodeKey{SDL_SCANCODE_F5, "F5"},
    ScancodeKey{SDL_SCANCODE_F6, "F6"},
    ScancodeKey{SDL_SCANCODE_F7, "F7"},
    ScancodeKey{SDL_SCANCODE_F8, "F8"},
    ScancodeKey{SDL_SCANCODE_F9, "F9"},
    ScancodeKey{SDL_SCANCODE_F10, "F10"},
    ScancodeKey{SDL_SCANCODE_LCTRL, "LCTRL"},
    ScancodeKey{SDL_SCANCODE_RCTRL, "RCTRL"},
    ScancodeKey{SDL_SCANCODE_LSHIFT, "LSHIFT"},
    ScancodeKey{SDL_SCANCODE_RSHIFT, "RSHIFT"},
    ScancodeKey{SDL_SCANCODE_LALT, "LALT"},
    ScancodeKey{SDL_SCANCODE_RALT, "RALT"},
    ScancodeKey{SDL_SCANCODE_UP, "UP"},
    ScancodeKey{SDL_SCANCODE_DOWN, "DOWN"},
    ScancodeKey{SDL_SCANCODE_LEFT, "LEFT"},
    ScancodeKey{SDL_SCANCODE_RIGHT, "RIGHT"},
    ScancodeKey{SDL_SCANCODE_HOME, "HOME"},
    ScancodeKey{SDL_SCANCODE_END, "END"},
    ScancodeKey{SDL_SCANCODE_PAGEUP, "PAGEUP"},
    ScancodeKey{SDL_SCANCODE_PAGEDOWN, "PAGEDOWN"},
    ScancodeKey{SDL_SCANCODE_INSERT, "INSERT"},
    ScancodeKey{SDL_SCANCODE_DELETE, "DELETE"},
    ScancodeKey{SDL_SCANCODE_KP_0, "KP0"},
    ScancodeKey{SDL_SCANCODE_KP_1, "KP1"},
    ScancodeKey{SDL_SCANCODE_KP_2, "KP2"},
    ScancodeKey{SDL_SCANCODE_KP_3, "KP3"},
    ScancodeKey{SDL_SCANCODE_KP_4, "KP4"},
    ScancodeKey{SDL_SCANCODE_KP_5, "KP5"},
    ScancodeKey{SDL_SCANCODE_KP_6, "KP6"},
    ScancodeKey{SDL_SCANCODE_KP_7, "KP7"},
    ScancodeKey{SDL_SCANCODE_KP_8, "KP8"},
    ScancodeKey{SDL_SCANCODE_KP_9, "KP9"},
    ScancodeKey{SDL_SCANCODE_KP_ENTER, "KPENTER"},
};

// The PC key at the position of `scancode`; nothing for keys the PC lacks.
inline std::optional<Key> key_for_scancode(SDL_Scancode scancode) {
    // The scan ends at the first match. Each scancode has one row, so the order of rows does not
    // change the result; a second row for the same scancode would be ignored.
    for (const ScancodeKey& entry : kScancodeKeys)
        if (entry.scancode == scancode) return key_by_name(entry.key_name);
    // Reached for any scancode without a row, F11 and F12 among them.
    return std::nullopt;
}

}  // namespace zog
