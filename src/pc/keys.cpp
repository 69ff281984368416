/*
 * Holds one constant table of keys and the lookups over it. A Key is a position in that table:
 * key_by_name and key_for_char search from the front and return the index of the first match, and
 * key_info turns an index back into its entry. Nothing here changes at run time, so the calls can
 * come in any order.
 */
#include "pc/keys.hpp"

#include <array>
#include <cctype>

namespace zog {

namespace {

// Reordering or inserting entries renumbers every later Key. A make code alone does not identify a
// key: 0x47 is KP7 when grey is false and HOME when it is true. The keypad digits have ascii 0, so
// '7' finds the top-row key with make code 0x08.
constexpr std::array kKeys = {
    KeyInfo{"ESC", 0x01, false, 0x1B},  KeyInfo{"1", 0x02, false, '1'},
    KeyInfo{"2", 0x03, false, '2'},     KeyInfo{"3", 0x04, false, '3'},
    KeyInfo{"4", 0x05, false, '4'},     KeyInfo{"5", 0x06, false, '5'},
    KeyInfo{"6", 0x07, false, '6'},     KeyInfo{"7", 0x08, false, '7'},
    KeyInfo{"8", 0x09, false, '8'},     KeyInfo{"9", 0x0A, false, '9'},
    KeyInfo{"0", 0x0B, false, '0'},     KeyInfo{"BACKSPACE", 0x0E, false, 0x08},
    KeyInfo{"TAB", 0x0F, false, 0x09},  KeyInfo{"Q", 0x10, false, 'q'},
    KeyInfo{"W", 0x11, false, 'w'},     KeyInfo{"E", 0x12, false, 'e'},
    KeyInfo{"R", 0x13, false, 'r'},     KeyInfo{"T", 0x14, false, 't'},
    KeyInfo{"Y", 0x15, false, 'y'},     KeyInfo{"U", 0x16, false, 'u'},
    KeyInfo{"I", 0x17, false, 'i'},     KeyInfo{"O", 0x18, false, 'o'},
    KeyInfo{"P", 0x19, false, 'p'},     KeyInfo{"ENTER", 0x1C, false, 0x0D},
    KeyInfo{"LCTRL", 0x1D, false, 0},   KeyInfo{"A", 0x1E, false, 'a'},
    KeyInfo{"S", 0x1F, false, 's'},     KeyInfo{"D", 0x20, false, 'd'},
    KeyInfo{"F", 0x21, false, 'f'},     KeyInfo{"G", 0x22, false, 'g'},
    KeyInfo{"H", 0x23, false, 'h'},     KeyInfo{"J", 0x24, false, 'j'},
    KeyInfo{"K", 0x25, false, 'k'},     KeyInfo{"L", 0x26, false, 'l'},
    KeyInfo{"LSHIFT", 0x2A, false, 0},  KeyInfo{"Z", 0x2C, false, 'z'},
    KeyInfo{"X", 0x2D, false, 'x'},     KeyInfo{"C", 0x2E, false, 'c'},
    KeyInfo{"V", 0x2F, false, 'v'},     KeyInfo{"B", 0x30, false, 'b'},
    KeyInfo{"N", 0x31, false, 'n'},     KeyInfo{"M", 0x32, false, 'm'},
    KeyInfo{"RSHIFT", 0x36, false, 0},  KeyInfo{"LALT", 0x38, false, 0},
    KeyInfo{"SPACE", 0x39, false, ' '}, KeyInfo{"F1", 0x3B, false, 0},
    KeyInfo{"F2", 0x3C, false, 0},      KeyInfo{"F3", 0x3D, false, 0},
    KeyInfo{"F4", 0x3E, false, 0},      KeyInfo{"F5", 0x3F, false, 0},
    KeyInfo{"F6", 0x40, false, 0},      KeyInfo{"F7", 0x41, false, 0},
    KeyInfo{"F8", 0x42, false, 0},      KeyInfo{"F9", 0x43, false, 0},
    KeyInfo{"F10", 0x44, false, 0},     KeyInfo{"KP7", 0x47, false, 0},
    KeyInfo{"KP8", 0x48, false, 0},     KeyInfo{"KP9", 0x49, false, 0},
    KeyInfo{"KP4", 0x4B, false, 0},     KeyInfo{"KP5", 0x4C, false, 0},
    KeyInfo{"KP6", 0x4D, false, 0},     KeyInfo{"KP1", 0x4F, false, 0},
    KeyInfo{"KP2", 0x50, false, 0},     KeyInfo{"KP3", 0x51, false, 0},
    KeyInfo{"KP0", 0x52, false, 0},     KeyInfo{"KPENTER", 0x1C, true, 0x0D},
    KeyInfo{"RCTRL", 0x1D, true, 0},    KeyInfo{"RALT", 0x38, true, 0},
    KeyInfo{"HOME", 0x47, true, 0},     KeyInfo{"UP", 0x48, true, 0},
    KeyInfo{"PAGEUP", 0x49, true, 0},   KeyInfo{"LEFT", 0x4B, true, 0},
    KeyInfo{"RIGHT", 0x4D, true, 0},    KeyInfo{"END", 0x4F, true, 0},
    KeyInfo{"DOWN", 0x50, true, 0},     KeyInfo{"PAGEDOWN", 0x51, true, 0},
    KeyInfo{"INSERT", 0x52, true, 0},   KeyInfo{"DELETE", 0x53, true, 0},
};

}  // namespace

// The index is not range-checked, so key must be below key_count().
const KeyInfo& key_info(Key key) {
    return kKeys[key];
}
int key_count() {
    return int(kKeys.size());
}

// The match is exact and case-sensitive: "ESC" gives 0, while "esc" gives nothing.
std::optional<Key> key_by_name(std::string_view name) {
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i].name == name) return Key(i);
    return std::nullopt;
}

// shifted must not be null; it is written even when no key is found.
std::optional<Key> key_for_char(char c, bool* shifted) {
    *shifted = std::isupper(static_cast<unsigned char>(c)) != 0;
    // The table stores letters in lower case, so 'A' sets shifted, becomes 'a' and finds index 25,
    // make code 0x1E.
    char want = char(std::tolower(static_cast<unsigned char>(c)));
    // Without this test a zero character would match LCTRL, the first entry whose ascii is 0, and
    // control codes such as 0x0D would find ENTER.
    if (!std::isalnum(static_cast<unsigned char>(want)) && want != ' ') return std::nullopt;
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (!kKeys[i].grey && kKeys[i].ascii == want) return Key(i);
    return std::nullopt;
}

}  // namespace zog
