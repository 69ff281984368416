/*
 * Fills the game state for one level from the level set, and finds the level that an entered code
 * belongs to. load_level fetches the level record first, because the loaders take their offsets
 * and start values from it. Platforms are loaded before passengers and objects, since stones,
 * trees and other standing objects get their positions from the platform arrays. Positions of
 * things that can be drawn are stored in 1/32 pixel, and heights from the record are scaled by
 * three_quarters. The platform, passenger and object tables each keep a slot free for an end mark.
 */
#include "game/level_load.hpp"

#include <algorithm>

#include "formats/arith.hpp"
#include "formats/ice_depacker.hpp"
#include "formats/level_set.hpp"
#include "game/craft.hpp"
#include "game/wind.hpp"
#include "program/program.hpp"
#include "state/state_slots.hpp"

namespace zog {

namespace {

constexpr uint8_t kBlank = ' ';
constexpr int16_t kLowestWater = 6112;  // row 191

void load_crafts(GameState& g) {
    CraftTable& c = g.crafts;
    for (size_t i = 0; i < 2; ++i) {
        // The record gives the crafts' centres.
        c.craft_x[i] = int16_t(g.level.start_x(int(i)) - shl16(craft::kCentre, 5));
        // Scaled first and moved up second: kMiddle is a distance on the screen and must not be
        // scaled.
        c.craft_y[i] = int16_t(three_quarters(g.level.start_y(int(i))) - shl16(craft::kMiddle, 5));
        c.craft_px[i] = c.craft_old_px[i] = asr16(c.craft_x[i], 5);
        c.craft_py[i] = c.craft_old_py[i] = asr16(c.craft_y[i], 5);
        // The shown icon of -1 differs from the cargo icon of 0 set below, which makes the status
        // bar draw the pair of icons of each player in the game.
        c.craft_platform[i] = c.craft_anim[i] = c.shown_cargo_icon[i] = -1;
        c.craft_frame[i] = craft::kFirstFrame[i];
        c.cargo_icon[i] = c.cargo_destination[i] = c.cargo_fare[i] = 0;
        c.craft_vx[i] = c.craft_vy[i] = 0;
    }
    // Lets the status bar show a fare of 0 once, although no craft carries cargo yet.
    g.fare_display_reset = 1;
}

void load_water(GameState& g) {
    // A level of -32, for example, compares as 65504, which is above 6112, and so starts at row
    // 191 like a line that is too low.
    g.water_level = three_quarters(g.level.water());
    // Unsigned, so that a negative line also starts at the bottom row.
    if (uint16_t(g.water_level) > uint16_t(kLowestWater)) g.water_level = kLowestWater;
    g.water_y = g.water_old_y = asr16(g.water_level, 5);
}

void load_platforms(GameState& g, const LevelSet& set) {
    PlatformTable& t = g.platforms;
    uint16_t at = g.level.platforms();
    size_t i = 0;
    // Stops one slot early even when more records follow, which leaves room for the end mark.
    for (; i < kPlatformSlots - 1 && !set.ends_platforms(at);
         ++i, at = uint16_t(at + kPlatformRecordBytes)) {
        const PlatformRecord r = set.platform(at);
        t.plat_left[i] = r.left;
        t.plat_right[i] = r.right;
        t.plat_y[i] = three_quarters(r.y);
        t.plat_door_x[i] = r.door_x;
        t.plat_wait_x[i] = r.wait_x;
        t.plat_object_x[i] = r.object_x;
        t.plat_number[i] = r.number;
        t.plat_occupant[i] = -1;
    }
    // The set's own end word is copied when the list ended there; a list cut off by the table's
    // size gets kListEnd instead.
    t.plat_left[i] = set.ends_platforms(at) ? int16_t(set.word(at)) : int16_t(kListEnd);
}

void load_passengers(GameState& g, const LevelSet& set) {
    PassengerTable& t = g.passengers;
    const PlatformTable& plat = g.platforms;
    uint16_t at = g.level.passengers();
    size_t i = 0;
    for (; i < kPassengerSlots - 1 && !set.ends_passengers(at);
         ++i, at = uint16_t(at + kPassengerRecordBytes)) {
        const PassengerRecord r = set.passenger(at);
        t.pass_class[i] = r.class_id;
        t.pass_place[i] = r.platform;
        t.pass_route[i] = r.route;
        t.pass_sprite[i] = t.pass_old_sprite[i] = kNoSprite;
        t.pass_bubble[i] = t.pass_old_bubble[i] = kNoSprite;
        // A stone is placed at its platform from the start: with plat_object_x 100 and plat_y 150
        // its corner is pixel (92, 139), stored as 2944 and 4448. The other passengers get no
        // position here, only their first state.
        if (ObjectClassId(r.class_id) == ObjectClassId::stone) {
            const size_t s = platform_slot(uint16_t(r.platform));
            t.pass_handler[i] = stone::rest_start;
            t.pass_x[i] = shl16(int16_t(plat.plat_object_x[s] - 8), 5);
            t.pass_y[i] = shl16(int16_t(plat.plat_y[s] - 11), 5);
        } else {
            t.pass_handler[i] = kFirstStateSlot;
        }
    }
    t.pass_class[i] = kTableEnd;
}

void load_objects(GameState& g, const LevelSet& set) {
    ObjectTable& t = g.objects;
    const PlatformTable& plat = g.platforms;
    uint16_t at = g.level.objects();
    size_t i = 0;
    // Records are stepped by next_object, not by a fixed size as in the two lists above.
    for (; i < kObjectSlots - 1 && !set.ends_objects(at); ++i, at = set.next_object(at)) {
        const ObjectRecord r = set.object(at);
        const auto& w = r.words;
        t.obj_class[i] = r.class_id;
        t.obj_handler[i] = kFirstStateSlot;
        switch (ObjectClassId(r.class_id)) {
            case ObjectClassId::tree: {
                const size_t s = platform_slot(w[0]);
                t.obj_platform[i] = int16_t(w[0]);
                t.obj_x[i] = shl16(int16_t(plat.plat_object_x[s] - 16), 5);
                t.obj_y[i] = shl16(int16_t(plat.plat_y[s] - 24), 5);
                t.obj_data[i] = w[1];
                break;
            }
            // A bird gets neither platform nor position here, only its timer, parameter and flag.
            case ObjectClassId::bird:
                t.obj_timer[i] = one_and_half(int16_t(w[1]));
                t.obj_param[i] = int16_t(w[2]);
                t.obj_flag[i] = 1;
                break;
            case ObjectClassId::dinosaur:
                t.obj_handler[i] = dinosaur::breathe_start;
                t.obj_x[i] = shl16(int16_t(w[0]), 5);
                // Scaling after the shift keeps fractions of a row. 704 is 22 rows in 1/32 pixel,
                // the same height that the default case takes off.
                t.obj_y[i] = int16_t(three_quarters(shl16(int16_t(w[1]), 5)) - 704);
                break;
            default: {  // the triceratops, and any other class
                const size_t s = platform_slot(w[0]);
                t.obj_platform[i] = int16_t(w[0]);
                t.obj_x[i] = shl16(int16_t(plat.plat_object_x[s] - 16), 5);
                t.obj_y[i] = shl16(int16_t(plat.plat_y[s] - 22), 5);
                t.obj_param[i] = int16_t(-three_quarters(int16_t(w[2])));
                t.obj_flag[i] = 0;
                break;
            }
        }
    }
    t.obj_class[i] = kTableEnd;
}

}  // namespace

// Walks the mode's codes in order, counting them in i, and returns the first match. A result of 0
// can mean that the first code matched or that none did.
uint16_t find_start_level(Program& p) {
    const LevelSet set(p.content.level_set);
    const auto& entered = p.game.code_buffer;
    uint16_t at = set.code_list(p.game.mode());
    for (uint16_t i = 0; set.byte(at) != kCodeListEnd; ++i) {
        // In the loop below the length test comes before the comparison, so entered is not read
        // past its end, and a code longer than kCodeLength cannot match.
        bool same = true;
        size_t length = 0;
        // Read the code to its end in any case; an end of the image (0xFF) ends it too.
        for (; set.byte(at) != 0x00 && set.byte(at) != kCodeListEnd; ++at, ++length)
            if (length >= kCodeLength || set.byte(at) != entered[length]) same = false;
        // Only the zero is stepped over. At the list's end mark the position stays, so that the
        // outer loop stops there.
        if (set.byte(at) == 0x00) ++at;
        // The rest of the buffer must be blank: the code AB matches AB followed by blanks, but not
        // ABC.
        if (same && std::all_of(entered.begin() + long(std::min(length, kCodeLength)),
                                entered.end(), [](uint8_t c) { return c == kBlank; }))
            return i;
    }
    return 0;
}

void load_level(Program& p) {
    GameState& g = p.game;
    const LevelSet set(p.content.level_set);
    g.level = set.level_record(set.level_ref(g.mode(), g.level_index));
    g.deliveries_left = g.level.deliveries();

    // Unpacking overwrites picture_buffer; a single map is then copied out of it into tile_map.
    ice_unpack(p.content.map_block, p.picture_buffer);
    // Limits the offset so that kMapBytes can still be read after it. The subtraction is unsigned
    // and needs a buffer of at least that size.
    const size_t from = std::min<size_t>(g.level.map_offset(), p.picture_buffer.size() - kMapBytes);
    std::copy_n(p.picture_buffer.begin() + long(from), kMapBytes, g.tile_map.begin());

    load_crafts(g);
    load_water(g);
    load_platforms(g, set);
    load_passengers(g, set);
    load_objects(g, set);
    seed_wind(p);
}

}  // namespace zog
