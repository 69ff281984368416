/*
 * Checks a triceratops that walks its platform, watches a craft standing there, charges and throws
 * it, and can be stunned by a stone. The tests place the craft or the stone, play frames until the
 * animal's state has the expected name, and compare the frame counts. Its signed step is in
 * obj_param and its facing in obj_flag, 0 for left and 2 for right. The crafts are held still, so
 * the speeds a throw gives them can be read unchanged.
 */
#include "objects/triceratops.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "objects/objects_fixture.hpp"
#include "state/state_slots.hpp"

namespace zog {
namespace {

using test::FixtureLevel;
using test::Play;

// A triceratops on platform 0 (pixels 20 to 80), its sprite from x 34; the
// level's step 42 becomes a walk of one pixel to the left.
FixtureLevel triceratops_level() {
    FixtureLevel l;
    l.passengers = {{uint16_t(ObjectClassId::stone), 1}};
    l.objects = {{uint16_t(ObjectClassId::triceratops), 0, 0, 42}};
    return l;
}

TEST(Triceratops, TurnsInTheStepThatTakesItPastAnEndWithoutUndoingIt) {
    Play play(triceratops_level());
    const ObjectTable& t = play.obj();
    EXPECT_EQ(t.obj_param[0], -32);
    int16_t lowest = 999, highest = -999;
    int16_t last = t.obj_x[0] >> 5;
    // Long enough for the walk to reach both ends, which the lowest and highest checks need.
    for (int n = 0; n < 4 * 120; ++n) {
        play.frame();
        const int16_t px = t.obj_x[0] >> 5;
        // The animal does not step on every frame; frames without a step have nothing to compare.
        if (px == last) continue;
        EXPECT_EQ(std::abs(px - last), 1);
        // Facing and direction agree after every step.
        EXPECT_EQ(t.obj_flag[0], t.obj_param[0] < 0 ? 0 : 2);
        lowest = std::min(lowest, px);
        highest = std::max(highest, px);
        last = px;
    }
    EXPECT_EQ(lowest, 19);   // left of plat_left 20
    EXPECT_EQ(highest, 48);  // 48 + 32 reaches plat_right 80
    EXPECT_EQ(play.object_state(0), "walking");
}

TEST(Triceratops, NoticesAnyCraftStandingOnItsPlatformButNotOneFlyingOver) {
    enum Craft { standing_empty, standing_loaded, flying_over };
    for (const Craft k : {standing_empty, standing_loaded, flying_over}) {
        SCOPED_TRACE(int(k));
        Play play(triceratops_level());
        play.park(0, 0, 75);
        if (k == standing_loaded) play.load(0, 2);
        // Clears only the platform field, so the craft is exactly where the standing one was and
        // position alone cannot decide.
        if (k == flying_over) play.crafts().craft_platform[0] = -1;
        play.frame();
        EXPECT_EQ(play.object_state(0), k == flying_over ? "walking" : "watching");
    }
}

TEST(Triceratops, ChargesAfterWatching140FramesAndThrowsTheCraft) {
    struct Case {
        int centre;  // of the craft on platform 0
        bool upwards;
    };
    // The sprite spans pixels 34 to 66, so a craft centred at 25 is to its left and one at 75 to
    // its right.
    for (const Case k : {Case{25, true}, Case{75, false}}) {
        SCOPED_TRACE(k.centre);
        Play play(triceratops_level());
        play.park(0, 0, k.centre);
        const int16_t y = play.crafts().craft_y[0];
        play.frame();
        ASSERT_EQ(play.object_state(0), "watching");
        EXPECT_EQ(play.until_object(0, "charging"), 140);
        ASSERT_GT(play.until_object(0, "after_butt", 200), 0);
        const ObjectTable& t = play.obj();
        const CraftTable& c = play.crafts();
        // The charge speed is the signed step plus obj_count. The throw is 32 times that sideways
        // and 16 times vertically, both with its sign, so a charge to the left throws the craft up
        // and one to the right throws it down.
        const int16_t speed = int16_t(t.obj_param[0] + t.obj_count[0]);
        EXPECT_EQ(t.obj_flag[0], k.upwards ? 0 : 2);
        EXPECT_EQ(c.craft_platform[0], -1);
        // The throw also lifts the craft by one pixel, 32 fine units.
        EXPECT_EQ(c.craft_y[0], y - 32);
        EXPECT_EQ(c.craft_vx[0], speed * 32);
        EXPECT_EQ(c.craft_vy[0], speed * 16);
        EXPECT_EQ(c.craft_vy[0] < 0, k.upwards);
        // Then 24 frames of its after-the-butt pictures, and it walks again.
        EXPECT_EQ(play.until_object(0, "walking"), 25);
    }
}

TEST(Triceratops, CalmsDownFor24FramesWhenTheCraftLeavesDuringTheCharge) {
    Play play(triceratops_level());
    play.park(0, 0, 25);
    ASSERT_GT(play.until_object(0, "charging"), 0);
    play.away(0);
    play.frame();
    EXPECT_EQ(play.object_state(0), "calming");
    EXPECT_EQ(play.until_object(0, "walking"), 25);
    EXPECT_EQ(play.obj().obj_sprite[0], 595);
}

TEST(Triceratops, AStoneStunsItFor350FramesAndThenPassesItBy) {
    Play play(triceratops_level());
    PassengerTable& t = play.pass();
    const ObjectTable& o = play.obj();
    t.pass_handler[0] = stone::stone_falling;
    t.pass_x[0] = o.obj_x[0];
    t.pass_y[0] = o.obj_y[0];
    t.pass_timer[0] = 0;
    t.pass_vy[0] = 0;
    play.frame();
    ASSERT_EQ(play.object_state(0), "stunned");
    EXPECT_EQ(play.g().score, 1400u);
    // Gravity makes the speed 2 and the stone bounces back at -2, without the halving that a tree
    // causes.
    EXPECT_EQ(t.pass_vy[0], -2);
    EXPECT_EQ(t.pass_sprite[0], 546);
    // Back on the same corner at speed 0, where it would strike again if the stunned animal still
    // took hits.
    t.pass_x[0] = o.obj_x[0];
    t.pass_y[0] = o.obj_y[0];
    t.pass_vy[0] = 0;
    play.frame();
    EXPECT_EQ(t.pass_vy[0], 2);  // not struck again
    // One stunned frame has been played above, and 1 + 349 = 350.
    EXPECT_EQ(play.until_object(0, "walking"), 349);
    EXPECT_EQ(play.g().score, 1400u);
}

}  // namespace
}  // namespace zog
