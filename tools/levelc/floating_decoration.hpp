#pragma once
// Decoration (crystals, bones, vines, moss, roots, grass, ferns, mushrooms)
// grows from rock, and the posts under logs stand on something: a map that hangs one in the middle
// of a wall is a mistake the level compiler points out.
#include <vector>

#include "levelc/field_picture.hpp"
#include "levelc/sprite_sheet.hpp"

namespace zog::levelc {

struct MapCell {
    int row, column;
    bool operator==(const MapCell&) const = default;
};

// Whether tile t is decoration that must touch rock.
bool grows_from_rock(int tile);

// The decoration cells that touch no rock: none of their four neighbours has a
// solid pixel on the edge it shares with them, nor is decoration that does (a
// vine hangs from rock through its upper pieces). In map order.
std::vector<MapCell> floating_decoration(const TileMap& map, const SpriteSheet& sprites);

// Whether tile t holds a log up from below (a post or its foot).
bool holds_up(int tile);

// The post cells that stand on nothing: under fewer than half of the solid
// pixels of their bottom edge the cell below shows solid ground (a post on a
// post and a foot on a floor or rock stand). In map order.
std::vector<MapCell> unsupported_posts(const TileMap& map, const SpriteSheet& sprites);

// A run of log tiles along one map row, its first and last column.
struct LogRun {
    int row, first, last;
    bool operator==(const LogRun&) const = default;
};

// The logs held by nothing: no end against a wall or rock, no post or rock under
// any of its cells, and not hung at both ends on vines from the rock above (a
// vine's end piece fades out before it reaches the log, so only its top and
// middle pieces hold). A player takes a floating log for a drawing fault. In
// map order.
std::vector<LogRun> unheld_logs(const TileMap& map, const SpriteSheet& sprites);

}  // namespace zog::levelc
