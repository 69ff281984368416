/*
 * Ties a Program to its PC from construction to destruction, so that the PC's interrupts run on
 * the program's own state, and gives the names of the screens and languages.
 */
#include "program/program.hpp"

#include <array>

namespace zog {

Program::Program(Pc& machine, const Content& data) : pc(machine), content(data) {
    pc.attach_routines(this);
}

Program::~Program() {
    pc.attach_routines(nullptr);
}

void Program::run(Pc& on, InterruptHandler h) {
    // Only the keyboard's handler is told apart here; for the others the sound routine gets h as
    // well.
    if (h == InterruptHandler::game_keyboard)
        keyboard_handler(on, keyboard, game.control_device, game.control_flags);
    else
        run_sound_routine(on, sound, h);
}

std::string_view screen_name(Screen s) {
    static constexpr std::array<std::string_view, 16> kNames = {
        "start_up",    "opening_pictures", "menu",       "code_entry",
        "settings",    "title_sequence",   "credits",    "parade_sequence",
        "high_scores", "high_score_entry", "game_intro", "level_intro",
        "game",        "game_over",        "finale",     "shut_down"};
    // kNames has to keep the order of Screen: the enumerator is the index.
    return kNames[size_t(s)];
}

std::string_view language_name(Language l) {
    return l == Language::en ? "en" : "cs";
}

}  // namespace zog
