/*
 * Drives the main menu from its retrace hook: the tests watch the current screen each frame, press
 * keys at chosen frames and stop the machine when they have seen enough. OnTheMenu gets past the
 * title scene with Esc and then counts frames from the first one on the menu. The last test
 * instead plays whole games and compares the sequence of screens after winning with that after
 * giving up. Frame caps end a run that would otherwise go on idling.
 */
#include "shell/main_menu.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "formats/level_set.hpp"
#include "program/program.hpp"
#include "shell/shell_fixture.hpp"

namespace zog {
namespace {

// Codes are compared as whole bytes: 0xBB is 0x3B with the release bit and 0x90 is 0x10 with it,
// and neither may act as F1 or Q.
TEST(MainMenu, KeysByTheirWholeScanCode) {
    struct Case {
        uint8_t code;
        MenuAction action;
    } cases[] = {
        {0x3B, MenuAction::game},       {0x3C, MenuAction::code_entry},
        {0x3D, MenuAction::difficulty}, {0x3E, MenuAction::player_mode},
        {0x3F, MenuAction::settings},   {0x2E, MenuAction::attract},
        {0x10, MenuAction::quit},       {0x01, MenuAction::none},
        {0xBB, MenuAction::none},       {0x90, MenuAction::none},
        {0x39, MenuAction::none},
    };
    for (const Case& c : cases) EXPECT_EQ(menu_action(c.code), c.action) << int(c.code);
}

// The attract loop cut short with Esc in the title scene, then the menu.
class OnTheMenu : public ::testing::Test {
  protected:
    // Runs the menu and calls on_menu once a frame, with 0 for the first menu frame. Once
    // menu_from is set the calls go on whatever the screen, which lets a test see the menu give
    // way to the title scene.
    void run(std::function<void(uint64_t frames_on_menu)> on_menu) {
        shell.on_frame = [this, on_menu](uint64_t frame) {
            const Screen s = shell.p().screen;
            if (s == Screen::title_sequence && !menu_from) {
                // The comma keeps both actions under the one condition, so Esc is sent a single
                // time.
                if (!escaped && frame > 100) shell.key(scan::kEsc), escaped = true;
            } else if (s == Screen::menu || menu_from) {
                if (!menu_from) menu_from = frame;
                screens.push_back(s);
                on_menu(frame - *menu_from);
            }
        };
        shell.run([this] { run_main_menu(shell.p(), false); });
    }
    test::ShellMachine shell;
    bool escaped = false;
    std::optional<uint64_t> menu_from;
    std::vector<Screen> screens;  // from the menu on, a frame each
};

TEST_F(OnTheMenu, IdlesIntoTheAttractScreensAfter2100FramesWithoutAKey) {
    std::optional<uint64_t> title_at;
    run([&](uint64_t n) {
        if (shell.p().screen == Screen::title_sequence) {
            title_at = n;
            shell.stop();
        }
        // A cap above the expected frame: if the title does not come back, the run still ends and
        // title_at stays empty for the assertion below.
        if (n > 3000) shell.stop();
    });
    ASSERT_TRUE(title_at);
    EXPECT_EQ(*title_at, menu_idle_limit + 65u);  // the idle frames, then the fade-out
}

TEST_F(OnTheMenu, AKeyReleaseRestartsTheIdleCount) {
    std::optional<uint64_t> title_at;
    run([&](uint64_t n) {
        // 0x9C is Enter's make code 0x1C with bit 7 set, so no press comes with it.
        if (n == 1000) shell.m.pc->keyboard_controller().receive(0x9C);  // Enter released
        if (shell.p().screen == Screen::title_sequence) {
            title_at = n;
            shell.stop();
        }
        if (n > 4000) shell.stop();
    });
    ASSERT_TRUE(title_at);
    // The count starts again with the pass that sees the release, after frame 1000.
    EXPECT_EQ(*title_at, 1001u + menu_idle_limit + 65u);
}

// Reads a value on frames 5, 15, 25 and so on, then presses the key that changes it, leaving ten
// frames for the change to show. k = 0 to 3 covers the difficulty, 4 to 6 the player count, and k
// = 7 at frame 75 stops. Since the reading comes first, the first entry is the starting value and
// the last key press of each kind goes unseen.
TEST_F(OnTheMenu, F3CyclesTheDifficultyAndF4ThePlayerMode) {
    std::vector<uint16_t> difficulty, players;
    run([&](uint64_t n) {
        if (n % 10 == 8) shell.key(0x80);  // a release, which the menu ignores
        if (n % 10 != 5 || n > 100) return;
        const uint64_t k = n / 10;
        if (k < 4) {
            difficulty.push_back(shell.p().game.difficulty);
            shell.key(scan::kF3);
        } else if (k < 7) {
            players.push_back(shell.p().game.player_count);
            shell.key(scan::kF4);
        } else {
            shell.stop();
        }
    });
    EXPECT_EQ(difficulty, (std::vector<uint16_t>{1, 2, 0, 1}));
    EXPECT_EQ(players, (std::vector<uint16_t>{1, 2, 1}));
    EXPECT_EQ(screens.back(), Screen::menu);
}

TEST_F(OnTheMenu, CPlaysTheAttractScreensAndQQuits) {
    bool quit_sent = false;
    run([&](uint64_t n) {
        if (n == 10) shell.key(scan::kC);
        if (shell.p().screen == Screen::title_sequence && !quit_sent && n > 200) {
            shell.key(scan::kQ);
            quit_sent = true;
        }
        if (n > 2000) shell.stop();
    });
    EXPECT_TRUE(quit_sent);
    // The cap would have let more than 2,000 screens be recorded, so a smaller count means the
    // menu ended by itself.
    EXPECT_LT(screens.size(), 2000u);  // run_main_menu returned on Q
}

}  // namespace
}  // namespace zog

namespace zog {
namespace {

// A game from the menu's F1 path with every level finished or the first
// attempt given up; the screens it passes, in order, each once.
std::vector<Screen> after_a_game(bool win) {
    test::ShellMachine shell;
    std::vector<Screen> seen;
    int on_screen = 0;
    shell.on_frame = [&](uint64_t) {
        Program& p = shell.p();
        // Only a change of screen is recorded, so a screen that comes back later, such as
        // level_intro, is listed again. on_screen restarts with each change and is 1 on the new
        // screen's first frame.
        if (seen.empty() || seen.back() != p.screen) seen.push_back(p.screen), on_screen = 0;
        ++on_screen;
        const bool intro = p.screen == Screen::game_intro || p.screen == Screen::level_intro;
        if (intro && on_screen == 100) shell.key(scan::kSpace);
        // The release follows two frames after the press, so Space is up again before the next
        // intro needs it.
        if (intro && on_screen == 102) shell.key(0x80 | scan::kSpace);
        if (p.screen == Screen::game && on_screen == 150) {
            if (win) {
                // Stored in a byte, -2 becomes 254. The result and the start of the fade are set
                // together, on the 150th frame of each level.
                p.game.level_result = uint8_t(-2);  // what the last required route does
                p.game.fade_step = -2;
                p.game.fade_level = int16_t(p.game.fade_level - 2);
            } else {
                shell.key(scan::kEsc);
            }
        }
        if (p.screen == Screen::title_sequence) shell.stop();
    };
    shell.run([&] { run_main_menu(shell.p(), true); });
    return seen;
}

TEST(MainMenu, FinishingTheLastLevelShowsTheFinaleAndNeverTheGameOver) {
    const std::vector<Screen> won = after_a_game(true);
    const std::vector<Screen> lost = after_a_game(false);
    const auto has = [](const std::vector<Screen>& v, Screen s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    EXPECT_TRUE(has(won, Screen::finale));
    EXPECT_FALSE(has(won, Screen::game_over));
    // The game ends at whichever is shorter, the mode's level count or the level set's own order.
    // Each level played must show its intro once.
    const long levels =
        std::min<long>(levels_in_mode[0], LevelSet(builtin_content().level_set).order_length(0));
    EXPECT_EQ(std::count(won.begin(), won.end(), Screen::level_intro), levels);
    EXPECT_TRUE(has(lost, Screen::game_over));
    EXPECT_FALSE(has(lost, Screen::finale));
    EXPECT_EQ(won.back(), Screen::title_sequence);  // then the attract screens again
    EXPECT_EQ(lost.back(), Screen::title_sequence);
}

}  // namespace
}  // namespace zog
