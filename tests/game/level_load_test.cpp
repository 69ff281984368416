/*
 * Checks how a level's record is turned into the state a game starts from, and how an entered code
 * picks that level. The tests describe levels as FixtureLevel records, build a GameMachine on
 * them, call load_level or find_start_level and read the GameState back. Positions in that state
 * count 32 units to a pixel, so a shift by 5 gives a row or column, and heights from the record
 * are first cut to three quarters. Values set between building the machine and loading stand for
 * leftovers that the load has to replace.
 */
#include "game/level_load.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/game_fixture.hpp"
#include "objects/classes.hpp"

namespace zog {
namespace {

using test::FixtureLevel;
using test::GameMachine;

// Blanks go in first, so a short code ends in blanks and nothing of the code entered before it
// remains. Text beyond kCodeLength is cut.
void enter(GameState& g, const std::string& text) {
    g.code_buffer.fill(' ');
    for (size_t i = 0; i < text.size() && i < kCodeLength; ++i) g.code_buffer[i] = uint8_t(text[i]);
}

TEST(FindStartLevel, MatchesACodeOfTheModeFollowedOnlyByBlanks) {
    std::vector<FixtureLevel> levels(3);
    // A code of twenty letters, to be matched to its last letter with no help from a blank after
    // it.
    const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
    levels[0].code_1 = "ALFA", levels[0].code_2 = "OHEN";
    levels[1].code_1 = "KAMEN", levels[1].code_2 = "SPOLU";
    levels[2].code_1 = twenty, levels[2].code_2 = "VODA";
    GameMachine gm(levels);
    struct Case {
        uint16_t players;
        std::string entered;
        uint16_t level;
    };
    // code_1 counts for one player and code_2 for two, so SPOLU finds level 1 only with two
    // players. Level 0 is also the answer when nothing matches: KAME is too short, KAMENY too
    // long, and in "KAMEN A" a letter follows the blank.
    for (const Case& k :
         {Case{1, "NIC", 0}, Case{1, "", 0}, Case{1, "KAMEN", 1}, Case{1, "KAMENY", 0},
          Case{1, "KAMEN A", 0}, Case{1, "KAME", 0}, Case{1, "SPOLU", 0}, Case{1, twenty, 2},
          Case{2, "SPOLU", 1}, Case{2, "VODA", 2}, Case{2, "KAMEN", 0}}) {
        gm.g().player_count = k.players;
        enter(gm.g(), k.entered);
        EXPECT_EQ(find_start_level(gm.p()), k.level) << k.players << " '" << k.entered << "'";
    }
}

TEST(LoadLevel, TheWaterLineStartsAtRow191WhenItWouldLieBelowOrAbove) {
    struct Case {
        int16_t water;
        int16_t level;
    };
    // 4000 scales to 3000, which is row 93. 8160 scales to 6120, past row 191 at 191 * 32 = 6112,
    // and -100 lies above the screen, so both start at 6112. For 8149 the exact product is 6111.75
    // and 6112 is expected, so the scaling must not round down here.
    for (const Case k :
         {Case{4000, 3000}, Case{8149, 6112}, Case{8160, 6112}, Case{-100, 6112}, Case{0, 0}}) {
        FixtureLevel l;
        l.water = k.water;
        GameMachine gm({l});
        load_level(gm.p());
        EXPECT_EQ(gm.g().water_level, k.level) << k.water;
        EXPECT_EQ(gm.g().water_y, k.level >> 5);
        EXPECT_EQ(gm.g().water_old_y, k.level >> 5);
    }
}

TEST(LoadLevel, BothCraftsStartFromTheRecordInOnePlayerModeToo) {
    FixtureLevel l;
    // Two pairs of x and y, one for each craft. The negative height puts the second craft above
    // the screen.
    l.start = {1600, 2560, 6400, -200};
    GameMachine gm({l});
    GameState& g = gm.g();
    // Leftovers of an earlier flight, which the load has to clear to zero.
    g.crafts.cargo_icon = {3, 4};
    g.crafts.craft_vx = {100, 200};
    load_level(gm.p());
    const CraftTable& c = g.crafts;
    EXPECT_EQ(c.craft_x, (CraftTable::Column{1600 - 512, 6400 - 512}));
    EXPECT_EQ(c.craft_y, (CraftTable::Column{1920 - 320, -150 - 320}));
    EXPECT_EQ(c.craft_px, (CraftTable::Column{34, 184}));
    // The first craft is at (1920 - 320) >> 5 = 50. For the second, -470 >> 5 rounds down to -15,
    // where a division would give -14.
    EXPECT_EQ(c.craft_py, (CraftTable::Column{50, -15}));
    EXPECT_EQ(c.craft_old_py, c.craft_py);
    EXPECT_EQ(c.craft_frame, (CraftTable::Column{218, 224}));
    EXPECT_EQ(c.craft_platform, (CraftTable::Column{-1, -1}));
    EXPECT_EQ(c.craft_anim, (CraftTable::Column{-1, -1}));
    EXPECT_EQ(c.shown_cargo_icon, (CraftTable::Column{-1, -1}));
    EXPECT_EQ(c.cargo_icon, (CraftTable::Column{0, 0}));
    EXPECT_EQ(c.craft_vx, (CraftTable::Column{0, 0}));
    EXPECT_EQ(g.fare_display_reset, 1);
}

TEST(LoadLevel, FillsTheTablesFromTheRecordsAndEndsThem) {
    FixtureLevel l;
    l.map = 1;
    l.deliveries = 3;
    l.passengers = {{uint16_t(ObjectClassId::lady), 0}, {uint16_t(ObjectClassId::stone), 1}};
    l.objects = {{uint16_t(ObjectClassId::tree), 0, 0},
                 {uint16_t(ObjectClassId::bird), 9, 600, uint16_t(-40)},
                 {uint16_t(ObjectClassId::dinosaur), 84, 239, 7, 7},
                 {uint16_t(ObjectClassId::triceratops), 1, 0, 12}};
    test::Map second{};
    // One tile that sets this map apart from the floor map, so the comparison below shows that map
    // = 1 chose the second of the two.
    second[5] = 9;
    GameMachine gm({l}, {test::floor_map(), second});
    load_level(gm.p());
    const GameState& g = gm.g();
    EXPECT_EQ(g.tile_map, second);
    EXPECT_EQ(g.deliveries_left, 3);

    const PlatformTable& t = g.platforms;
    EXPECT_EQ(t.plat_y[0], 120);  // 160 on the 256-row scale
    EXPECT_EQ(t.plat_object_x[1], 270);
    EXPECT_EQ(t.plat_number[1], 2);
    EXPECT_EQ(t.plat_occupant[1], -1);
    // The fixture's two platforms fill slots 0 and 1, and the end mark has to follow directly.
    EXPECT_EQ(t.plat_left[2], int16_t(kListEnd));

    const PassengerTable& pt = g.passengers;
    // The second number of a passenger's record decides the first state: 0 gives route_next, 1
    // gives rest_start.
    EXPECT_EQ(state_name(pt.pass_class[0], pt.pass_handler[0]), "route_next");
    EXPECT_EQ(state_name(pt.pass_class[1], pt.pass_handler[1]), "rest_start");
    EXPECT_EQ(pt.pass_x[1], (270 - 8) << 5);
    EXPECT_EQ(pt.pass_y[1], (120 - 11) << 5);
    EXPECT_EQ(pt.pass_sprite[0], -1);
    EXPECT_EQ(pt.pass_bubble[1], -1);
    EXPECT_EQ(pt.pass_class[2], kTableEnd);

    const ObjectTable& ot = g.objects;
    EXPECT_EQ(state_name(ot.obj_class[0], ot.obj_handler[0]), "tree_start");
    EXPECT_EQ(ot.obj_x[0], (50 - 16) << 5);
    EXPECT_EQ(ot.obj_y[0], (120 - 24) << 5);
    EXPECT_NE(ot.obj_data[0], 0);
    EXPECT_EQ(state_name(ot.obj_class[1], ot.obj_handler[1]), "bird_start");
    // The record's 600 arrives as 900, one and a half times as much.
    EXPECT_EQ(ot.obj_timer[1], 900);
    EXPECT_EQ(ot.obj_param[1], -40);
    EXPECT_EQ(ot.obj_flag[1], 1);
    EXPECT_EQ(state_name(ot.obj_class[2], ot.obj_handler[2]), "breathe_start");
    EXPECT_EQ(ot.obj_x[2], 84 << 5);
    // 239 * 32 = 7648, three quarters of that is 5736, and 704 less, which is 22 rows, leaves
    // 5032.
    EXPECT_EQ(ot.obj_y[2], three_quarters(239 << 5) - 704);
    EXPECT_EQ(state_name(ot.obj_class[3], ot.obj_handler[3]), "walk_start");
    EXPECT_EQ(ot.obj_y[3], (120 - 22) << 5);
    // The record's 12 arrives as -9: three quarters of it, with the sign turned.
    EXPECT_EQ(ot.obj_param[3], -9);
    EXPECT_EQ(ot.obj_flag[3], 0);
    EXPECT_EQ(ot.obj_class[4], kTableEnd);
}

TEST(LoadLevel, AnEmptyObjectListGivesAnEmptyTableAndListsLongerThanTheirTablesAreCut) {
    FixtureLevel l;
    l.objects.clear();
    for (int i = 0; i < 12; ++i) l.platforms.push_back({0, 10, 100, 0, 0, 0, 3});
    for (int i = 0; i < 20; ++i) l.passengers.push_back({uint16_t(ObjectClassId::man), 0});
    GameMachine gm({l});
    gm.g().objects.obj_class[0] = uint16_t(ObjectClassId::bird);  // from a level before
    load_level(gm.p());
    EXPECT_EQ(gm.g().objects.obj_class[0], kTableEnd);
    // The end mark needs a slot of its own, so a list that is too long is cut to one entry fewer
    // than the table has slots.
    EXPECT_EQ(gm.g().platforms.plat_left[kPlatformSlots - 1], int16_t(kListEnd));
    EXPECT_EQ(gm.g().passengers.pass_class[kPassengerSlots - 1], kTableEnd);
}

}  // namespace
}  // namespace zog
