#pragma once
// The game's own command-line options, read into the start record:
//   --warp N        start at level N (from 1) of the mode
//   --players 1|2
//   --difficulty easy|medium|hard|0|1|2
//   --language cs|en
#include <string>
#include <string_view>

#include "shell/start_up.hpp"

namespace zog {

// Reads one option into `start`; empty when it was sound, else a one-line
// message. Whether the level set holds the level is check_game_start's to say.
std::string read_game_option(std::string_view name, std::string_view value, GameStart& start);

}  // namespace zog
