#pragma once
// The codes of the two modes are words of their own: a player who knows a
// level's two-player code must not learn a one-player code from it.
#include <vector>

#include "levelc/diagnostics.hpp"
#include "levelc/level_model.hpp"

namespace zog::levelc {

// An error for each one-player code that is a two-player code with digits
// after it (or none).
void check_code_words(const std::vector<Level>& levels, Diagnostics& diagnostics);

}  // namespace zog::levelc
