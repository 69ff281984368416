/*
 * Follows wind particles through moving, seeding, drawing and erasing, and through the loading of
 * a level. A particle's place is a byte offset in the page plus a plane, with 96 bytes a row and
 * four pixels a byte. The water line decides both how many particles are handled and where their
 * fall ends, so it is set before they move. New places come from the shared random state.
 */
#include "game/wind.hpp"

#include <gtest/gtest.h>

#include "game/game_fixture.hpp"
#include "game/level_load.hpp"
#include "game/random.hpp"

namespace zog {
namespace {

using test::FixtureLevel;
using test::GameMachine;

class Wind : public ::testing::Test {
  protected:
    // Keeps the surface row and its byte offset in step: row 100 is offset 9600.
    void blow(uint8_t wind, int16_t water_y) {
        g().level.bytes[LevelRecord::kWind] = wind;
        g().water_y = water_y;
        g().water_row_offset = uint16_t(water_y * 96);
    }
    GameState& g() { return gm.g(); }
    WindParticles& w() { return g().particles; }
    GameMachine gm;
};

TEST_F(Wind, EvenParticlesFallThreeRowsAndDriftThreePixelsOddOnesTwo) {
    struct Case {
        uint8_t wind;
        int particle;
        uint16_t offset;
        uint8_t plane;
        uint16_t offset_after;
        uint8_t plane_after;
    };
    // The drift carries from plane to offset. Plane 1 plus 3 is 4, so the offset gains 1 and the
    // plane is 0; plane 2 minus 3 is -1, so the offset loses 1 and the plane is 3.
    for (const Case k : {
             Case{2, 0, 960, 0, 960 + 288, 3}, Case{2, 0, 960, 1, 961 + 288, 0},
             Case{2, 1, 960, 1, 960 + 192, 3}, Case{2, 1, 960, 2, 961 + 192, 0},
             Case{1, 0, 960, 3, 960 + 288, 0}, Case{1, 0, 960, 2, 959 + 288, 3},
             Case{1, 1, 960, 1, 959 + 192, 3},
             Case{1, 1, 1040, 0, 1039 + 192, 2},  // from the left margin of a row
         }) {
        blow(k.wind, 150);
        w().particle_offset[size_t(k.particle)] = k.offset;
        w().particle_plane[size_t(k.particle)] = k.plane;
        move_particles(gm.p());
        EXPECT_EQ(w().particle_old_offset[size_t(k.particle)], k.offset);
        EXPECT_EQ(w().particle_offset[size_t(k.particle)], k.offset_after);
        EXPECT_EQ(w().particle_plane[size_t(k.particle)], k.plane_after);
    }
}

TEST_F(Wind, AParticleReachingTheSurfaceRowIsSeededAgainAtOnce) {
    for (const uint8_t wind : {uint8_t(1), uint8_t(2)}) {
        blow(wind, 100);
        GameMachine twin;
        for (int i = 0; i < 40; ++i) {
            // Copied before the move, so that the twin's next draw equals the one particle 0 gets
            // as the first to be handled.
            twin.g().random_state = g().random_state;
            w().particle_offset[0] = uint16_t(98 * 96 + 10);  // two rows above the surface
            w().particle_plane[0] = 0;
            move_particles(gm.p());
            // One draw picks the new place: below 320 a column of the top row, otherwise a row at
            // the edge the wind comes from. With wind 1, 325 gives row 5, column 319: offset 5 *
            // 96 + 79 = 559, plane 3.
            const uint16_t r = random_below(twin.p(), 320 + 100);
            const uint16_t row = r < 320 ? 0 : uint16_t(r - 320);
            const uint16_t column = r < 320 ? r : wind == 1 ? 319 : 0;
            EXPECT_EQ(w().particle_offset[0], row * 96 + column / 4);
            EXPECT_EQ(w().particle_plane[0], column % 4);
        }
    }
}

TEST_F(Wind, MovesAndErasesTwoMoreParticlesThanRowsAboveTheLineAndDrawsOneLess) {
    blow(2, 10);
    // With the line at row 10, particles 0 to 11 move and 0 to 10 are drawn. Starting 4 bytes
    // apart keeps neighbours from sharing a group.
    for (size_t i = 0; i < kParticles; ++i) w().particle_offset[i] = uint16_t(200 + 4 * i);
    move_particles(gm.p());
    EXPECT_EQ(w().particle_old_offset[11], 200 + 44);
    EXPECT_EQ(w().particle_offset[12], 200 + 48);  // beyond the moved ones
    const uint16_t page = gm.p().display.draw_page;
    Vga& vga = gm.m.pc->vga();
    const auto at = [&](size_t i) -> uint8_t& {
        return vga.plane(w().particle_plane[i], uint16_t(page + w().particle_offset[i]));
    };
    draw_particles(gm.p());
    EXPECT_EQ(at(10), kParticleColour);
    EXPECT_EQ(at(11), 0);
    // The old places of the moved ones are restored from the background, all
    // four pixels of the group.
    for (int plane = 0; plane < 4; ++plane) vga.plane(plane, uint16_t(page + 200 + 44)) = 9;
    erase_particles(gm.p());
    for (int plane = 0; plane < 4; ++plane)
        EXPECT_EQ(vga.plane(plane, uint16_t(page + 200 + 44)), 0);
}

TEST(WindLevels, CalmLevelsSeedNothingAndWindyOnesSpreadTheirParticles) {
    FixtureLevel calm, windy;
    windy.wind = 1;
    windy.water = 4000;  // row 93 after the scaling
    GameMachine gm({calm, windy});
    GameState& g = gm.g();
    g.water_row_offset = 120 * 96;  // as the surface of a level before was last drawn
    const auto before = g.random_state;
    load_level(gm.p());
    EXPECT_EQ(g.random_state, before);
    for (size_t i = 0; i < kParticles; ++i) EXPECT_EQ(g.particles.particle_offset[i], 0);

    g.level_index = 1;
    load_level(gm.p());
    EXPECT_NE(g.random_state, before);
    int below_row_10 = 0;
    for (int i = 0; i <= g.water_y; ++i) {
        // The limit is row 120, from the surface offset set before loading, and not the new line's
        // row 93.
        EXPECT_LT(g.particles.particle_offset[size_t(i)], 120 * 96);
        if (g.particles.particle_offset[size_t(i)] >= 10 * 96) ++below_row_10;
    }
    EXPECT_GT(below_row_10, g.water_y / 2);
}

}  // namespace
}  // namespace zog
