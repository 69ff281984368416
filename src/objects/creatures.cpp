/*
 * Hands an object's position and its class's box to the craft test, and turns a stone's hit into a
 * bounce.
 */
#include "objects/creatures.hpp"

#include "objects/classes.hpp"
#include "objects/crafts_near.hpp"
#include "objects/stone.hpp"
#include "program/program.hpp"

namespace zog {

int16_t craft_hits_object(Program& p, size_t slot) {
    const ObjectTable& t = p.game.objects;
    // The slot's class id must name an object class, as the descriptor is used unchecked.
    const ObjectClass& c = *object_class(t.obj_class[slot]);
    return craft_overlapping(p.game, t.obj_x[slot], t.obj_y[slot],
                             {c.half_width, c.height, c.hit_half_width, c.hit_half_height});
}

bool struck_by_stone(Program& p, size_t slot) {
    // The result is a slot of the passenger table, where stones are kept.
    const int16_t s = stone_hits_object(p, slot);
    if (s == kNoStone) return false;
    bounce(p, size_t(s));
    p.game.passengers.pass_sprite[size_t(s)] = kStruckStoneSprite;
    return true;
}

}  // namespace zog
