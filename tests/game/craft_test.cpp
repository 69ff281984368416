/*
 * Steps update_craft and draw_craft a frame at a time on a hand-set game state and checks the
 * position, speed, energy and animation that result. A typical case places craft 0, lays rock in
 * the background page and a platform in the table if it needs ground, holds keys, runs the update
 * and reads the craft's columns back. Rock is pixels and a platform is a table entry, so a landing
 * case lays both at the same row. Positions count 1/32 pixel, and a speed of 2048 moves one pixel
 * a frame.
 */
#include "game/craft.hpp"

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"

namespace zog {
namespace {

using test::GameMachine;

// Holds a machine that SetUp puts into play over an empty background. Several tests call SetUp
// again before each of their cases, so that one case's crash or rock doesn't reach the next. Keys
// and wind are not reset there: a test that varies them has to write them in every case.
class Craft : public ::testing::Test {
  protected:
    void SetUp() override {
        // The cleared area goes beyond the screen's edges because a craft can hang over them: at
        // pixel column -16 the probe's first column, x + 5, is -11.
        for (int y = -20; y < 212; ++y)
            for (int x = -32; x < 352; ++x) gm.background(x, y) = 0;
        g().water_y = 191;
        g().difficulty = 2;
        g().energy = energy_full;
        g().fade_level = 258;  // playing: no fade running
        g().fade_step = 2;
        // A left end of -1 ends the platform table, so a test starts with no platform at all.
        g().platforms.plat_left[0] = -1;
    }
    GameState& g() { return gm.g(); }
    CraftTable& c() { return g().crafts; }

    // Craft 0 flying with its sprite's top-left at fine (x, y).
    void place(int x, int y, int vx = 0, int vy = 0) {
        // The pixel position has to agree with the fine one: 4191 >> 5 is row 130, with 31/32 of a
        // pixel left over. Platform -1 means that the craft stands on none.
        c().craft_x[0] = int16_t(x);
        c().craft_y[0] = int16_t(y);
        c().craft_px[0] = int16_t(x >> 5);
        c().craft_py[0] = int16_t(y >> 5);
        c().craft_vx[0] = int16_t(vx);
        c().craft_vy[0] = int16_t(vy);
        c().craft_platform[0] = -1;
    }
    void rock(int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) gm.background(x, y) = test::kRock;
    }
    // Fills entry 0 and puts the end mark in entry 1. The rock that stops the craft at this row is
    // laid separately.
    void platform(int left, int right, int y) {
        PlatformTable& t = g().platforms;
        t.plat_left[0] = int16_t(left);
        t.plat_right[0] = int16_t(right);
        t.plat_y[0] = int16_t(y);
        t.plat_left[1] = -1;
    }
    void hold(Control k, bool down = true) { g().input(k, 0) = down ? -1 : 0; }
    // A crash is seen by the fade-out it starts: fade_step turns negative, where SetUp left it at
    // 2.
    bool crashed() { return g().fade_step < 0; }

    GameMachine gm;
};

// A craft falling onto ground at row 150: its bottom probe row is 149, and the
// move takes it one row down.
TEST_F(Craft, CrashesWhenTheDoubledBounceReachesTheLimitAndLandsBelowIt) {
    struct Case {
        uint16_t difficulty;
        int speed;  // downward speed after gravity
        bool crash;
    };
    // The bounce is half the speed, rounded up, and its double meets a limit set by the
    // difficulty. At difficulty 2, 1379 gives 690, doubled 1380, and crashes; 1378 gives 689,
    // doubled 1378, and lands. Each pair straddles one limit, so other rounding would show here.
    for (const Case k : {Case{2, 1379, true}, Case{2, 1378, false}, Case{1, 2299, true},
                         Case{1, 2298, false}, Case{0, 3099, true}, Case{0, 3098, false}}) {
        SCOPED_TRACE(k.speed);
        SetUp();
        rock(0, 150, 319, 191);
        platform(100, 200, 150);
        g().difficulty = k.difficulty;
        // Row 130 plus 31/32 is 4191. A speed of 1379 adds 21 fine units, and 4212 is in row 131,
        // which brings the bottom probe row to 150, the first row of rock. Gravity is taken off
        // the speed because the update adds it before the collision.
        place(140 * 32, 130 * 32 + 31, 0, k.speed - craft::kGravity);
        update_craft(gm.p(), 0);
        EXPECT_EQ(c().craft_py[0], 130);
        EXPECT_EQ(c().craft_impact[0], 2 * ((k.speed + 1) / 2));
        EXPECT_EQ(crashed(), k.crash);
        EXPECT_EQ(c().craft_platform[0], k.crash ? -1 : 0);
        EXPECT_EQ(c().craft_vy[0], k.crash ? -((k.speed + 1) / 2) : 0);
    }
}

TEST_F(Craft, LandsWithItsCentreExactlyOnEitherEndOfThePlatform) {
    struct Case {
        int centre;
        bool lands;
    };
    // The rock spans the whole screen, so at centres 99 and 201 the craft still hits ground but is
    // outside the platform's 100 to 200, and bounces instead of landing.
    for (const Case k :
         {Case{100, true}, Case{200, true}, Case{99, false}, Case{201, false}, Case{150, true}}) {
        SCOPED_TRACE(k.centre);
        SetUp();
        rock(0, 150, 319, 191);
        platform(100, 200, 150);
        place((k.centre - craft::kCentre) * 32, 130 * 32 + 31, 0, 200);
        update_craft(gm.p(), 0);
        EXPECT_EQ(c().craft_platform[0], k.lands ? 0 : -1);
        EXPECT_EQ(c().craft_vy[0], k.lands ? 0 : -114);  // a bounce: -(200 + gravity) / 2
        EXPECT_FALSE(crashed());
    }
}

// Moving 3 pixels a frame towards a wall that the probe meets after 2 of them.
TEST_F(Craft, StopsShortOfAWallOnePixelFurtherWhenMovingBackwards) {
    struct Case {
        const char* name;
        int vx, vy;
        int wall_x0, wall_x1, wall_y0, wall_y1;
        int px, py;  // where it stops
        int vx_after, vy_after;
    };
    // The probe's columns are x + 5 .. x + 25, its rows y .. y + 19; the craft
    // starts at (100, 100).
    for (const Case k : {
             // Moving right, the probe's last column goes from 125 to 127 in two steps and meets
             // the wall, so the craft stays at 101, the last free place. Moving left, its first
             // column goes from 105 to 103, yet the craft stays at 100 although 99 was free.
             Case{"right", 6144, 0, 127, 140, 0, 191, 101, 100, -3072, craft::kGravity},
             Case{"left", -6144, 0, 90, 103, 0, 191, 100, 100, 3072, craft::kGravity},
             Case{"down", 0, 6144, 0, 319, 121, 130, 100, 101, 0, -3072},
             Case{"up", 0, -6144, 0, 319, 90, 98, 100, 100, 0, 3058},
         }) {
        SCOPED_TRACE(k.name);
        SetUp();
        rock(k.wall_x0, k.wall_y0, k.wall_x1, k.wall_y1);
        place(3200, 3200, k.vx, k.vy);
        update_craft(gm.p(), 0);
        EXPECT_EQ(c().craft_px[0], k.px);
        EXPECT_EQ(c().craft_py[0], k.py);
        EXPECT_EQ(c().craft_vx[0], k.vx_after);
        EXPECT_EQ(c().craft_vy[0], k.vy_after);
    }
}

TEST_F(Craft, ReachingTheEdgeOfTheRangeStopsTheHorizontalSpeed) {
    // A speed of 6144 is 96 fine units: 9700 would become 9796, pixel 306, past the last one
    // allowed, 304. The position is held at the limit and the speed dropped to 0, without the
    // bounce a wall gives.
    for (const int x : {-500, 9700}) {
        place(x, 3200, x < 0 ? -6144 : 6144);
        update_craft(gm.p(), 0);
        EXPECT_EQ(c().craft_x[0], x < 0 ? craft::kMinX : craft::kMaxX);
        EXPECT_EQ(c().craft_px[0], x < 0 ? -16 : 304);
        EXPECT_EQ(c().craft_vx[0], 0);
    }
}

// With both keys down the left one wins, and the effort is counted once, not twice.
TEST_F(Craft, BothSideKeysPushLeftOnly) {
    place(3200, 3200);
    hold(Control::left);
    hold(Control::right);
    update_craft(gm.p(), 0);
    EXPECT_EQ(c().craft_vx[0], -craft::kSidePush);
    EXPECT_EQ(c().craft_effort[0], craft::kSideEffort);
}

TEST_F(Craft, EnergyPerFrameDependsOnWhereItIsAndWhatIsHeld) {
    enum Where { standing, flying, surface, water };
    struct Case {
        const char* name;
        Where where;
        bool up, down, side;
        int cost;
    };
    // The costs add up from parts: 1 for a frame, 2 more in flight or in the water, and 3 more for
    // up. Hovering is thus 1 + 2 + 3 = 6 and taking off 1 + 3 = 4. Up costs nothing extra when
    // down is held too, or in the water.
    for (const Case k : {
             Case{"standing", standing, false, false, false, 1},
             Case{"taking off", standing, true, false, false, 4},
             Case{"falling", flying, false, false, false, 3},
             Case{"hovering", flying, true, false, false, 6},
             Case{"diving", flying, false, true, false, 3},
             Case{"up and down", flying, true, true, false, 3},
             Case{"steering", flying, false, false, true, 3},
             Case{"at the surface", surface, false, false, false, 1},
             Case{"rising from the surface", surface, true, false, false, 4},
             Case{"floating in the water", water, false, false, false, 3},
             Case{"up in the water", water, true, false, false, 3},
         }) {
        SCOPED_TRACE(k.name);
        SetUp();
        g().water_y = 150;
        const int py = k.where == surface ? 132 : k.where == water ? 140 : 100;
        place(3200, py * 32);
        // The index alone makes the craft count as standing; no rock or platform lies under it.
        if (k.where == standing) c().craft_platform[0] = 0;
        hold(Control::up, k.up);
        hold(Control::down, k.down);
        hold(Control::right, k.side);
        update_craft(gm.p(), 0);
        EXPECT_EQ(energy_full - g().energy, k.cost);
    }
}

TEST_F(Craft, RestsAtTheSurfaceOfCalmWaterUntilUpIsHeld) {
    g().water_y = 150;
    place(3200, (150 - craft::kWaterLineOffset) * 32);
    // Many frames, so that even a slow drift or a bobbing about the line would add up and show.
    for (int frame = 0; frame < 50; ++frame) update_craft(gm.p(), 0);
    EXPECT_EQ(c().craft_y[0], (150 - craft::kWaterLineOffset) * 32);
    EXPECT_EQ(c().craft_vy[0], 0);

    hold(Control::up);
    for (int frame = 0; frame < 10; ++frame) update_craft(gm.p(), 0);
    EXPECT_LT(c().craft_py[0], 150 - craft::kWaterLineOffset);
}

TEST_F(Craft, SinkingIntoTheWaterItRisesBackToTheFloatingLine) {
    g().water_y = 150;
    place(3200, 135 * 32, 0, 600);
    // Long enough for the sinking and rising to die out: the craft has to end at rest on the line,
    // not just pass it.
    for (int frame = 0; frame < 200; ++frame) update_craft(gm.p(), 0);
    EXPECT_EQ(c().craft_py[0], 150 - craft::kWaterLineOffset);
    EXPECT_EQ(c().craft_vy[0], 0);
}

TEST_F(Craft, WindDriftsItOnlyInFlight) {
    enum Where { flying, standing, surface, water };
    struct Case {
        const char* name;
        uint8_t wind;
        Where where;
        int vx;
        int vy;
    };
    // Wind adds 32 sideways, its sign set by the direction, and 16 downwards for either direction.
    // Standing, at the surface or in the water none of this is added, and the last case shows the
    // water's lift alone.
    for (const Case k : {
             Case{"flying, wind to the left", 1, flying, -32, 16 + craft::kGravity},
             Case{"flying, wind to the right", 2, flying, 32, 16 + craft::kGravity},
             Case{"flying, calm", 0, flying, 0, craft::kGravity},
             Case{"standing", 1, standing, 0, 0},
             Case{"at the surface", 2, surface, 0, 0},
             Case{"in the water", 2, water, 0, -craft::kWaterLift},
         }) {
        SCOPED_TRACE(k.name);
        SetUp();
        g().level.bytes[LevelRecord::kWind] = k.wind;
        g().water_y = 150;
        const int py = k.where == surface ? 132 : k.where == water ? 140 : 100;
        place(3200, py * 32);
        if (k.where == standing) c().craft_platform[0] = 0;
        update_craft(gm.p(), 0);
        EXPECT_EQ(c().craft_vx[0], k.vx);
        EXPECT_EQ(c().craft_vy[0], k.vy);
    }
}

TEST_F(Craft, PedalsThroughItsOwnSixFrames) {
    for (int player = 0; player < 2; ++player) {
        const size_t i = size_t(player);
        const int16_t first = craft::kFirstFrame[i];
        c().craft_frame[i] = first;
        c().craft_anim[i] = -1;  // as loaded: the first draw steps at once
        c().craft_effort[i] = 0;
        c().craft_px[i] = 100;
        c().craft_py[i] = 100;
        draw_craft(gm.p(), player);
        EXPECT_EQ(c().craft_frame[i], first + 1);
        EXPECT_EQ(c().craft_anim[i], 199);

        c().craft_effort[i] = 153;  // at most 90 of it is spent a frame
        int steps = 0;
        // The counter goes 199, 109, 19, -71; below zero the frame steps and 200 is added, giving
        // 129. Adding 200 rather than setting 199 keeps the remainder: 5400 spent makes 27 steps,
        // where a reset would step once in three frames, 20 times.
        for (int frame = 0; frame < 20 * 3; ++frame) {
            const int16_t before = c().craft_frame[i];
            draw_craft(gm.p(), player);
            if (c().craft_frame[i] != before) ++steps;
            EXPECT_GE(c().craft_frame[i], first);
            EXPECT_LT(c().craft_frame[i], first + 6);
        }
        EXPECT_EQ(steps, 27);  // 60 x 90 spent from 199: a step at every 200
        EXPECT_EQ(c().craft_anim[i], 199);
    }
    // The fixture's craft sprites share one colour, so this shows that a craft was drawn at its
    // place, not which frame it was.
    EXPECT_EQ(gm.draw_page(100 + 15, 100 + 10), test::kCraftColour);
}

}  // namespace
}  // namespace zog
