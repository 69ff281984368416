#pragma once
// The play field's picture: the level's tile map drawn once into the draw page.
namespace zog {

struct Program;

// Every cell of tile_map, with the water tint below the line at load time.
void draw_map(Program& p);

}  // namespace zog
