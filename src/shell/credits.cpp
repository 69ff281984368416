/*
 * Shows the credits one page at a time, each faded in and out over the logo. The list is a run of
 * pages that each end in 0x00, with kTextListEnd after the last. show_credits walks it by offset,
 * until the list ends or the player's input cuts it short.
 */
#include "shell/credits.hpp"

#include <algorithm>

#include "display/display.hpp"
#include "display/palette.hpp"
#include "display/text.hpp"
#include "program/program.hpp"
#include "shell/screen_text.hpp"

namespace zog {

namespace {

constexpr uint16_t kPageFrames = 350;

// The bytes of the page that starts at `at`, up to its 0x00.
std::span<const uint8_t> page_at(std::span<const uint8_t> list, size_t at) {
    // A last page without its 0x00 runs to the end of the list.
    const auto end = std::find(list.begin() + long(at), list.end(), kTextEnd);
    return list.subspan(at, size_t(end - list.begin()) - at);
}

}  // namespace

// A half line counts as a full 16 rows. Three lines give (144 - 48) / 2 + 56 = 104; more than nine
// would start above row 56.
int16_t credits_page_y(std::span<const uint8_t> page) {
    const auto lines = 1 + std::count_if(page.begin(), page.end(), [](uint8_t b) {
                           return b == kTextNewLine || b == kTextHalfLine;
                       });
    return int16_t((144 - 16 * lines) / 2 + 56);
}

PictureOutcome show_credits(Program& p) {
    p.screen = Screen::credits;
    p.game.water_y = 200;
    use_game_palette(p);
    const std::span<const uint8_t> list =
        p.front_end.language == Language::en ? p.content.credits_en : p.content.credits;
    for (size_t at = 0;;) {
        set_up_logo_page(p);
        if (at >= list.size() || list[at] == kTextListEnd) return kOutcomeNext;
        const std::span<const uint8_t> page = page_at(list, at);
        // Drawing gets the rest of the list, not `page`, which lacks the 0x00 that ends the text.
        draw_text(p, list.subspan(at), credits_page_y(page));
        flip_pages(p.pc, p.display);
        fade_in(p.pc, p.palette);
        const WaitResult r = wait_frames_or_input(p.pc, p.keyboard, p.joystick, kPageFrames);
        fade_out(p.pc, p.palette);
        if (!r.timed_out) return outcome_of_key(r.code);
        // The extra one steps over the page's 0x00.
        at += page.size() + 1;
    }
}

}  // namespace zog
