#pragma once
// The program: all of the game's mutable state, owned by one object that the
// entry creates, beside the PC it runs on.
#include <cstdint>
#include <string>
#include <string_view>

#include "display/display.hpp"
#include "display/palette.hpp"
#include "formats/picture_buffer.hpp"
#include "game/content.hpp"
#include "game/game_state.hpp"
#include "input/joystick.hpp"
#include "input/keyboard.hpp"
#include "pc/pc.hpp"
#include "sound/sound.hpp"

namespace zog {

// The screen the program is running, as state dumps name it.
enum class Screen : uint8_t {
    start_up,
    opening_pictures,
    menu,
    code_entry,
    settings,
    title_sequence,
    credits,
    parade_sequence,
    high_scores,
    high_score_entry,
    game_intro,
    level_intro,
    game,
    game_over,
    finale,
    shut_down,
};
std::string_view screen_name(Screen s);

struct Program {
    explicit Program(Pc& machine, const Content& data = builtin_content())
        : pc(machine), content(data) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Pc& pc;
    const Content& content;  // the built-in data, read-only
    Screen screen = Screen::start_up;
    uint8_t saved_video_mode = 0;
    Display display;
    Palette palette;
    Keyboard keyboard;
    Joystick joystick;
    GameState game;
    PictureBuffer picture_buffer{};
    Sound sound;
};

}  // namespace zog
