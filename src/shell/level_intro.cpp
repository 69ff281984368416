/*
 * Shows the card before a level: its number, title and code, with a jingle, until the player gives
 * some input. The texts are assembled in zero-filled buffers and drawn into the draw page, which
 * is flipped into view before the fade-in. For English, the title is first looked up in a list of
 * translated pairs. The water row in the game state is borrowed meanwhile and put back before the
 * fade-out.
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
#include "shell/screen_texts.hpp"
#include "sound/sequencer.hpp"

namespace zog {

namespace {

constexpr int16_t kIntroWaterY = 175;
// The longest line a text here may hold, with its centring mark.
constexpr size_t kLineRoom = 21;

// Copies at most N bytes into a zeroed array one byte longer, so a line that fills all N still
// ends in a zero; anything longer is cut.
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

std::span<const uint8_t> level_title(const Program& p, std::span<const uint8_t> title) {
    if (p.front_end.language != Language::en) return title;
    // Pairs of titles, the level set's and its English one, each ended by 0x00.
    const std::span<const uint8_t> list = p.content.level_titles_en;
    auto text_at = [&](size_t at) {
        const auto end = std::find(list.begin() + long(at), list.end(), kTextEnd);
        return list.subspan(at, size_t(std::min(end + 1, list.end()) - list.begin()) - at);
    };
    for (size_t at = 0; at < list.size() && list[at] != kTextListEnd;) {
        const std::span<const uint8_t> theirs = text_at(at);
        const std::span<const uint8_t> english = text_at(at + theirs.size());
        // The end byte takes part in the comparison, so a title passed without its 0x00 does not
        // match a pair that has one.
        if (std::equal(theirs.begin(), theirs.end(), title.begin(), title.end())) return english;
        at += theirs.size() + english.size();
    }
    return title;
}

void show_level_intro(Program& p) {
    GameState& g = p.game;
    p.screen = Screen::level_intro;
    clear_video_memory(p.pc);
    const int16_t water_y = g.water_y;
    g.water_y = kIntroWaterY;

    const ScreenTexts& t = screen_texts(p);
    std::array<uint8_t, kLineRoom> level{};
    std::copy(t.level_line.begin(), t.level_line.end(), level.begin());
    // The index counts from 0 and there is room for two digits: index 0 shows 01, index 11 shows
    // 12, index 99 shows 00.
    const unsigned n = (g.level_index + 1u) % 100u;
    level[t.level_line.size() - 2] = uint8_t('0' + n / 10);
    level[t.level_line.size() - 1] = uint8_t('0' + n % 10);
    draw_line<kLineRoom>(p, std::span(level).first(t.level_line.size()), 32);

    const LevelSet set(p.content.level_set);
    draw_text(p, level_title(p, set.title(g.level.title())), 64);
    draw_line<kLineRoom>(p, bytes(t.code_heading), 160);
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
