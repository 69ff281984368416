#pragma once
// The music compiler: a song or an effect in text (named FM instruments as register bytes,
// patterns of one line per voice, a play list) compiled into one ADLX block. The notation
// is described in data/README.md under "Music".
#include <cstdint>
#include <string>
#include <vector>

#include "common/diagnostics.hpp"

namespace zog::musicc {

// False on the first fault, which goes to `out` against NAME and its line.
bool compile_music(const std::string& text, const std::string& name, std::vector<uint8_t>& block,
                   tools::Diagnostics& out);

}  // namespace zog::musicc
