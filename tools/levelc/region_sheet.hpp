#pragma once
// The levels of each region side by side, at the game's own size, each dry
// and below that with its lower half under water: how a region reads as one
// part of the cave, and where one level breaks its look.
#include <optional>
#include <string>
#include <vector>

#include "levelc/level_compiler.hpp"
#include "levelc/level_picture.hpp"

namespace zog::levelc {

struct RegionSheet {
    std::string region;
    std::vector<std::string> levels;  // in play order
    RgbPicture picture;
};

// One sheet per region named by the levels, in the order the regions are
// first met: the one-player order, then the levels only the two-player order
// plays. Levels that name no region are left out.
std::vector<RegionSheet> draw_region_sheets(const CompiledLevels& set, const SpriteSheet& sprites,
                                            const std::optional<RgbPalette>& palette);

}  // namespace zog::levelc
