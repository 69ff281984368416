/*
 * Holds the front end's texts as two constant tables, Czech and English, and switches between
 * them. draw_menu copies the menu text and writes names over its dotted placeholders at offsets
 * found by searching, so the compiler checks here that names and dots have equal length. A change
 * of language also renames the code field, unless something else has been entered there.
 */
#include "shell/screen_texts.hpp"

#include <algorithm>

namespace zog {

namespace {

// Some \xFE and \xFD marks stand in a literal of their own because a hex escape takes in every hex
// digit that follows: joined to BOHUZEL, \xFE would swallow the B.
constexpr ScreenTexts kCzech{
    .menu =
        " F1: ZACIT HRU \r"
        " F2: VLOZIT KOD    \r"
        " F3: ...... \r"
        " F4: ..........\r"
        " F5: NASTAVENI HRY  \r"
        "\xFD"
        "KOD:               \r",
    .difficulty_names = {"LEHKA ", "TEZSI ", "TEZKA "},
    .player_mode_names = {"JEDEN HRAC", "TYM MOD   "},
    .game_over =
        "\xFE"
        "BOHUZEL \r"
        "\xFE"
        "PROHRA    ",
    .settings =
        "HRAC 1:  \r"
        " F1: ..........\r"
        "HRAC 2:  \r"
        " F2: ..........\r"
        "\r"
        "\r"
        "ESC: MENU HRY ",
    .device_names = {"KLAVESY   ", "JOYSTICK A", "JOYSTICK B"},
    .high_score_heading =
        "\xFE"
        "NEJLEPSI\r\xFD",
    .name_entry =
        "\xFE"
        "KRATULUJI TI...\r"
        "\xFE"
        "TY JSI PRVNI V    \r"
        "\xFE"
        "PETI NEJLEPSICH  \r"
        "\r"
        "VLOZ SVE JMENO :\r",
    .level_line = "\xFEUROVEN00",
    .code_heading = "\xFEKOD :    ",
    .code_when_empty = "NONE",
    .name_when_empty = "INCOGNITUS",
    .first_code = "NIC",
};

// Some lines are shorter than the Czech ones, so the placeholders move: the difficulty is at 37
// here, not 41, and the player mode at 50, not 54.
constexpr ScreenTexts kEnglish{
    .menu =
        " F1: START GAME\r"
        " F2: ENTER CODE\r"
        " F3: ...... \r"
        " F4: ..........\r"
        " F5: GAME SETTINGS\r"
        "\xFD"
        "CODE:\r",
    .difficulty_names = {"EASY  ", "MEDIUM", "HARD  "},
    .player_mode_names = {"ONE PLAYER", "TEAM MODE "},
    .game_over =
        "\xFE"
        "SORRY,\r"
        "\xFE"
        "GAME OVER",
    .settings =
        "PLAYER 1:\r"
        " F1: ..........\r"
        "PLAYER 2:\r"
        " F2: ..........\r"
        "\r"
        "\r"
        "ESC: GAME MENU",
    .device_names = {"KEYBOARD  ", "JOYSTICK A", "JOYSTICK B"},
    .high_score_heading =
        "\xFE"
        "HIGH SCORES\r\xFD",
    .name_entry =
        "\xFE"
        "CONGRATULATIONS!\r"
        "\xFE"
        "YOU HAVE MADE IT\r"
        "\xFE"
        "INTO THE BEST FIVE\r"
        "\r"
        "ENTER YOUR NAME :\r",
    .level_line =
        "\xFE"
        "LEVEL 00",
    .code_heading =
        "\xFE"
        "CODE :   ",
    .code_when_empty = "NONE",
    .name_when_empty = "INCOGNITO",
    .first_code = "NONE",
};

// Each name fills its placeholder exactly.
constexpr bool fits(const ScreenTexts& t) {
    for (std::string_view n : t.difficulty_names)
        if (n.size() != 6 || t.menu.substr(t.difficulty_at(), 6) != "......") return false;
    for (std::string_view n : t.player_mode_names)
        if (n.size() != 10 || t.menu.substr(t.player_mode_at(), 10) != "..........") return false;
    for (std::string_view n : t.device_names)
        if (n.size() != 10 || t.settings.substr(t.device_at(0), 10) != "..........") return false;
    // The loop above looks at the first player's slot only; this covers the second.
    return t.settings.substr(t.device_at(1), 10) == "..........";
}
static_assert(fits(kCzech) && fits(kEnglish));
static_assert(kCzech.difficulty_at() == 41 && kCzech.player_mode_at() == 54);
static_assert(kCzech.device_at(0) == 15 && kCzech.device_at(1) == 41);

}  // namespace

const ScreenTexts& screen_texts(Language language) {
    return language == Language::en ? kEnglish : kCzech;
}

void set_language(Program& p, Language language) {
    // The field as it looks before typing: first_code padded with spaces. It must be built before
    // the language changes, since screen_texts(p) would then give the new word.
    std::array<uint8_t, kCodeLength> untyped{};
    const std::string_view was = screen_texts(p).first_code;
    untyped.fill(' ');
    std::copy(was.begin(), was.end(), untyped.begin());
    p.front_end.language = language;
    // From Czech to English, NIC and its padding become NONE and padding; any other content is
    // kept.
    if (p.game.code_buffer != untyped) return;
    const std::string_view now = screen_texts(p).first_code;
    p.game.code_buffer.fill(' ');
    std::copy(now.begin(), now.end(), p.game.code_buffer.begin());
}

}  // namespace zog
