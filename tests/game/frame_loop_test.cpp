/*
 * Plays whole games through play_game, with the tests acting from inside the loop: a host object
 * receives the display refreshes and keyboard polls and passes them to callbacks that read the
 * state, press keys or end an attempt. A test sets its callbacks first, then calls play, which
 * returns when the game is over, and checks what was recorded. Frame numbers start again at 1 in
 * each attempt, so one callback serves them all. The last test calls set_up_level directly and
 * looks at the pages and tables it leaves.
 */
#include "game/frame_loop.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game_fixture.hpp"
#include "pc/host.hpp"

namespace zog {
namespace {

using test::FixtureLevel;
using test::GameMachine;

// Runs play_game with a look at the program at every display refresh (and,
// during a pause, at every keyboard poll), where a test plays its part.
class Game {
  public:
    // The host has to be attached and know its Game before play starts, since the callbacks are
    // reached through it.
    explicit Game(const std::vector<FixtureLevel>& levels = {FixtureLevel{}}) : gm(levels) {
        gm.m.pc->attach_host(&host_);
        host_.game = this;
    }
    // Called at each retrace while a level is played: the frame's number in
    // this attempt (from 1), counted at the wait that begins it.
    std::function<void(int frame)> on_frame = [](int) {};
    std::function<void()> on_poll = [] {};
    std::function<void()> on_set_up = [] {};

    // Returns when play_game does, so a test's callbacks must bring the game to an end, by losing
    // attempts or by Esc.
    void play() {
        NoGameScreens none;
        play_game(gm.p(), none);
    }
    GameState& g() { return gm.g(); }
    // Keys are given as scan codes: a release is the press code plus 0x80, as 0x01 and 0x81 for
    // Esc. The code stays until another one is written, so a key counts as held until its release
    // is sent.
    void key(uint8_t code) { gm.p().keyboard.last_scan_code = code; }
    // Reads one pixel from each of the two digits, which are 6 pixels apart. The fixture draws
    // digit d in kDigitColour + d, so the difference is the digit itself: colours 0x34 and 0x37
    // read as "03".
    std::string lives_shown() {
        std::string s;
        for (int k = 0; k < 2; ++k)
            s += char('0' + gm.status(33 + 6 * k + 1, 3) - test::kDigitColour);
        return s;
    }
    // Energy below zero is what loses an attempt.
    void end_attempt() { g().energy = -5; }

    GameMachine gm;
    int attempts = 0;

  private:
    struct Host final : zog::Host {
        // Tells set-up from play by the current screen. The first refresh outside the game screen
        // counts a new attempt and calls on_set_up; further ones during the same set-up are
        // ignored. The first refresh back on the game screen restarts the frame count, so on_frame
        // gets 1.
        void retrace(Pc&) override {
            Program& p = game->gm.p();
            if (p.screen != Screen::game) {
                if (!setting_up) ++game->attempts, game->on_set_up();
                setting_up = true;
                return;
            }
            if (setting_up) frame = 0;
            setting_up = false;
            game->on_frame(++frame);
        }
        void idle(Pc&) override { game->on_poll(); }
        Game* game = nullptr;
        bool setting_up = false;
        int frame = 0;
    } host_;
};

// The number shown includes the attempt being played, so it begins at 03, and lives reaches 0
// after the third loss. The level index stays at 0 because no level was finished.
TEST(PlayGame, ThreeLostAttemptsEndTheGameShowingThreeTwoAndOneLives) {
    Game game;
    std::vector<std::string> shown;
    game.on_frame = [&](int frame) {
        if (frame == 150) shown.push_back(game.lives_shown());
        if (frame == 160) game.end_attempt();
    };
    game.play();
    EXPECT_EQ(shown, (std::vector<std::string>{"03", "02", "01"}));
    EXPECT_EQ(game.attempts, 3);
    EXPECT_EQ(game.g().lives, 0);
    EXPECT_EQ(game.g().level_index, 0);
}

TEST(PlayGame, ALostAttemptStartsTheLevelAgainWithFreshEnergyAndMultiplierOne) {
    std::vector<FixtureLevel> levels(2);
    // Starting from the second level by its code tells a restart of the same level from a return
    // to the first one.
    levels[1].code_1 = "DRUHA";
    Game game(levels);
    const std::string code = "DRUHA";
    game.g().code_buffer.fill(' ');
    std::copy(code.begin(), code.end(), game.g().code_buffer.begin());
    struct Seen {
        uint16_t level_index;
        int16_t energy;
        uint8_t multiplier;
        uint32_t score;
    };
    std::vector<Seen> seen;
    game.on_frame = [&](int frame) {
        GameState& g = game.g();
        if (frame == 1) seen.push_back({g.level_index, g.energy, g.fare_multiplier, g.score});
        if (frame == 120) {
            // These values differ from those of a fresh start, so anything carried into the next
            // attempt shows at its frame 1. Of the three, the score is meant to be carried over.
            g.fare_multiplier = 7;
            g.score = 4321;
            g.energy = 900;
        }
        if (frame == 130) game.end_attempt();
    };
    game.play();
    ASSERT_EQ(seen.size(), 3u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].level_index, 1);
        EXPECT_EQ(seen[i].energy, energy_full);
        EXPECT_EQ(seen[i].multiplier, 1);
        EXPECT_EQ(seen[i].score, i == 0 ? 0u : 4321u);
    }
}

TEST(PlayGame, EscDuringTheFadeOutOfAFinishedLevelStillGoesOnWithNoLivesLeft) {
    Game game(std::vector<FixtureLevel>(2));
    std::string shown_in_next_level;
    // Without the release, the Esc pressed in the first level would still be the last scan code
    // and would end the second one too.
    game.on_set_up = [&] { game.key(0x81); };  // Esc released before the next level
    game.on_frame = [&](int frame) {
        GameState& g = game.g();
        // The level result is set before Esc comes, 20 frames into the fade-out. Esc then takes
        // the lives but not the result: the second level is still played, showing 00, and losing
        // it ends the game.
        if (g.level_index == 0 && frame == 150) {
            // What finishing the last required route does.
            g.level_result = uint8_t(-2);
            g.fade_step = -2;
            g.fade_level = int16_t(g.fade_level - 2);
        }
        if (g.level_index == 0 && frame == 170) game.key(0x01);
        if (g.level_index == 1 && frame == 150) shown_in_next_level = game.lives_shown();
        if (g.level_index == 1 && frame == 160) game.end_attempt();
    };
    game.play();
    EXPECT_EQ(game.attempts, 2);
    EXPECT_EQ(shown_in_next_level, "00");
    EXPECT_EQ(game.g().level_index, 1);
}

TEST(PlayGame, EscEndsTheGameAtTheEndOfItsFadeOut) {
    Game game;
    int last_frame = 0;
    // Refreshes go on during the fade-out, so the last number recorded is the frame at which the
    // game ended.
    game.on_frame = [&](int frame) {
        last_frame = frame;
        if (frame == 200) game.key(0x01);
    };
    game.play();
    EXPECT_EQ(game.attempts, 1);
    EXPECT_EQ(last_frame, 200 + 129);  // palette levels 256, 254, ..., 0
}

TEST(PlayGame, PFreezesEverythingUntilPIsReleasedAndAnotherKeyPressedAndReleased) {
    FixtureLevel l;
    l.water_speed = -2;
    Game game({l});
    // Steps the pause by polls, not frames. 0 means not counting; frame 150 sets it to 1, and from
    // the next poll on water and energy must not have moved. P is released at 20, another key
    // pressed at 40 and released at 60.
    int polls = 0;  // from the frame's own poll that finds P
    bool ended = false;
    int16_t water = 0, energy = 0, energy_later = 0;
    game.on_frame = [&](int frame) {  // display refreshes go on during the pause
        // Later attempts are ended at once, as the pause belongs to the first.
        if (game.attempts > 1) return game.end_attempt();
        if (frame == 150) {
            game.key(0x19);
            polls = 1;
            water = game.g().water_level;
            energy = game.g().energy;
        }
        if (frame == 300) energy_later = game.g().energy;
        if (frame == 310) game.end_attempt();
    };
    game.on_poll = [&] {
        if (polls == 0) return;
        if (polls > 1) {
            EXPECT_EQ(game.g().water_level, water);
            EXPECT_EQ(game.g().energy, energy);
        }
        ++polls;
        if (polls == 20) game.key(0x99);
        if (polls == 40) game.key(0x1E);  // A, player 2's left: it only ends the pause
        if (polls == 60) {
            game.key(0x9E);  // this poll finds the release and ends the pause
            // Back to 0, so that the checks stop when water and energy begin to move again.
            polls = 0;
            ended = true;
        }
    };
    game.play();
    EXPECT_LT(energy_later, energy);
    EXPECT_TRUE(ended);
}

TEST(PlayGame, TheCraftsStandStillInTheFirst96FramesWhileTheLevelFadesIn) {
    FixtureLevel l;
    l.start = {1600, 2560, 6400, 2560};
    Game game({l});
    std::vector<int16_t> y;
    std::vector<int16_t> energy;
    game.on_frame = [&](int frame) {
        game.g().input(Control::up, 0) = -1;  // up held all the time
        y.push_back(game.g().crafts.craft_y[0]);
        energy.push_back(game.g().energy);
        if (frame == 120) game.key(0x01);
    };
    game.play();
    // Callback n sees n - 1 frames done.
    for (size_t n = 1; n <= 97; ++n) {
        EXPECT_EQ(y[n - 1], y[0]) << n;
        EXPECT_EQ(energy[n - 1], energy_full) << n;
    }
    // Entry 97 is callback 98, with 97 frames done: the first in which the craft moved. Its cost
    // of 6 is that of flying with up held.
    EXPECT_LT(y[97], y[0]);
    EXPECT_EQ(energy[97], energy_full - 6);
}

TEST(SetUpLevel, BothPagesAndTheBackgroundHoldTheMapTintedBelowTheWater) {
    FixtureLevel l;
    l.water = 248 * 32;  // row 186 after the scaling
    l.passengers = {{uint16_t(ObjectClassId::man), 0}, {uint16_t(ObjectClassId::stone), 1}};
    GameMachine gm({l});
    gm.g().lives = 3;
    gm.g().fare_multiplier = 1;
    // A value left from an earlier level; set-up has to turn it into -1.
    gm.g().passengers.pass_old_sprite[1] = 300;
    NoGameScreens none;
    set_up_level(gm.p(), none);
    const Display& d = gm.p().display;
    // The floor is the map's last row of cells, 12 pixel rows high, so rock starts at row 180. Row
    // 170 is open air, row 186 rock without tint and row 187 the first with 0x40 added. All three
    // pages must agree.
    for (const uint16_t page : {d.shown_page, d.draw_page, d.background_page}) {
        EXPECT_EQ(gm.m.pixel(page, 10, 170), 0);
        EXPECT_EQ(gm.m.pixel(page, 10, 186), test::kRock);
        EXPECT_EQ(gm.m.pixel(page, 10, 187), test::kRock | 0x40);
    }
    EXPECT_EQ(gm.status(1, 2), test::kFrameColour);
    EXPECT_EQ(gm.g().passengers.pass_old_sprite[1], -1);
    EXPECT_EQ(gm.g().items.item_sprite[11], -1);
    EXPECT_EQ(gm.g().energy, energy_full);
    // Set-up leaves the screen dark with the fade-in still to run, 2 levels a frame.
    EXPECT_EQ(gm.g().fade_level, 0);
    EXPECT_EQ(gm.g().fade_step, 2);
    EXPECT_EQ(gm.p().palette.source_palette[3 * 130], gm.p().palette.source_palette[3 * 2]);
}

}  // namespace
}  // namespace zog
