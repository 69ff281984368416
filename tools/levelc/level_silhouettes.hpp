#pragma once
// Levels that look alike: the shapes of two levels' rock, cell by cell,
// inside the cave's frame that every level shares.
#include <string>
#include <vector>

#include "levelc/diagnostics.hpp"
#include "levelc/level_model.hpp"
#include "levelc/sprite_sheet.hpp"

namespace zog::levelc {

// Solid cells shared by two levels, out of the solid cells of the one with
// fewer, from which their silhouettes count as the same.
inline constexpr double kSameSilhouette = 0.75;

struct SilhouettePair {
    size_t a = 0, b = 0;  // indices in the level list, a < b
    double overlap = 0;
};

// Every pair of levels whose silhouettes are the same, most alike first.
std::vector<SilhouettePair> same_silhouettes(const std::vector<Level>& levels,
                                             const SpriteSheet& sprites);

// Reports each such pair on the second level's map: an error in a complete
// set, a warning while levels are still being drawn.
void check_silhouettes(const std::vector<Level>& levels, const SpriteSheet& sprites, bool complete,
                       Diagnostics& diagnostics);

}  // namespace zog::levelc
