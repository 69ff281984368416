/*
 * Checks how the dinosaur's breath pushes crafts sideways and how a stone stops it. The breath
 * adds to or takes from a craft's horizontal speed each frame while the craft's corner is within a
 * window beside the animal, so tests place crafts relative to the dinosaur's own position and read
 * the speed after a known number of frames.
 */
#include "objects/dinosaur.hpp"

#include <gtest/gtest.h>

#include "objects/objects_fixture.hpp"
#include "state/state_slots.hpp"

namespace zog {
namespace {

using test::FixtureLevel;
using test::Play;

// A dinosaur with its sprite's left edge at x 200 and its feet on row 120.
FixtureLevel dinosaur_level() {
    FixtureLevel l;
    l.passengers = {{uint16_t(ObjectClassId::stone), 1}};
    l.objects = {{uint16_t(ObjectClassId::dinosaur), 200, 160, 0, 0}};
    return l;
}

TEST(Dinosaur, DrawsBothCraftsInFor45FramesAndBlowsThemAwayFor105) {
    Play play(dinosaur_level(), 2);
    const ObjectTable& t = play.obj();
    EXPECT_EQ(t.obj_x[0], 200 * 32);
    // The stored position is the sprite's top, 22 rows above the feet: row 98.
    EXPECT_EQ(t.obj_y[0], (120 - 22) * 32);
    // One standing on a platform, one flying: it makes no difference.
    play.place(0, t.obj_x[0] - 40 * 32, t.obj_y[0]);
    play.place(1, t.obj_x[0] - 100 * 32, t.obj_y[0] + 13 * 32);
    play.crafts().craft_platform[1] = 1;
    const CraftTable& c = play.crafts();
    play.frames(45);
    // Drawing in adds 41 a frame, so 45 frames give 1845.
    EXPECT_EQ(c.craft_vx[0], 45 * 41);
    EXPECT_EQ(c.craft_vx[1], 45 * 41);
    play.frames(105);
    // Blowing takes 41 a frame: 1845 - 4305 = -2460. Frame 151 starts a new cycle and adds 41
    // again.
    EXPECT_EQ(c.craft_vx[0], 45 * 41 - 105 * 41);
    EXPECT_EQ(c.craft_vx[1], 45 * 41 - 105 * 41);
    play.frame();  // the next breath
    EXPECT_EQ(c.craft_vx[0], 45 * 41 - 104 * 41);
    EXPECT_EQ(t.obj_sprite[0], 275);
}

TEST(Dinosaur, ActsOnACraftWhoseTopLeftLiesInItsWindowEdgesIncluded) {
    struct Case {
        int dx, dy;  // the craft's corner relative to the dinosaur's, fine units
        bool in;
    };
    // The window reaches 114 pixels to the left, 8 rows up and 13 rows down. Its edges are tested
    // exactly on the limit and one fine unit beyond.
    for (const Case k :
         {Case{0, 0, true}, Case{1, 0, false}, Case{-114 * 32, 0, true},
          Case{-114 * 32 - 1, 0, false}, Case{0, -8 * 32, true}, Case{0, -8 * 32 - 1, false},
          Case{0, 13 * 32, true}, Case{0, 13 * 32 + 1, false}}) {
        SCOPED_TRACE(k.dx * 1000 + k.dy);
        Play play(dinosaur_level());
        const ObjectTable& t = play.obj();
        play.place(0, t.obj_x[0] + k.dx, t.obj_y[0] + k.dy);
        play.frame();
        EXPECT_EQ(play.crafts().craft_vx[0], k.in ? 41 : 0);
    }
}

TEST(Dinosaur, AStoneStunsItFor350FramesWithoutChangingTheStonesSprite) {
    Play play(dinosaur_level());
    PassengerTable& t = play.pass();
    const ObjectTable& o = play.obj();
    play.place(0, o.obj_x[0] - 40 * 32, o.obj_y[0]);
    t.pass_handler[0] = stone::stone_falling;
    t.pass_sprite[0] = 545;
    t.pass_x[0] = o.obj_x[0];
    t.pass_y[0] = o.obj_y[0];
    t.pass_timer[0] = 0;
    t.pass_vy[0] = 10;
    play.frame();
    EXPECT_EQ(play.object_state(0), "dino_stunned");
    EXPECT_EQ(t.pass_vy[0], -12);
    EXPECT_EQ(t.pass_sprite[0], 545);
    EXPECT_EQ(o.obj_sprite[0], 275);
    EXPECT_EQ(play.g().score, 800u);
    // Taken after the frame of the strike, as the speed that must not change during the stun.
    const int16_t vx = play.crafts().craft_vx[0];
    play.frames(349);
    EXPECT_EQ(play.object_state(0), "dino_stunned");
    // The 350th frame just restores the state; breathing has not yet acted, so the speed is still
    // the one saved.
    play.frame();
    EXPECT_EQ(play.object_state(0), "breathing");
    EXPECT_EQ(play.crafts().craft_vx[0], vx);  // no breath while stunned
}

}  // namespace
}  // namespace zog
