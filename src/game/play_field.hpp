#pragma once
// The play field's picture: the level's tile map drawn once into the draw page.
#include <cstdint>

namespace zog {

struct Program;

// The tile map's grid: 20 columns of 16 pixels by 16 rows of 12.
inline constexpr int16_t kMapColumns = 20, kMapRows = 16;
inline constexpr int16_t kCellWidth = 16, kCellHeight = 12;

// Every cell of tile_map, with the water tint below the line at load time.
void draw_map(Program& p);

}  // namespace zog
