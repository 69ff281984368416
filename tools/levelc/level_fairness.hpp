#pragma once
// What a player may count on from a level: a craft left alone at its start
// falls onto a platform without crashing, on every difficulty; every
// platform has a landing spot away from its passengers with room to come
// down onto it; the water line lies in open air, not inside the floor.
#include "levelc/diagnostics.hpp"
#include "levelc/field_picture.hpp"
#include "levelc/level_model.hpp"
#include "levelc/level_source.hpp"

namespace zog::levelc {

// A flying craft that touches a passenger knocks it into the water: the
// craft's centre stays this far from the door and the waiting point.
inline constexpr int kLandingClearance = 17;
// Rows of open air over a landed craft at its landing spot, to come down slowly.
inline constexpr int kAirOverCraft = 6;

// How a craft left alone at a point ends: standing on a platform (its
// index), in the water, or crashed with the impact that did it.
struct IdleFall {
    enum Kind { lands, floats, crashes, hovers } kind = hovers;
    int platform = -1;
    int impact = 0;
    int frames = 0;
};

// The craft with its top-left at (x, y), at rest, and no key held, as the
// game moves it: gravity, wind, water and collision with the picture.
IdleFall idle_fall(const Level& level, const FieldPicture& picture, int x, int y, int crash_limit);

void check_fairness(const LevelSource& source, const Level& level, const FieldPicture& picture,
                    bool have_tiles, Diagnostics& diagnostics);

}  // namespace zog::levelc
