/*
 * Writes a snapshot of the program as one JSON object: the frame, screen and display pages, the
 * player's choices, the high scores, the level's counters and then the tables of the game.
 * state_json opens the object and passes the same writer to one helper per table, which adds its
 * own key and array and closes what it opened. The tables mark their unused slots in different
 * ways, and each helper follows the rule of its table.
 */
#include "shell/state_json.hpp"

#include <array>

#include "capture/json_writer.hpp"
#include "objects/classes.hpp"

namespace zog {

namespace {

// The array has two entries when player_count is 2 and one for any other value, so the second
// slot's contents do not show up in a one-player dump.
void crafts_json(JsonWriter& j, const GameState& g) {
    const CraftTable& c = g.crafts;
    j.key("craft").begin_array();
    for (size_t i = 0; i < size_t(g.player_count == 2 ? 2 : 1); ++i) {
        j.begin_object();
        j.field("x", c.craft_x[i]).field("y", c.craft_y[i]);
        j.field("px", c.craft_px[i]).field("py", c.craft_py[i]);
        j.field("old_px", c.craft_old_px[i]).field("old_py", c.craft_old_py[i]);
        j.field("old_frame", c.craft_old_frame[i]).field("frame", c.craft_frame[i]);
        j.field("anim", c.craft_anim[i]).field("effort", c.craft_effort[i]);
        j.field("platform", c.craft_platform[i]);
        j.field("vx", c.craft_vx[i]).field("vy", c.craft_vy[i]);
        j.field("impact", c.craft_impact[i]);
        j.field("cargo_icon", c.cargo_icon[i]);
        j.field("cargo_destination", c.cargo_destination[i]);
        j.field("cargo_fare", c.cargo_fare[i]);
        j.end_object();
    }
    j.end_array();
}

void platforms_json(JsonWriter& j, const PlatformTable& t) {
    j.key("platforms").begin_array();
    // A negative left edge ends the table. The slot count is tested first, so a full table without
    // that mark is not read past its end.
    for (size_t i = 0; i < kPlatformSlots && t.plat_left[i] >= 0; ++i) {
        j.begin_object();
        j.field("left", t.plat_left[i]).field("right", t.plat_right[i]).field("y", t.plat_y[i]);
        j.field("door_x", t.plat_door_x[i]).field("wait_x", t.plat_wait_x[i]);
        j.field("object_x", t.plat_object_x[i]).field("number", t.plat_number[i]);
        j.field("occupant", t.plat_occupant[i]);
        j.end_object();
    }
    j.end_array();
}

void passengers_json(JsonWriter& j, const PassengerTable& t) {
    j.key("passengers").begin_array();
    // kTableEnd in the class column closes the list: with it in slot 3, slots 0 to 2 are written
    // and whatever lies behind is left out.
    for (size_t i = 0; i < kPassengerSlots && t.pass_class[i] != kTableEnd; ++i) {
        j.begin_object();
        j.field("class", class_name(t.pass_class[i]));
        j.field("state", state_name(t.pass_class[i], t.pass_handler[i]));
        j.field("x", t.pass_x[i]).field("y", t.pass_y[i]);
        j.field("sprite", t.pass_sprite[i]).field("bubble", t.pass_bubble[i]);
        j.field("from", t.pass_from[i]).field("to", t.pass_to[i]);
        j.field("timer", t.pass_timer[i]).field("aux", t.pass_aux[i]);
        j.end_object();
    }
    j.end_array();
}

void objects_json(JsonWriter& j, const ObjectTable& t) {
    j.key("objects").begin_array();
    // Ends at the first kTableEnd like the passengers, so the position in the array equals the
    // slot number.
    for (size_t i = 0; i < kObjectSlots && t.obj_class[i] != kTableEnd; ++i) {
        j.begin_object();
        j.field("class", class_name(t.obj_class[i]));
        j.field("state", state_name(t.obj_class[i], t.obj_handler[i]));
        j.field("x", t.obj_x[i]).field("y", t.obj_y[i]).field("sprite", t.obj_sprite[i]);
        j.field("timer", t.obj_timer[i]).field("param", t.obj_param[i]);
        j.field("flag", t.obj_flag[i]).field("count", t.obj_count[i]);
        j.end_object();
    }
    j.end_array();
}

void items_json(JsonWriter& j, const ItemTable& t) {
    j.key("items").begin_array();
    // No end mark is used here: empty slots may lie between used ones, so the whole table is
    // walked and slots with kNoSprite are skipped.
    for (size_t i = 0; i < kItemSlots; ++i) {
        if (t.item_sprite[i] == kNoSprite) continue;
        j.begin_object();
        // The slot is written out because skipped ones shift the array: with only slots 0 and 4 in
        // use, the second entry is slot 4.
        j.field("slot", i).field("class", class_name(t.item_class[i]));
        j.field("state", state_name(t.item_class[i], t.item_handler[i]));
        j.field("x", t.item_x[i]).field("y", t.item_y[i]).field("sprite", t.item_sprite[i]);
        j.field("vx", t.item_vx[i]).field("vy", t.item_vy[i]);
        j.end_object();
    }
    j.end_array();
}

}  // namespace

std::string state_json(const Program& p) {
    const GameState& g = p.game;
    JsonWriter j;
    j.begin_object();
    j.field("frame", p.pc.frame());
    j.field("screen", screen_name(p.screen));
    j.field("language", language_name(p.front_end.language));
    j.field("shown_page", p.display.shown_page);
    j.field("draw_page", p.display.draw_page);
    j.field("player_count", g.player_count);
    j.field("difficulty", g.difficulty);
    j.key("control_device").begin_array();
    for (int16_t d : g.control_device) j.value(d);
    j.end_array();
    j.field("code_buffer", std::string_view(reinterpret_cast<const char*>(g.code_buffer.data()),
                                            g.code_buffer.size()));
    j.key("high_scores").begin_array();
    // The table is one flat buffer in which line i starts at i * kHighScoreLine; the last byte of
    // each line is left out of the string.
    for (size_t i = 0; i < kHighScoreEntries; ++i)
        j.value(std::string_view(
            reinterpret_cast<const char*>(p.front_end.high_scores.data() + i * kHighScoreLine),
            kHighScoreLine - 1));
    j.end_array();
    // Counts from 0: the level intro shows 01 when this is 0.
    j.field("level_index", g.level_index);
    j.field("score", g.score);
    j.field("lives", g.lives);
    j.field("fare_multiplier", g.fare_multiplier);
    j.field("energy", g.energy);
    j.field("deliveries_left", g.deliveries_left);
    j.field("water_level", g.water_level);
    j.field("water_y", g.water_y);
    j.field("fade_level", g.fade_level);
    j.field("fade_step", g.fade_step);
    j.field("level_result", int8_t(g.level_result));
    crafts_json(j, g);
    platforms_json(j, g.platforms);
    passengers_json(j, g.passengers);
    objects_json(j, g.objects);
    items_json(j, g.items);
    j.end_object();
    return j.str();
}

}  // namespace zog
