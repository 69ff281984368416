/*
 * Looks for the language among the game's options first: a cs or en found there is written to the
 * ini file and the options stay untouched. Otherwise the file's [game] section is walked line by
 * line, and its language is appended as if it had been given. Without an ini path neither happens.
 */
#include "host/language_choice.hpp"

#include <algorithm>
#include <filesystem>

#include "host/user_folders.hpp"
#include "host/window_ini.hpp"

namespace zog {

namespace {

constexpr const char* kOption = "--language";

}  // namespace

void choose_language(CommandLine& options, const std::string& window_ini, std::string& warning) {
    if (window_ini.empty()) return;
    std::string error;
    const auto given = std::find_if(options.game.begin(), options.game.end(),
                                    [](const GameOption& o) { return o.name == kOption; });
    if (given != options.game.end()) {
        // A language the game refuses is the game's to name.
        const std::string folder = std::filesystem::path(window_ini).parent_path().string();
        // The folder is made before the file is written, and either failure leaves its reason in
        // `error`. A bare file name has no folder to make.
        if ((given->value == "cs" || given->value == "en") &&
            ((!folder.empty() && !make_folder(folder, error)) ||
             !keep_window_ini_game_value(window_ini, "language", given->value, error)))
            warning = "the language is not kept: " + error;
        return;
    }
    const std::optional<std::string> text = read_window_ini(window_ini, error);
    if (!text) return;
    const std::string game = ini_section(*text, "game");
    for (std::string_view rest = game; !rest.empty();) {
        const size_t end = rest.find('\n');
        const std::string_view line = ini_trim(rest.substr(0, end));
        // Advanced before the `continue` below, so skipped lines still bring the loop to its end.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || ini_trim(line.substr(0, eq)) != "language") continue;
        const std::string value(ini_trim(line.substr(eq + 1)));
        if (value == "cs" || value == "en")
            options.game.push_back({kOption, value});
        else
            warning = window_ini + ": [game] language = " + value + ": not cs or en; left out";
        // The first language line decides, even a refused one; later duplicates are not read.
        return;
    }
}

}  // namespace zog
