/*
 * Types strings into the line editor and compares the whole padded buffer, once with the rules for
 * a level code and once with those for a player's name. The helper repeats the entry loop: a
 * cursor pass, a character, and end_entry once Enter is accepted.
 */
#include "shell/text_entry.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace zog {
namespace {

constexpr EntryRules kCode{176, false, "NONE", false};
constexpr EntryRules kName{160, true, "INCOGNITUS", true};

// Types the characters ('\b' Backspace, '\r' Enter) with a pass of the
// cursor before each, as the entry's loop does; the buffer starts blank.
template <size_t N>
std::string typed(const std::string& keys, const EntryRules& rules, bool* ended = nullptr) {
    // N is the line's full length, so both the limit on typing and the padding with spaces follow
    // from it.
    std::array<uint8_t, N> buffer;
    buffer.fill(' ');
    TextEntry e{buffer};
    bool done = false;
    for (char k : keys) {
        blink_cursor(e);
        if (done) break;
        done = type_character(e, uint8_t(k), rules);
        // The buffer is read only after this step, so no cursor mark may remain in it and an entry
        // left blank must hold the default text.
        if (done) end_entry(e, rules);
    }
    if (ended) *ended = done;
    return {buffer.begin(), buffer.end()};
}

// Spaces and hyphens are dropped and small letters become capitals. In the long cases U is the
// 21st letter and is refused, so the Backspace after it removes T, the 20th.
TEST(TextEntry, CodeEntryTakesCapitalsAndDigitsUpToTwenty) {
    struct Case {
        std::string keys, buffer;
    } cases[] = {
        {"\r", "NONE                "},
        {"ab1\r", "AB1                 "},
        {"A B-C\r", "ABC                 "},
        {"\bAB\r", "AB                  "},
        {"ABC\b\r", "AB                  "},
        {"ABCDEFGHIJKLMNOPQRSTU\r", "ABCDEFGHIJKLMNOPQRST"},
        {"ABCDEFGHIJKLMNOPQRSTU\b\r", "ABCDEFGHIJKLMNOPQRS "},
        {"\x1b"
         "A\r",
         "A                   "},  // Esc is just a character
    };
    for (const Case& c : cases) {
        bool ended = false;
        EXPECT_EQ(typed<20>(c.keys, kCode, &ended), c.buffer) << c.keys;
        EXPECT_TRUE(ended) << c.keys;
    }
}

// A lone hyphen is refused, which leaves the line blank and brings in the default. M would be the
// 13th character, so the Backspace after it takes away L and X fills that place.
TEST(TextEntry, NameEntryTakesSpacesAndTwelveCharacters) {
    struct Case {
        std::string keys, buffer;
    } cases[] = {
        {"\r", "INCOGNITUS  "},
        {"abc\r", "ABC         "},
        {"-\r", "INCOGNITUS  "},
        {"JO NA\r", "JO NA       "},
        {"\b\r", "INCOGNITUS  "},
        {"ABCDEFGHIJKLM\r", "ABCDEFGHIJKL"},
        {"ABCDEFGHIJKLM\bX\r", "ABCDEFGHIJKX"},
    };
    for (const Case& c : cases) EXPECT_EQ(typed<12>(c.keys, kName), c.buffer) << c.keys;
}

TEST(TextEntry, TheCursorShowsSixteenPassesAfterAKeyThenHidesSixteen) {
    std::array<uint8_t, 12> buffer;
    buffer.fill(' ');
    TextEntry e{buffer};
    type_character(e, 'A', kName);
    std::string seen;
    for (int i = 0; i < 40; ++i) {
        blink_cursor(e);
        // After the A, the cursor stands at index 1. Forty passes cover one whole period of 32 and
        // the first 8 of the next.
        seen += char(buffer[1]);
    }
    EXPECT_EQ(seen, std::string(16, '?') + std::string(16, ' ') + std::string(8, '?'));
    // Once the line is full the cursor has nowhere to go.
    for (char c : std::string("BCDEFGHIJKL")) type_character(e, uint8_t(c), kName);
    blink_cursor(e);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "ABCDEFGHIJKL");
}

}  // namespace
}  // namespace zog
