#pragma once
// The texts of the front end's screens, in the game's Czech or in English:
// byte strings in the text format of the font (0xFE centres a line, \r ends
// one, 0xFD steps half a line), drawn by the same text drawing whatever the
// language. Level codes are the same in both.
#include <array>
#include <cstddef>
#include <string_view>

#include "program/program.hpp"

namespace zog {

struct ScreenTexts {
    // The menu from F1 to the code's heading; the code's 20 characters follow it.
    std::string_view menu;
    // Written over the menu's placeholders after "F3: " and "F4: ".
    std::array<std::string_view, 3> difficulty_names;
    std::array<std::string_view, 2> player_mode_names;
    std::string_view game_over;
    // The settings; the players' devices are written after "F1: " and "F2: ".
    std::string_view settings;
    std::array<std::string_view, 3> device_names;  // keyboard, stick A, stick B
    std::string_view high_score_heading;           // above the table, which follows it
    std::string_view name_entry;                   // above the name being typed
    std::string_view level_line;                   // its last two characters: the level's number
    std::string_view code_heading;                 // above the level's code
    std::string_view code_when_empty;              // Enter on an empty code
    std::string_view name_when_empty;              // Enter on an empty name
    std::string_view first_code;                   // the code before one is typed

    constexpr size_t difficulty_at() const { return menu.find("F3: ") + 4; }
    constexpr size_t player_mode_at() const { return menu.find("F4: ") + 4; }
    constexpr size_t device_at(int player) const {
        return settings.find(player ? "F2: " : "F1: ") + 4;
    }
};

const ScreenTexts& screen_texts(Language language);
// The screens' language from now on; the code not yet typed is named in it.
void set_language(Program& p, Language language);
inline const ScreenTexts& screen_texts(const Program& p) {
    return screen_texts(p.front_end.language);
}

}  // namespace zog
