/*
 * Plays small levels frame by frame to check the bird's cycle: it waits, gives its warning cry,
 * flies at one player, and then waits again, whether it was killed or flew past. The object
 * table's row 0 holds the bird and the passenger table's row 0 the stone that can kill it. Tests
 * drive the bird by running until it enters a named state and then moving crafts or the stone
 * between frames. Positions are in fine units, 32 to a pixel.
 */
#include "objects/bird.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "objects/objects_fixture.hpp"
#include "state/state_slots.hpp"

namespace zog {
namespace {

using test::FixtureLevel;
using test::Play;

// A bird waiting `wait` ticks, a stone on platform 1 and no passengers.
FixtureLevel bird_level(uint16_t wait, int16_t speed) {
    // The level stores speed unsigned, so a negative one travels as its bit pattern: -64 is kept
    // as 65472 and must be read back as signed.
    FixtureLevel l;
    l.passengers = {{uint16_t(ObjectClassId::stone), 1}};
    l.objects = {{uint16_t(ObjectClassId::bird), 0, wait, uint16_t(speed)}};
    return l;
}

// Puts the crafts well above or below the flying bird.
void out_of_its_way(Play& play) {
    // The shift turns fine units into a pixel row. A bird above row 100 sends the crafts to row
    // 170, any other sends them to row 10.
    const int row = (play.obj().obj_y[0] >> 5) < 100 ? 170 : 10;
    for (int k = 0; k < play.g().player_count; ++k) play.place(k, 150 * 32, row * 32);
}

// Drops the stone onto the flying bird until it strikes.
void strike(Play& play) {
    PassengerTable& t = play.pass();
    // Bounded at eight tries, so a stone that fails to strike shows up as a failed assertion in
    // the caller and not as an endless loop.
    for (int n = 0; n < 8 && play.object_state(0) == "bird_flying"; ++n) {
        // The stone is put back on the bird before each frame, with timer and speed cleared,
        // because both have moved since.
        t.pass_handler[0] = stone::stone_falling;
        t.pass_x[0] = play.obj().obj_x[0];
        t.pass_y[0] = play.obj().obj_y[0];
        t.pass_timer[0] = 0;
        t.pass_vy[0] = 0;
        play.frame();
    }
}

TEST(Bird, CriesOut70FramesBeforeItShowsUpAfterItsWait) {
    Play play(bird_level(2, 256));
    // A wait of 2 runs out on the third frame.
    EXPECT_EQ(play.until_object(0, "bird_warned"), 3);
    EXPECT_EQ(play.until_object(0, "bird_flying"), 70);
    // On the frame that starts the flight the bird has no sprite yet; it is drawn from the next
    // one.
    EXPECT_EQ(play.obj().obj_sprite[0], -1);
    EXPECT_EQ(play.obj().obj_channel[0], -1);  // no synthesiser: no wing beat
    play.frame();
    EXPECT_EQ(play.obj().obj_sprite[0], 234);  // from the right: the craft is in the left half
}

TEST(Bird, AttacksPlayer0AloneAndBothPlayersInTurnInTeamModeAlsoAfterBeingKilled) {
    for (const uint16_t players : {1, 2}) {
        SCOPED_TRACE(players);
        Play play(bird_level(2, 256), players);
        std::vector<int16_t> targets;
        for (int flight = 0; flight < 4; ++flight) {
            ASSERT_GE(play.until_object(0, "bird_flying"), 0);
            // While the bird flies, this field holds the number of the player it is after.
            targets.push_back(play.obj().obj_flag[0]);
            out_of_its_way(play);
            // Killing it on the second flight shows that death does not upset the turns: with two
            // players the third flight goes back to player 0.
            if (flight == 1) {
                const uint32_t score = play.g().score;
                strike(play);
                ASSERT_EQ(play.object_state(0), "bird_falling");
                EXPECT_EQ(play.g().score, score + 2500);
                EXPECT_EQ(play.obj().obj_sprite[0], 234);  // dead, facing left
                EXPECT_EQ(play.pass().pass_sprite[0], 546);
                // Rows grow downwards, so a negative speed means the stone bounces up off the
                // bird.
                EXPECT_LT(play.pass().pass_vy[0], 0);
            }
            ASSERT_GE(play.until_object(0, "bird_waiting"), 0);
        }
        const std::vector<int16_t> alone{0, 0, 0, 0}, in_turn{0, 1, 0, 1};
        EXPECT_EQ(targets, players == 1 ? alone : in_turn);
        // A positive step means no attempt was lost on the way; losing one turns it negative.
        EXPECT_GT(play.g().fade_step, 0);
    }
}

TEST(Bird, TestsItsTargetOnlyEveryFourthFrameAndHarmsNoOtherCraft) {
    struct Case {
        uint16_t players;
        int16_t target;
        int frames_before;  // frames after the attack before the crafts meet it
        bool on_0, on_1;
        bool attempt_lost;
    };
    // With one player, contact costs the attempt 0 or 4 frames after the attack begins but not 1,
    // 2 or 3 frames after.
    for (const Case k : {Case{1, 0, 0, true, false, true}, Case{1, 0, 1, true, false, false},
                         Case{1, 0, 2, true, false, false}, Case{1, 0, 3, true, false, false},
                         Case{1, 0, 4, true, false, true}, Case{2, 1, 0, true, false, false},
                         Case{2, 1, 0, false, true, true}, Case{2, 1, 0, true, true, false}}) {
        SCOPED_TRACE(k.frames_before + 10 * k.on_0 + 100 * k.on_1);
        Play play(bird_level(2, 64), k.players);
        // The next target follows from the last one, so a 0 set here during the wait makes player
        // 1 the target.
        if (k.target == 1) play.obj().obj_flag[0] = 0;  // it attacked player 0 last
        ASSERT_GE(play.until_object(0, "bird_flying"), 0);
        ASSERT_EQ(play.obj().obj_flag[0], k.target);
        // Without this a craft might meet the bird before the frame under test.
        out_of_its_way(play);
        play.frames(k.frames_before);
        // Where the bird is after this frame's move.
        const ObjectTable& t = play.obj();
        for (int player = 0; player < 2; ++player)
            if (player == 0 ? k.on_0 : k.on_1)
                play.place(player, t.obj_x[0] + t.obj_param[0], t.obj_y[0]);
        play.frame();
        EXPECT_EQ(play.g().fade_step < 0, k.attempt_lost);
    }
}

TEST(Bird, ComesFromTheSideAwayFromItsTargetAndWithSpeed0StaysAtThatEdge) {
    struct Case {
        int16_t craft_x;
        int16_t speed;
        int16_t start_x, param;
    };
    // 5120 is pixel 160. From there rightwards the bird starts at -992 (pixel -31), and one unit
    // less makes it start at 10208 (pixel 319). The sign of the level's speed has no effect: -64
    // from the left still flies at +64.
    for (const Case k : {Case{5120, 0, -992, 0}, Case{5119, 0, 10208, 0}, Case{5120, 64, -992, 64},
                         Case{5119, 64, 10208, -64}, Case{5120, -64, -992, 64}}) {
        SCOPED_TRACE(k.craft_x + 100000 * k.speed);
        Play play(bird_level(2, k.speed));
        play.place(0, k.craft_x, 50 * 32);
        ASSERT_GE(play.until_object(0, "bird_flying"), 0);
        EXPECT_EQ(play.obj().obj_x[0], k.start_x);
        EXPECT_EQ(play.obj().obj_param[0], k.param);
        EXPECT_EQ(play.obj().obj_y[0], 50 * 32);  // level with the craft's top
        out_of_its_way(play);
        play.frames(100);
        EXPECT_EQ(play.object_state(0), "bird_flying");
        // At 64 units a frame from the left this is -992 + 6400 = 5408; at speed 0 the bird has
        // not moved.
        EXPECT_EQ(play.obj().obj_x[0], k.start_x + 100 * k.param);
    }
}

TEST(Bird, FliesNoLowerThan26RowsAboveTheWaterNorHigherThan4RowsAboveTheField) {
    struct Case {
        int16_t craft_y, water_row, bird_y;
    };
    // With water at row 170 the lowest flight is row 144, so a craft at row 150 is not matched;
    // with water at 191 the limit is 165 and row 150 stands. A craft at row -19 gets a bird at row
    // -4, which is -128.
    for (const Case k : {Case{150 * 32, 191, 150 * 32}, Case{150 * 32, 170, (170 - 26) * 32},
                         Case{-19 * 32, 191, -128}}) {
        SCOPED_TRACE(k.craft_y);
        Play play(bird_level(2, 64));
        play.flood(k.water_row);
        play.place(0, 100 * 32, k.craft_y);
        ASSERT_GE(play.until_object(0, "bird_flying"), 0);
        EXPECT_EQ(play.obj().obj_y[0], k.bird_y);
    }
}

}  // namespace
}  // namespace zog
