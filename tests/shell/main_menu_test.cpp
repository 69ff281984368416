#include "shell/main_menu.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "program/program.hpp"
#include "shell/shell_fixture.hpp"

namespace zog {
namespace {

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
    void run(std::function<void(uint64_t frames_on_menu)> on_menu) {
        shell.on_frame = [this, on_menu](uint64_t frame) {
            const Screen s = shell.p().screen;
            if (s == Screen::title_sequence && !menu_from) {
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
        if (n > 3000) shell.stop();
    });
    ASSERT_TRUE(title_at);
    EXPECT_EQ(*title_at, menu_idle_limit + 65u);  // the idle frames, then the fade-out
}

TEST_F(OnTheMenu, AKeyReleaseRestartsTheIdleCount) {
    std::optional<uint64_t> title_at;
    run([&](uint64_t n) {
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
    EXPECT_LT(screens.size(), 2000u);  // run_main_menu returned on Q
}

}  // namespace
}  // namespace zog
