/*
 * Shows a card before a level with its number, title and entry code, plays a jingle and waits for
 * input. The lines are drawn into the hidden page and flipped into view before the palette fades
 * in.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "display/display.hpp"
#include "display/palette.hpp"
#include "formats/level_set.hpp"
#include "program/program.hpp"
#include "shell/game_screens.hpp"
#include "shell/screen_text.hpp"
#include "sound/sequencer.hpp"

namespace zog {

namespace {

constexpr std::string_view kLevelLine = "\xFEUROVEN00";
constexpr std::string_view kCodeHeading = "\xFEKOD :    ";
constexpr int16_t kIntroWaterY = 175;

// Copies at most N bytes into a zeroed buffer one byte longer, so that a zero always follows the
// text; a longer line is cut.
template <size_t N>
void draw_line(Program& p, std::span<const uint8_t> line, int16_t y) {
    std::array<uint8_t, N + 1> text{};
    std::copy_n(line.begin(), std::min(line.size(), N), text.begin());
    draw_text(p, text, y);
}

std::span<const uint8_t> bytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

void show_level_intro(Program& p) {
    GameState& g = p.game;
    p.screen = Screen::level_intro;
    clear_video_memory(p.pc);
    // The card sets its own water_y, so the game's value is kept here and put back before
    // returning.
    const int16_t water_y = g.water_y;
    g.water_y = kIntroWaterY;

    std::array<uint8_t, kLevelLine.size()> level{};
    std::copy(kLevelLine.begin(), kLevelLine.end(), level.begin());
    // Only two digits fit, so the number wraps: index 8 shows 09, index 99 shows 00.
    const unsigned n = (g.level_index + 1u) % 100u;
    level[level.size() - 2] = uint8_t('0' + n / 10);
    level[level.size() - 1] = uint8_t('0' + n % 10);
    draw_line<kLevelLine.size()>(p, level, 32);

    const LevelSet set(p.content.level_set);
    draw_text(p, set.title(g.level.title()), 64);
    draw_line<kCodeHeading.size()>(p, bytes(kCodeHeading), 160);
    draw_line<kCodeLength>(p, set.code(g.mode(), g.level_index), 176);

    flip_pages(p.pc, p.display);
    stop_music(p.pc, p.sound, 17);
    play_effect(p.pc, p.sound, p.content.level_intro_jingle, 225, 1);
    fade_in(p.pc, p.palette);
    wait_for_input(p.pc, p.keyboard, p.joystick);
    g.water_y = water_y;
    fade_out(p.pc, p.palette);
}

}  // namespace zog
