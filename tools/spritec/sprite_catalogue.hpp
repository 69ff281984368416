#pragma once
// What the game expects of each sprite number: its size where the game fixes
// it, which colours it may use, and whether it must be opaque.
#include <string_view>

#include "formats/palette.hpp"

namespace zog::spritec {

enum class ColourRule {
    sprite,  // 1..63 (the tint turns them into 65..127)
    tile,    // 1..63 open air, 128..152 solid ground
    none,    // must stay empty
};

// Under water a solid colour shows its twin 64 higher, and a fade sends
// colours up to kLastSentColour only: solid ground above 152 would turn black there.
inline constexpr int kLastSolidColour = kLastSentColour - 64;

struct CatalogueGroup {
    int first, last;
    int width, height;  // 0 x 0: the size is the art's choice
    std::string_view use;
    ColourRule colours = ColourRule::sprite;
    bool opaque = false;  // redrawn over its predecessor, so no pixel may show through
};

// The group of sprite n (0..663).
const CatalogueGroup& catalogue_group(int n);

bool colour_allowed(ColourRule rule, int colour);
// "1..63", "1..63 and 128..152".
std::string_view colour_ranges(ColourRule rule);

}  // namespace zog::spritec
