#pragma once
// The keys of the PC keyboard that hosts, scripts and demos can press, with
// their set-1 make codes. A grey key sends 0xE0 before its make and break code.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zog {

struct KeyInfo {
    std::string_view name;  // as scripts and demos write it
    uint8_t make;           // set-1 make code; break = make | 0x80
    bool grey;              // sent with the 0xE0 prefix
    char ascii;             // what the BIOS types for it without shift, 0 if nothing
};

// A key is an index into the key table.
using Key = uint8_t;

const KeyInfo& key_info(Key key);
int key_count();
std::optional<Key> key_by_name(std::string_view name);
// The key that types `c` (letters, digits, space); shifted for capitals.
std::optional<Key> key_for_char(char c, bool* shifted);

}  // namespace zog
