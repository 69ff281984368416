/*
 * Parses the text of a [keys] section into a KeyMap and checks the keys that come out. The lookup
 * mapped goes by the map alone, while pc_key also depends on which interrupt 9 handler the Pc has
 * in. An entry that is refused adds one warning and leaves the map as it was. The last test cuts a
 * section's lines out of a whole ini text, the form of text that parse is given here.
 */
#include "host/key_map.hpp"

#include <gtest/gtest.h>

#include "host/window_ini.hpp"
#include "pc/bios.hpp"
#include "pc/pc.hpp"

namespace zog {
namespace {

// The name must be one that key_by_name knows, since its result is dereferenced without a check.
Key key(std::string_view name) {
    return *key_by_name(name);
}

TEST(KeyMap, EachGameKeyTakesTheHostKeyNamedAndTheRestStayAsTheyAre) {
    std::vector<std::string> warnings;
    // Small letters, missing or extra blanks, a CRLF line end and a comment line must all pass
    // without a warning.
    const KeyMap map = KeyMap::parse(
        "# two players on one keyboard\n"
        "up = i\n  down=K\r\nleft = J\nright = L\nfire = space\n"
        "up2 = KP8\ndown2 = S\nright2 = D\nfire2 = LSHIFT\n",
        warnings);
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // Each lookup is one step: host S gives Z and host D gives S, but D does not go on to Z. W
    // still gives W although KP8 now gives it too.
    struct Case {
        const char* host;
        const char* pc;
    } cases[] = {
        {"I", "UP"},
        {"K", "DOWN"},
        {"J", "LEFT"},
        {"L", "RIGHT"},
        {"SPACE", "RCTRL"},
        {"KP8", "W"},
        {"S", "Z"},
        {"D", "S"},
        {"LSHIFT", "LCTRL"},
        // Not named: their own.
        {"UP", "UP"},
        {"W", "W"},
        {"A", "A"},
        {"Q", "Q"},
        {"RCTRL", "RCTRL"},
    };
    for (const Case& c : cases) EXPECT_EQ(map.mapped(key(c.host)), key(c.pc)) << c.host;
    const KeyMap none;
    for (int k = 0; k < key_count(); ++k) EXPECT_EQ(none.mapped(Key(k)), Key(k));
}

TEST(KeyMap, AnEntryThatCannotBeUsedIsLeftOutWithItsReason) {
    struct Case {
        const char* line;
        const char* warning;
    } cases[] = {
        {"up I", "[keys] up I: not GAME_KEY = HOST_KEY; left out"},
        {"jump = I",
         "[keys] jump = I: no game key jump (up, down, left, right, fire; up2 ... "
         "fire2 for player 2); left out"},
        {"up = F12", "[keys] up = F12: no key F12; left out"},
        {"up =", "[keys] up =: no key ; left out"},
        {"fire = Q", "[keys] fire = Q: Q is the menus' own; left out"},
        {"fire = esc", "[keys] fire = esc: ESC is the menus' own; left out"},
        {"up2 = f6", "[keys] up2 = f6: F6 is the saved states' own; left out"},
        {"fire = F8", "[keys] fire = F8: F8 is the saved states' own; left out"},
        {"left = F9", "[keys] left = F9: F9 is the saved states' own; left out"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const KeyMap map = KeyMap::parse(c.line, warnings);
        ASSERT_EQ(warnings.size(), 1u) << c.line;
        EXPECT_EQ(warnings[0], c.warning);
        // The refused line must not leave half an entry behind, so every key is compared with
        // itself.
        for (int k = 0; k < key_count(); ++k) EXPECT_EQ(map.mapped(Key(k)), Key(k)) << c.line;
    }
    // The first of two entries for one game key or one host key counts.
    std::vector<std::string> warnings;
    // The first line takes both up and I, so the second fails on up and the third on I; O
    // therefore keeps its own meaning.
    const KeyMap map = KeyMap::parse("up = I\nup = O\ndown = I\n", warnings);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "[keys] up = O: up is given twice; left out");
    EXPECT_EQ(warnings[1], "[keys] down = I: I is given to two game keys; left out");
    EXPECT_EQ(map.mapped(key("I")), key("UP"));
    EXPECT_EQ(map.mapped(key("O")), key("O"));
}

TEST(KeyMap, WhileTextIsTypedEveryKeyTypesWhatItSays) {
    std::vector<std::string> warnings;
    const KeyMap map = KeyMap::parse("up = I\n", warnings);
    Pc pc;
    // The game's handler in: the map holds.
    pc.set_vector(9, InterruptHandler::game_keyboard);
    EXPECT_EQ(map.pc_key(pc, key("I")), key("UP"));
    pc.set_vector(9, InterruptHandler::system_keyboard);
    EXPECT_EQ(map.pc_key(pc, key("I")), key("I"));
}

TEST(KeyMap, ASectionIsItsLinesUpToTheNext) {
    // The blanks around [other] do not stop it from ending [keys], so the fire line stays out,
    // while the comment line is kept.
    const char* text = "[window]\nx = 1\n[keys]\nup = I\n# note\n [other] \nfire = J\n[keys]x\n";
    EXPECT_EQ(ini_section(text, "keys"), "up = I\n# note\n");
    EXPECT_EQ(ini_section(text, "window"), "x = 1\n");
    EXPECT_EQ(ini_section(text, "none"), "");
}

}  // namespace
}  // namespace zog
