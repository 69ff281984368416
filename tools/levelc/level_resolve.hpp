#pragma once
// Turns one parsed level into a checked Level: resolves the legend and the
// platform names, derives the marked platforms from the solid pixels of the
// drawn map, and checks every value the game trusts, each error naming the
// file and line.
#include <optional>

#include "levelc/diagnostics.hpp"
#include "levelc/level_model.hpp"
#include "levelc/level_source.hpp"
#include "levelc/sprite_sheet.hpp"

namespace zog::levelc {

inline constexpr size_t kMaxPlatforms = 9;
inline constexpr size_t kMaxPassengers = 5;
inline constexpr size_t kMaxObjects = 4;
inline constexpr size_t kMaxTitleLines = 3;
inline constexpr size_t kMaxTitleLength = 19;
inline constexpr size_t kMinCodeLength = 2, kMaxCodeLength = 20;
inline constexpr int kMaxDeliveries = 3;
inline constexpr int kMaxPlatformNumber = 7;  // the status bar's destination pictures

// The tiles a level is drawn with; `present` is false when there is no sprite set,
// in which case every tile is empty and nothing can be derived from the map.
struct Tiles {
    const SpriteSheet& sprites;
    bool present = false;
};

// The map's tiles through the source's own legend, then the shared one; a
// character in neither is an error on its row's line (and tile 0).
TileMap resolve_map(const LevelSource& source, const Legend& shared_legend,
                    Diagnostics& diagnostics);

// The level, or nothing when it has errors (all of them reported).
std::optional<Level> resolve_level(const LevelSource& source, const Legend& shared_legend,
                                   const Tiles& tiles, Diagnostics& diagnostics);

// What is wrong with a code of the mode (0 one player, 1 two players); empty when
// nothing is.
std::string code_problem(const std::string& code, int mode);

}  // namespace zog::levelc
