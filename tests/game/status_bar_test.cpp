/*
 * Runs the status bar a frame at a time and reads back what it drew. The fixture sets known game
 * values, resets the bar's caches and fills the status rows with a mark, so that a field left
 * alone can be told from a redrawn one. The larger fields take turns over several frames, the
 * score first, so the number of updates before a check matters.
 */
#include "game/status_bar.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/game_fixture.hpp"

namespace zog {
namespace {

using test::GameMachine;

class StatusBar : public ::testing::Test {
  protected:
    void SetUp() override { start(1); }
    void start(uint16_t players) {
        GameState& s = g();
        s.player_count = players;
        s.lives = 3;
        s.score = 0;
        s.fare_multiplier = 1;
        s.deliveries_left = 2;
        s.energy = energy_full;
        s.fade_level = 258;
        s.fade_step = 2;
        s.water_y = 191;
        s.crafts.shown_cargo_icon = {-1, -1};
        s.crafts.cargo_icon = {0, 0};
        s.crafts.cargo_destination = {0, 0};
        s.fare_display_reset = 1;
        reset_status_caches(gm.p());
        // A mark under every field, so that what is not drawn shows.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 320; ++x) gm.status(x, y) = kUntouched;
    }
    // The digits shown at x: a digit sprite's colour tells which it is.
    std::string digits(int x, int count) {
        std::string s;
        for (int k = 0; k < count; ++k) {
            // Digits stand 6 pixels apart and are sampled one pixel in; a colour outside the ten
            // digit colours, such as the mark, gives a dot.
            const int c = gm.status(x + 6 * k + 1, 3) - test::kDigitColour;
            s += c >= 0 && c <= 9 ? char('0' + c) : '.';
        }
        return s;
    }
    // Counts from sprite 178: destination sprite 183 reads as 5, and sprite 191 as 13.
    int icon(int x) { return gm.status(x + 1, 2) - test::kIconColour; }
    void update() { update_status_bar(gm.p()); }
    GameState& g() { return gm.g(); }

    static constexpr uint8_t kUntouched = 0x3F;
    GameMachine gm;
};

TEST_F(StatusBar, SplitsNumbersIntoTheirLastDigitsWithLeadingZeros) {
    struct Case {
        uint32_t value;
        int count;
        std::array<uint8_t, 6> digits;
    };
    // Places beyond count stay 0, and the leading digits of a value too long for count are
    // dropped: 123 with count 2 gives 2, 3.
    for (const Case& k : {Case{999999, 6, {9, 9, 9, 9, 9, 9}}, Case{1234, 4, {1, 2, 3, 4, 0, 0}},
                          Case{7, 2, {0, 7, 0, 0, 0, 0}}, Case{123, 2, {2, 3, 0, 0, 0, 0}},
                          Case{1000000, 6, {0, 0, 0, 0, 0, 0}}})
        EXPECT_EQ(split_digits(k.value, k.count), k.digits) << k.value;
}

TEST_F(StatusBar, TheFirstFramesDrawEveryFieldOneLargerFieldAFrame) {
    g().score = 120;
    reset_status_caches(gm.p());
    update();  // every digit of the score differs from its cache: it alone of the larger fields
    EXPECT_EQ(digits(33, 2), "03");
    EXPECT_EQ(digits(118, 6), "000120");
    EXPECT_EQ(digits(177, 2), "..");
    update();  // deliveries, then player 1's cargo pair, which ends the frame
    EXPECT_EQ(digits(177, 2), "02");
    EXPECT_EQ(icon(224), 0);
    EXPECT_EQ(icon(208), 5);  // destination sprite 183 + 0
    EXPECT_EQ(digits(244, 4), "....");
    update();
    EXPECT_EQ(digits(244, 4), "0000");
    EXPECT_EQ(digits(290, 2), "01");
    EXPECT_EQ(g().fare_display_reset, 0);
    // The bar grew to its full length in the first frame: 32 columns from x 64.
    EXPECT_EQ(gm.status(64, 3), kEnergyBarColour);
    EXPECT_EQ(gm.status(95, 5), kEnergyBarColour);
    EXPECT_EQ(gm.status(96, 4), kUntouched);
}

TEST_F(StatusBar, OnlyTheDigitsThatChangeAreDrawn) {
    g().score = 123456;
    update();
    // Puts the mark back on the row that digits() samples, x 118 to 153 for six digits, so that
    // just the redrawn fourth digit, 4 to 5, shows.
    for (int x = 118; x < 154; ++x) gm.status(x + 0, 3) = kUntouched;
    g().score = 123556;
    update();
    EXPECT_EQ(digits(118, 6), "...5..");
}

TEST_F(StatusBar, TheScoreIsHeldAtItsCeiling) {
    g().score = 1200000;
    update();
    EXPECT_EQ(g().score, score_max);
    EXPECT_EQ(digits(118, 6), "999999");
    for (int x = 118; x < 154; ++x) gm.status(x, 3) = kUntouched;
    // The excess is cut before the digits are compared with those shown, so they match and nothing
    // is drawn.
    g().score = score_max + 40;
    update();
    EXPECT_EQ(g().score, score_max);
    EXPECT_EQ(digits(118, 6), "......");
}

TEST_F(StatusBar, AScoreChangingEveryFrameHoldsBackTheOtherFields) {
    g().crafts.cargo_icon[0] = 2;
    for (int frame = 0; frame < 10; ++frame) {
        // The changed score uses up the frame's turn for a larger field, so the other caches keep
        // their starting values. The first update with a steady score lets deliveries and cargo
        // through.
        g().score += 10;
        update();
        EXPECT_EQ(g().shown_deliveries, 99);
        EXPECT_EQ(g().crafts.shown_cargo_icon[0], -1);
        EXPECT_EQ(g().shown_fare, 9999);
    }
    EXPECT_EQ(digits(33, 2), "03");  // lives come before the score
    update();
    EXPECT_EQ(digits(177, 2), "02");
    EXPECT_EQ(icon(224), 2);
}

TEST_F(StatusBar, WithTwoPlayersCarryingTheFareShownIsPlayerOnes) {
    struct Case {
        int16_t icon_1, icon_2;
        uint8_t reset;
        const char* fare;
    };
    // Icon 0 means no cargo. If just player 2 carries, that fare is shown; if neither does, the
    // field turns to 0000 on a reset and is otherwise left alone.
    for (const Case k : {Case{1, 3, 0, "1100"}, Case{0, 3, 0, "2600"}, Case{0, 0, 1, "0000"},
                         Case{0, 0, 0, "...."}}) {
        start(2);
        g().score = 0;
        // A score equal to its cache takes no turn, which leaves the three updates to the other
        // fields.
        g().shown_score = 0;
        g().crafts.cargo_icon = {k.icon_1, k.icon_2};
        g().crafts.cargo_fare = {1100, 2600};
        g().fare_display_reset = k.reset;
        for (int frame = 0; frame < 3; ++frame) update();
        EXPECT_EQ(digits(232, 4), k.fare) << k.icon_1 << " " << k.icon_2;
        EXPECT_EQ(icon(215), k.icon_1);
        EXPECT_EQ(icon(258), 13 + k.icon_2);  // player 2's icons are sprites 191 + k
    }
}

TEST_F(StatusBar, EnergyBelowZeroEndsTheAttemptOnceAndKeepsTheBar) {
    update();
    g().energy = -5;
    update();
    EXPECT_EQ(g().energy, -1);
    EXPECT_EQ(g().fade_step, -2);
    EXPECT_EQ(g().fade_level, 256);
    // The first drop turned the fade downwards and took it from 258 to 256. A second one puts
    // energy back to -1 but leaves the fade alone, so the ending does not start twice.
    g().energy = -3;
    update();
    EXPECT_EQ(g().energy, -1);
    EXPECT_EQ(g().fade_level, 256);
    EXPECT_EQ(g().energy_bar_shown, 32);
    EXPECT_EQ(gm.status(95, 4), kEnergyBarColour);
}

TEST_F(StatusBar, TheBarLosesAColumnPer700Energy) {
    update();
    // The length is energy / 700 rounded down: 22399 gives 31, so the column at 64 + 31 = 95 goes
    // out. 699 gives 0, which clears x 64 and leaves the columns up to 94 lit.
    g().energy = 22399;  // 31 columns
    update();
    EXPECT_EQ(gm.status(95, 4), 0);
    EXPECT_EQ(gm.status(94, 4), kEnergyBarColour);
    g().energy = 699;
    update();  // a shrinking bar clears one column a frame: the one at its new end
    EXPECT_EQ(g().energy_bar_shown, 0);
    EXPECT_EQ(gm.status(64, 4), 0);
    EXPECT_EQ(gm.status(94, 4), kEnergyBarColour);
}

TEST_F(StatusBar, NoLivesShowAsTwoZeros) {
    g().lives = 0;
    reset_status_caches(gm.p());
    update();
    EXPECT_EQ(digits(33, 2), "00");
}

}  // namespace
}  // namespace zog
