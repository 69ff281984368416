#pragma once
// A name on the board: what the game's own name entry would let a player type
// into the high-score table (letters, digits and spaces, letters made capital),
// at least one character and at most as many as the table holds.
#include <optional>
#include <string>
#include <string_view>

namespace zog {

// The name as the table would show it, or nothing with `error` saying why not.
std::optional<std::string> board_name(std::string_view typed, std::string& error);

}  // namespace zog
