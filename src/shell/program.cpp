/*
 * Gives screens their names and writes a short JSON record of the frame, screen, pages and player
 * settings.
 */
#include "shell/program.hpp"

#include <array>

#include "platform/json_writer.hpp"

namespace zog {

std::string_view screen_name(Screen s) {
    // Indexed by the enum's value with no range check, so the names must stay in the order of
    // Screen and a new screen needs its name here.
    static constexpr std::array<std::string_view, 17> kNames = {
        "start_up",        "test_screen",      "opening_pictures", "menu",
        "code_entry",      "settings",         "title_sequence",   "credits",
        "parade_sequence", "high_scores",      "high_score_entry", "game_intro",
        "level_intro",     "game",             "game_over",        "finale",
        "shut_down"};
    return kNames[size_t(s)];
}

std::string state_json(const Program& p) {
    JsonWriter j;
    j.begin_object();
    j.field("frame", p.pc.frame());
    j.field("screen", screen_name(p.screen));
    j.field("shown_page", p.display.shown_page);
    j.field("draw_page", p.display.draw_page);
    j.field("player_count", p.game.player_count);
    j.field("difficulty", p.game.difficulty);
    j.key("control_device").begin_array();
    for (int16_t d : p.game.control_device) j.value(d);
    j.end_array();
    j.end_object();
    return j.str();
}

}  // namespace zog
