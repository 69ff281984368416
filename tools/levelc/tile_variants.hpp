#pragma once
// Rock that a map draws with one tile would repeat its texture every 16
// pixels; the compiler spreads each family of interchangeable tiles (the
// plain insides and faces of each rock) over the map by cell position.
#include "levelc/field_picture.hpp"
#include "levelc/sprite_sheet.hpp"

namespace zog::levelc {

// Each cell whose tile belongs to a family becomes the family member that its
// position picks; other cells keep their tile. A family counts only while its
// tiles are solid in the same pixels, so a variant never moves a platform's
// surface or a wall. The same map always gives the same result.
void vary_rock(TileMap& map, const SpriteSheet& sprites);

}  // namespace zog::levelc
