#pragma once
// The language of the game in the window: as the command line says, which is
// then kept in window.ini's [game] section for the runs after; otherwise as
// kept there.
#include <string>

#include "host/command_line.hpp"

namespace zog {

// Adds the kept language to `options` when they name none; keeps theirs when
// they do. A kept value that is not a language, or a file that cannot be
// written, is named in a one-line `warning`, and the run goes on.
void choose_language(CommandLine& options, const std::string& window_ini, std::string& warning);

}  // namespace zog
