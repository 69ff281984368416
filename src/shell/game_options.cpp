/*
 * Turns one command-line option and its value into a field of GameStart. Each value is checked
 * before it is stored, so a refused option leaves the record as it was.
 */
#include "shell/game_options.hpp"

#include <algorithm>
#include <charconv>

#include "formats/level_set.hpp"

namespace zog {

namespace {

// Five digits at most keep the number within 32 bits, and the limit is tested before narrowing
// counts: 70000 is refused although `out` then holds 4464. Use `out` only when the result is true.
bool to_number(std::string_view s, uint16_t max, uint16_t& out) {
    if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    uint32_t n = 0;
    std::from_chars(s.data(), s.data() + s.size(), n);
    out = uint16_t(n);
    return n <= max;
}

}  // namespace

std::string read_game_option(std::string_view name, std::string_view value, GameStart& start) {
    uint16_t n = 0;
    if (name == "--warp") {
        // The limit is that of the mode with the most levels, as the mode may not be known yet
        // when this option is read.
        const uint16_t most = *std::max_element(levels_in_mode.begin(), levels_in_mode.end());
        if (!to_number(value, most, n) || n == 0)
            return "--warp must be a level number, 1.." + std::to_string(most);
        start.warp = n;
    } else if (name == "--players") {
        if (!to_number(value, 2, n) || n == 0) return "--players must be 1 or 2";
        start.players = n;
    } else if (name == "--difficulty") {
        if (value == "easy" || value == "medium" || value == "hard")
            start.difficulty = uint16_t(value == "easy" ? 0 : value == "medium" ? 1 : 2);
        else if (to_number(value, 2, n))
            start.difficulty = n;
        else
            return "--difficulty must be easy, medium, hard or 0..2";
    } else if (name == "--language") {
        if (value != "cs" && value != "en") return "--language must be cs or en";
        start.language = value == "en" ? Language::en : Language::cs;
    } else {
        return "unknown option " + std::string(name);
    }
    return {};
}

}  // namespace zog
