#pragma once
// The program's outer loop: the menu music, the attract screens, the menu
// with its keys, games with their aftermath.
#include <cstdint>

namespace zog {

struct Program;

inline constexpr uint16_t menu_idle_limit = 2100;

// Returns when the player quits. With `game_first` it starts with a game at
// the entered code, as F1 would; `first_from_state`: a saved state takes that
// game's first frame, so its intros are not shown.
void run_main_menu(Program& p, bool game_first, bool first_from_state = false);
void draw_menu(Program& p);

// What the menu does after a key event, by the whole scan code.
enum class MenuAction : uint8_t {
    none,
    game,
    code_entry,
    difficulty,
    player_mode,
    settings,
    attract,
    quit
};
MenuAction menu_action(uint8_t code);

}  // namespace zog
