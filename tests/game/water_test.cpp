#include "game/water.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "display/display.hpp"
#include "game/game_fixture.hpp"
#include "game/sprites.hpp"

namespace zog {
namespace {

using test::GameMachine;

class Water : public ::testing::Test {
  protected:
    void start(int16_t level, int16_t speed) {
        g().level.bytes[LevelRecord::kWaterSpeed] = uint8_t(speed);
        g().level.bytes[LevelRecord::kWaterSpeed + 1] = uint8_t(uint16_t(speed) >> 8);
        g().water_level = level;
        g().water_y = g().water_old_y = int16_t(level >> 5);
        g().frame_parity = g().water_redraw_pending = 0;
    }
    // One frame's water work, with the page flip that follows it.
    void frame() {
        update_water_line(gm.p());
        flip_pages(gm.p().pc, gm.p().display);
    }
    // The frames (from 1) in which the line moved to another row.
    std::vector<int> rises(int frames) {
        std::vector<int> at;
        for (int f = 1; f <= frames; ++f) {
            const int16_t before = g().water_y;
            frame();
            if (g().water_y != before) at.push_back(f);
        }
        return at;
    }
    GameState& g() { return gm.g(); }
    GameMachine gm;
};

// The level moves every second frame, but the frame after a change only copies
// it to the second page: a row takes 64 moving frames and that one more.
TEST_F(Water, RisesARowEvery64MovingFramesAtSpeedMinusOneAnd32AtMinusTwo) {
    struct Case {
        int16_t speed;
        int period;
    };
    for (const Case k : {Case{-1, 65}, Case{-2, 33}}) {
        SCOPED_TRACE(k.speed);
        start(150 * 32, k.speed);
        const std::vector<int> at = rises(4 * k.period + 2);
        ASSERT_EQ(at.size(), 5u);
        EXPECT_EQ(at[0], 2);  // a line on a row boundary moves at the first step
        for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], k.period);
        EXPECT_EQ(g().water_y, 145);
    }
}

TEST_F(Water, ALevelWithoutSpeedKeepsItsLineAndALineAtRowZeroStaysThere) {
    start(150 * 32 + 7, 0);
    EXPECT_TRUE(rises(300).empty());
    EXPECT_EQ(g().water_level, 150 * 32 + 7);

    start(20, -2);
    EXPECT_TRUE(rises(300).empty());
    EXPECT_EQ(g().water_level, 0);
    EXPECT_EQ(g().water_y, 0);
}

TEST_F(Water, AChangeTintsTheOldRowInTheBackgroundAndReachesBothPages) {
    start(100 * 32, -1);
    gm.background(0, 100) = 0x05;
    gm.background(1, 100) = test::kRock;  // solid keeps bit 7
    const uint16_t first = gm.p().display.draw_page, second = gm.p().display.shown_page;
    update_water_line(gm.p());  // frame 1: the parity step, no move
    flip_pages(gm.p().pc, gm.p().display);
    EXPECT_EQ(g().water_y, 100);
    update_water_line(gm.p());  // frame 2: the line moves up to row 99, drawn into `second`
    EXPECT_EQ(g().water_y, 99);
    EXPECT_EQ(gm.background(0, 100), 0x45);
    EXPECT_EQ(gm.background(1, 100), test::kRock | 0x40);
    EXPECT_EQ(gm.m.pixel(second, 0, 100), 0x45);
    EXPECT_EQ(gm.m.pixel(first, 0, 100), 0);
    flip_pages(gm.p().pc, gm.p().display);
    update_water_line(gm.p());  // frame 3: the other page receives it, nothing moves
    EXPECT_EQ(gm.m.pixel(first, 0, 100), 0x45);
    EXPECT_EQ(gm.m.pixel(first, 1, 100), test::kRock | 0x40);
    EXPECT_EQ(g().water_y, 99);
    EXPECT_EQ(g().water_redraw_pending, 0);

    // A sprite drawn now, across the line, is tinted from the new line down.
    draw_sprite(gm.p(), 218, 40, 90);
    EXPECT_EQ(gm.draw_page(50, 99), test::kCraftColour);
    EXPECT_EQ(gm.draw_page(50, 100), test::kCraftColour | 0x40);
}

TEST_F(Water, TheSurfaceRunsThroughPhasesTwoOneZeroSevenFramesEach) {
    start(120 * 32, 0);
    std::vector<uint16_t> phases;
    for (int f = 0; f < 22; ++f) {
        draw_water_surface(gm.p());
        phases.push_back(g().wave_phase);
        EXPECT_EQ(gm.draw_page(f * 13 % 320, 120), 0x54 + g().wave_phase);
    }
    const std::vector<uint16_t> expected = {2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1,
                                            1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2};
    EXPECT_EQ(phases, expected);
    EXPECT_EQ(g().water_row_offset, 120 * 96);
}

}  // namespace
}  // namespace zog
