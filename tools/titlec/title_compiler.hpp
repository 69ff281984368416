#pragma once
// The level titles in a second language, from their text source to the block
// the game reads: for each level, the level set's title and its translation,
// each as a title text (0xFE before each line, 0x0D between, 0x00 at the end),
// then 0xFF.
#include <cstdint>
#include <string>
#include <vector>

#include "common/diagnostics.hpp"

namespace zog::titlec {

struct SourceFile {
    std::string name;  // for messages; a level's is its path, ending in NAME.level
    std::string text;
};

// The translations (lines `NAME = LINE / LINE`) for the levels given; every
// level must have one, and each name must be a level's.
std::vector<uint8_t> compile_titles(const SourceFile& translations,
                                    const std::vector<SourceFile>& levels,
                                    tools::Diagnostics& diagnostics);

}  // namespace zog::titlec
