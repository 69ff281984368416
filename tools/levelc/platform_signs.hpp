#pragma once
// What a player needs to read a cave: each of the first six platforms (all
// that a speech bubble can name) shows its number on a sign hung under it
// (over it or beside it where rock lies below), and each platform that
// passengers come out on has a doorway at its door. The compiler puts both into the map, in cells of open air only, so no
// solid pixel changes and the finishing demos stay valid.
#include <string>
#include <vector>

#include "levelc/field_picture.hpp"
#include "levelc/level_model.hpp"
#include "levelc/sprite_sheet.hpp"

namespace zog::levelc {

// The sign tiles of the numbers 1..6, the doorway tiles by the ground under
// the door.
inline constexpr int kSignTiles[6] = {33, 34, 35, 67, 68, 69};
inline constexpr int kStoneDoorway = 93, kRockDoorway = 91, kOchreDoorway = 92;

// Whether tile t is a doorway of any kind (the world art's and ours).
bool is_doorway(int tile);

struct PlacementProblem {
    int platform = 0;  // index in the level's platform list
    std::string what;
};

// Hangs the signs and puts the doorways into `level.map`. A sign or doorway
// only replaces the void or the back wall, and a sign keeps clear of the
// crafts' starts, every door, waiting point and object, so that nothing in
// the game covers it. Returns what could not be placed, per platform.
std::vector<PlacementProblem> place_signs_and_doorways(Level& level, const FieldPicture& picture,
                                                       const SpriteSheet& sprites);

}  // namespace zog::levelc
