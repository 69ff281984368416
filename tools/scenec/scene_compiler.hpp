#pragma once
// The scene scripts and the credits, from their text sources to the blocks
// the game reads.
#include <cstdint>
#include <string>
#include <vector>

#include "common/diagnostics.hpp"

namespace zog::scenec {

struct SceneSource {
    std::string name;  // for messages
    std::string text;
};

// Four sources, in the order title, parade, finale, game opening. Nothing is
// returned when there is an error.
std::vector<uint8_t> compile_scenes(const std::vector<SceneSource>& scenes,
                                    tools::Diagnostics& diagnostics);

// Pages separated by blank lines, each line centred; Ä, Ö, Ü as themselves.
std::vector<uint8_t> compile_credits(const SceneSource& source, tools::Diagnostics& diagnostics);

}  // namespace zog::scenec
