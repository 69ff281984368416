#pragma once
// The program's entry, start-up and shutdown.
#include <cstdint>
#include <optional>
#include <string>

#include "program/program.hpp"

namespace zog {

struct Content;
struct Program;

// What the command line sets before the menu would: the player count and
// difficulty, and with `warp` a game at once at that level (from 1), without
// the opening pictures and the attract screens.
struct GameStart {
    std::optional<uint16_t> warp;
    std::optional<uint16_t> players;
    std::optional<uint16_t> difficulty;
    std::optional<Language> language = {};  // the screens' texts
    // A saved state takes the game's first frame: the game starts at once, with no intros.
    bool from_state = false;
};

// Empty when the content's level set holds the level to start at; else why not.
std::string check_game_start(const Content& content, const GameStart& start);

// Sets what the menu's keys would: the player count, the difficulty and the
// code of the `warp` level.
void enter_game_start(Program& p, const GameStart& start);

// Runs the program until it ends its process (ProcessExit leaves it).
[[noreturn]] void program_entry(Program& p, const GameStart& start);
void start_up(Program& p);
[[noreturn]] void shut_down(Program& p);

}  // namespace zog
