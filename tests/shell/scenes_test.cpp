/*
 * Checks the credits layout and the picture sequences: how long a scene runs, which outcome a key
 * or joystick button gives, and how the title logo changes width. Scene plays one sequence with
 * key codes scheduled by frame and returns its outcome, leaving the duration in frames. The title
 * logo test calls show_title_sequence directly and samples the width at each retrace.
 */
#include "shell/scenes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "program/program.hpp"
#include "shell/credits.hpp"
#include "shell/shell_fixture.hpp"

namespace zog {
namespace {

std::span<const uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The expected values follow y = 128 - 8 * lines: three lines give 104, five 88, seven 72. In the
// last case 0xFD parts two lines just as a carriage return does, giving 112, while 0xFE adds none.
// The literals are split after a hex escape because a following A, B, C or D would be read as
// another hex digit.
TEST(Credits, APageIsCentredByItsLineCount) {
    struct Case {
        std::string page;
        int16_t y;
    } cases[] = {
        {"\xFE"
         "A\r\xFE"
         "BY\r\xFE"
         "C",
         104},
        {"\xFE"
         "A\r\xFE"
         "B\r\xFE"
         "BY\r\xFE"
         "C\r\xFE"
         "D",
         88},
        {"A\rB\rC\rBY\rD\rWITH\rE", 72},
        {"A\xFD"
         "B",
         112},
    };
    for (const Case& c : cases) EXPECT_EQ(credits_page_y(bytes(c.page)), c.y) << c.page;
}

// A scene run to its end, with keys pressed at given frames from its start.
struct Scene {
    test::ShellMachine shell;
    std::vector<std::pair<uint64_t, uint8_t>> keys;
    PictureOutcome run(SceneId id) {
        uint64_t start = 0;
        shell.on_frame = [&](uint64_t frame) {
            if (!start) start = frame;
            for (auto [at, code] : keys)
                if (frame - start == at) shell.key(code);
        };
        draw_sequence_background(shell.p(), SceneBackground::plain);
        // Drawing the background may already have passed retraces. Clearing start makes the key
        // times and the duration count from the sequence's own first retrace.
        start = 0;
        const PictureOutcome o = play_sequence(shell.p(), id);
        frames = shell.m.pc->frame() - start;
        return o;
    }
    uint64_t frames = 0;
};

TEST(PlaySequence, TheLaterKeyOfOneFadeOutDecides) {
    struct Case {
        std::vector<std::pair<uint64_t, uint8_t>> keys;
        PictureOutcome outcome;
    } cases[] = {
        {{{100, scan::kQ}, {110, scan::kEsc}}, kOutcomeMenu},
        {{{100, scan::kEsc}, {110, scan::kQ}}, kOutcomeQuit},
        {{{100, scan::kQ}, {101, 0x90}}, kOutcomeQuit},  // its release is Q again
        {{{100, scan::kQ}, {140, scan::kSpace}}, kOutcomeNext},
        {{{100, scan::kEsc}}, kOutcomeMenu},
    };
    for (const Case& c : cases) {
        Scene s;
        s.keys = c.keys;
        EXPECT_EQ(s.run(SceneId::parade), c.outcome);
        // The second key comes while the 65-frame fade is running. It may change the outcome, but
        // the total stays at 165 instead of starting another fade.
        EXPECT_EQ(s.frames, 100u + 65u);  // the fade-out starts once
    }
}

TEST(PlaySequence, TheScenesLastLongEnoughAndEndByThemselves) {
    struct Case {
        SceneId id;
        uint64_t at_least;
    } cases[] = {{SceneId::title, 700},
                 {SceneId::parade, 700},
                 {SceneId::finale, 700},
                 {SceneId::game_opening, 350}};
    for (const Case& c : cases) {
        Scene s;
        EXPECT_EQ(s.run(c.id), kOutcomeNext);
        EXPECT_GE(s.frames, c.at_least) << int(c.id);
        // At mode 13h's 70 retraces a second this is a limit of 30 seconds.
        EXPECT_LT(s.frames, 70u * 30u) << int(c.id);
    }
}

TEST(PlaySequence, TheTitleFigureNarrowsTheLogoAndTheSceneRestoresIt) {
    test::ShellMachine shell;
    std::vector<uint8_t> widths;
    shell.on_frame = [&](uint64_t) {
        if (shell.p().screen == Screen::title_sequence)
            widths.push_back(shell.p().front_end.title_logo_width);
    };
    show_title_sequence(shell.p());
    // Until the figure's first step the logo has its full width.
    widths.erase(widths.begin(), std::find_if(widths.begin(), widths.end(),
                                              [](uint8_t w) { return w < kTitleLogoWidth; }));
    // Empty would mean that the logo was not narrowed at all, and the minimum below needs an
    // element.
    ASSERT_FALSE(widths.empty());
    EXPECT_LT(*std::min_element(widths.begin(), widths.end()), 10);
    // Sorted with a minimum below 10 means that the logo drops to its narrowest at once and then
    // only widens back to full.
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
    EXPECT_EQ(widths.back(), kTitleLogoWidth);
    EXPECT_EQ(shell.p().front_end.title_logo_width, kTitleLogoWidth);
}

TEST(PlaySequence, AJoystickButtonEndsASceneToGoOn) {
    Scene s;
    s.shell.on_frame = [&](uint64_t) {};
    s.shell.m.pc->game_port().stick(0).connected = true;
    // The button is down before the scene starts and stays down. Left alone the finale lasts at
    // least 700 frames, so an end before 200 is the button's doing.
    s.shell.m.pc->game_port().stick(0).button[0] = true;
    EXPECT_EQ(s.run(SceneId::finale), kOutcomeNext);
    EXPECT_LT(s.frames, 200u);
}

}  // namespace
}  // namespace zog
