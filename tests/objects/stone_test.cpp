/*
 * Checks how a stone is picked up, dropped, landed, lost and made to strike, by playing single
 * frames of a one-stone level. The stone sits in slot 0 of the passenger table, and the tests
 * steer it by writing that slot's handler, position and speed before a frame and reading them back
 * after it. Crafts are placed by hand and stay put, because the fixture holds the level in its
 * fade-in. Positions and speeds are fine units, 32 to a pixel, and in a falling stone pass_timer
 * holds the horizontal speed.
 */
#include "objects/stone.hpp"

#include <gtest/gtest.h>

#include "objects/objects_fixture.hpp"
#include "state/state_slots.hpp"

namespace zog {
namespace {

using test::FixtureLevel;
using test::kObjectX1;
using test::kPlatformRow;
using test::Play;

// One stone, lying on platform 1 with its reference point at x 270.
FixtureLevel stone_level() {
    FixtureLevel l;
    l.passengers = {{uint16_t(ObjectClassId::stone), 1}};
    return l;
}

// Craft `player` flying where it touches the stone on platform 1.
void over_the_stone(Play& play, int player) {
    // Row 100 is the platform row 120 less the 20 rows that park() also uses, so this is the same
    // spot as park(player, 1, 270) and only craft_platform, here -1, tells flying from standing.
    play.place(player, (kObjectX1 - 16) * 32, 100 * 32);
}

TEST(Stone, IsPickedUpOnlyByAnEmptyCraftFlyingOrStanding) {
    enum Craft { away, empty_flying, empty_standing, loaded_flying };
    struct Case {
        uint16_t players;
        Craft craft0, craft1;
        int16_t carrier;  // -1: it stays
    };
    // In the fourth case both crafts touch the stone and it still stays: a loaded craft 0 keeps
    // the empty craft 1 from getting it. In the last case craft 0 is far off and craft 1 takes it.
    for (const Case k : {Case{1, empty_flying, away, 0}, Case{1, empty_standing, away, 0},
                         Case{1, loaded_flying, away, -1}, Case{2, loaded_flying, empty_flying, -1},
                         Case{2, away, empty_flying, 1}}) {
        // Two digits, one for each craft: 31 is a loaded craft 0 with an empty flying craft 1.
        SCOPED_TRACE(int(k.craft0) * 10 + int(k.craft1));
        Play play(stone_level(), k.players);
        for (int player = 0; player < k.players; ++player) {
            switch (player == 0 ? k.craft0 : k.craft1) {
                case away:
                    play.away(player);
                    break;
                case empty_flying:
                    over_the_stone(play, player);
                    break;
                case empty_standing:
                    play.park(player, 1, kObjectX1);
                    break;
                case loaded_flying:
                    over_the_stone(play, player);
                    play.load(player, 1);
                    break;
            }
        }
        play.frame();
        const PassengerTable& t = play.pass();
        if (k.carrier < 0) {
            EXPECT_EQ(play.passenger_state(0), "resting");
            EXPECT_EQ(t.pass_sprite[0], 544);
            // A carrier of -1 must not reach the checks below, where it would become a huge size_t
            // index.
            continue;
        }
        EXPECT_EQ(play.passenger_state(0), "carried");
        EXPECT_EQ(t.pass_aux[0], k.carrier);
        // A carried stone has no sprite of its own; it shows up as the carrier's cargo icon
        // instead.
        EXPECT_EQ(t.pass_sprite[0], -1);
        EXPECT_EQ(play.crafts().cargo_icon[size_t(k.carrier)], 4);
        EXPECT_EQ(play.crafts().cargo_destination[size_t(k.carrier)], 7);
    }
}

TEST(Stone, DroppedFromAStandingCraftItFallsOntoThatPlatformUnderTheCraftsMiddle) {
    Play play(stone_level());
    // Ten pixels right of the stone's reference point: still close enough to pick it up, and far
    // enough to show that the drop follows the craft and not the old resting place.
    play.park(0, 1, 280);
    play.frame();
    ASSERT_EQ(play.passenger_state(0), "carried");
    // A pressed control reads -1 and a released one 0.
    play.g().input(Control::fire, 0) = -1;
    play.frame();
    const PassengerTable& t = play.pass();
    EXPECT_EQ(play.passenger_state(0), "stone_falling");
    EXPECT_EQ(t.pass_sprite[0], 545);
    EXPECT_EQ(t.pass_timer[0], 0);
    EXPECT_EQ(play.crafts().cargo_icon[0], 0);
    play.g().input(Control::fire, 0) = 0;
    // Above 0 rules out both a timeout, which gives -1, and a stone that was already resting.
    ASSERT_GT(play.until_passenger(0, "resting", 100), 0);
    EXPECT_EQ(t.pass_y[0], (kPlatformRow - 11) * 32);
    // The stone's middle is 8 pixels from its left edge and the craft's is 16: the craft's left
    // edge is at 264, so both sides come to 280.
    EXPECT_EQ((t.pass_x[0] >> 5) + 8, play.crafts().craft_px[0] + 16);
}

TEST(Stone, DroppedWhileClimbingItRisesThroughAPlatformAndLandsOnlyOnTheWayDown) {
    Play play(stone_level());
    over_the_stone(play, 0);
    play.frame();
    ASSERT_EQ(play.passenger_state(0), "carried");
    // The stone's bottom starts at row 130, below platform 1, and it goes up.
    play.place(0, (kObjectX1 - 16) * 32, 119 * 32 - 144, 0, -3200);
    play.g().input(Control::fire, 0) = -1;
    play.frame();
    play.g().input(Control::fire, 0) = 0;
    play.away(0);
    const PassengerTable& t = play.pass();
    // The stone takes a 32nd of the craft's speed: -3200 / 32 = -100.
    ASSERT_EQ(t.pass_vy[0], -100);
    bool passed_the_row_rising = false;
    int frames = 0;
    // The limit ends the loop for a stone that never lands; the check for "resting" then fails.
    while (play.passenger_state(0) == "stone_falling" && frames++ < 200) {
        const int bottom = (t.pass_y[0] >> 5) + 11;
        play.frame();
        // Counts only a frame that ends with the stone still rising and takes its bottom from row
        // 120 or below to above it.
        if (t.pass_vy[0] < 0 && bottom >= kPlatformRow && (t.pass_y[0] >> 5) + 11 < kPlatformRow)
            passed_the_row_rising = true;
    }
    EXPECT_TRUE(passed_the_row_rising);
    EXPECT_EQ(play.passenger_state(0), "resting");
    EXPECT_EQ(t.pass_y[0], (kPlatformRow - 11) * 32);
}

TEST(Stone, LandsWhenItsBottomReachesAPlatformRowFromItOrAboveIt) {
    struct Case {
        int bottom;  // row of the stone's bottom before the frame
        bool lands;
    };
    for (const Case k : {Case{119, true}, Case{120, true}, Case{121, false}}) {
        SCOPED_TRACE(k.bottom);
        Play play(stone_level());
        PassengerTable& t = play.pass();
        t.pass_handler[0] = stone::stone_falling;
        // The last fine unit of the row, so that one frame's gravity of 2 moves the stone into the
        // next row. For bottom 119 that is 108 * 32 + 31 = 3487, then 3489, which is row 109 with
        // the bottom at 120. A stone starting at 120 slips to 121 and is put back on the platform,
        // while one starting at 121 is already past it.
        t.pass_y[0] = int16_t((k.bottom - 11) * 32 + 31);
        t.pass_timer[0] = 0;
        t.pass_vy[0] = 0;
        play.frame();
        EXPECT_EQ(play.passenger_state(0), k.lands ? "resting" : "stone_falling");
        if (k.lands) {
            EXPECT_EQ(t.pass_y[0], (kPlatformRow - 11) * 32);
        }
    }
}

TEST(Stone, IsLostAtPixelMinus16Or320AndAtTheBottom) {
    struct Case {
        int16_t x, y, vx, vy;  // vy before this frame's gravity
        bool lost;
    };
    // Each pair lies on both sides of a limit: -480 - 32 = -512 is pixel -16, 10208 + 32 = 10240
    // is pixel 320, and 6100 + 42 + 2 of gravity = 6144 is row 192. One unit less of speed keeps
    // the stone in play.
    for (const Case k : {Case{-480, 640, -32, 0, true}, Case{-480, 640, -31, 0, false},
                         Case{10208, 640, 32, 0, true}, Case{10208, 640, 31, 0, false},
                         Case{4800, 6100, 0, 42, true}, Case{4800, 6100, 0, 41, false}}) {
        SCOPED_TRACE(k.x + k.vx + k.vy);
        Play play(stone_level());
        PassengerTable& t = play.pass();
        t.pass_handler[0] = stone::stone_falling;
        t.pass_x[0] = k.x;
        t.pass_y[0] = k.y;
        t.pass_timer[0] = k.vx;
        t.pass_vy[0] = k.vy;
        t.pass_sprite[0] = 545;
        play.frame();
        EXPECT_EQ(t.pass_sprite[0], k.lost ? -1 : 545);
        EXPECT_EQ(play.passenger_state(0), k.lost ? "" : "stone_falling");
        if (k.lost) {
            play.frames(10);
            EXPECT_EQ(t.pass_sprite[0], -1);  // for the rest of the level
        }
    }
}

TEST(Stone, StrikesOnlyWhileFallingWithinItsWindow) {
    FixtureLevel l = stone_level();
    l.objects = {{uint16_t(ObjectClassId::dinosaur), 200, 160, 0, 0}};
    Play play(l);
    PassengerTable& t = play.pass();
    const int16_t ox = play.obj().obj_x[0], oy = play.obj().obj_y[0];
    struct Case {
        int dx, dy;  // the object's corner relative to the stone's
        int16_t vy;
        StateSlot state;
        bool strikes;
    };
    // The window includes its ends: dx from -832 to 384 and dy from -640 to 256, which is -26 to
    // 12 and -20 to 8 pixels. A speed of 0 still strikes, but an upward one does not.
    for (const Case k :
         {Case{0, 0, 0, stone::stone_falling, true}, Case{0, 0, -1, stone::stone_falling, false},
          Case{0, 0, 0, stone::resting, false}, Case{384, 256, 5, stone::stone_falling, true},
          Case{385, 0, 5, stone::stone_falling, false},
          Case{0, 257, 5, stone::stone_falling, false},
          Case{-832, -640, 5, stone::stone_falling, true},
          Case{-833, 0, 5, stone::stone_falling, false},
          Case{0, -641, 5, stone::stone_falling, false}}) {
        SCOPED_TRACE(k.dx * 10000 + k.dy);
        t.pass_handler[0] = k.state;
        t.pass_x[0] = int16_t(ox - k.dx);
        t.pass_y[0] = int16_t(oy - k.dy);
        t.pass_vy[0] = k.vy;
        // Called directly and not through a frame, so no gravity is added and vy is judged as set.
        // A hit returns the stone's passenger slot, here 0.
        EXPECT_EQ(stone_hits_object(play.p(), 0), k.strikes ? 0 : kNoStone);
    }
}

}  // namespace
}  // namespace zog
