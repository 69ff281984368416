#pragma once
// What the game's behaviours rely on beyond each value's own range: route
// destinations the bubble can show, room for a triceratops to walk, crafts and
// passengers placed in open air over their platforms, the trees' one item list
// and the counts of the level set.
#include "levelc/diagnostics.hpp"
#include "levelc/field_picture.hpp"
#include "levelc/level_model.hpp"
#include "levelc/level_source.hpp"

namespace zog::levelc {

inline constexpr int kMaxDestinationIndex = 5;  // the last speech bubble serves index 5 and up
inline constexpr int kMinPlatforms = 2;
inline constexpr int kMinWaterSpeed = -2;  // one row recoloured per change
inline constexpr int kTriceratopsWidth = 32;
inline constexpr int kMinTriceratopsWalk = 16;
inline constexpr int kPassengerHeadroom = 16;  // rows of open air above a door or waiting point
inline constexpr int kFloatRow = 18;  // a floating craft's top is this far above the water line

// Reports every fault of the resolved level on the line that made it.
void check_coherence(const LevelSource& source, const Level& level, const FieldPicture& picture,
                     bool have_tiles, Diagnostics& diagnostics);

}  // namespace zog::levelc
