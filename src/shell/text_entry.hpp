#pragma once
// Typing a level code or a name: characters from the system's keyboard
// services, a blinking "?" cursor, Backspace and Enter.
#include <cstdint>
#include <span>
#include <string_view>

namespace zog {

struct Program;

struct EntryRules {
    int16_t y;                    // the row of the line being typed
    bool accepts_space;           // a name may hold spaces, a code not
    std::string_view when_empty;  // what Enter with nothing typed leaves
    bool redraw_on_enter;         // Enter draws the line once more, without its cursor
};

struct TextEntry {
    std::span<uint8_t> buffer;
    size_t i = 0;   // cursor position
    uint8_t b = 0;  // blink counter
};

// One pass's cursor: "?" while bit 4 of the counter is set, else a space.
void blink_cursor(TextEntry& e);
// One typed character; true when it ends the entry (Enter).
bool type_character(TextEntry& e, uint8_t c, const EntryRules& rules);
// After Enter: nothing typed leaves the rules' text.
void end_entry(TextEntry& e, const EntryRules& rules);
// The entry's loop: until Enter, with the keyboard handler removed meanwhile.
void run_text_entry(Program& p, std::span<uint8_t> buffer, const EntryRules& rules);

}  // namespace zog
