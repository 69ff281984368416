#include "programs/soak/soak_checks.hpp"

#include <string>

#include "formats/level_set.hpp"
#include "pc/pc.hpp"

namespace zog {

namespace {

// A sprite may reach 20 rows above and below a page and 32 pixels (8 bytes)
// to either side of it.
constexpr int kMarginRows = 20;
constexpr int kMarginBytes = 8;
// Sprites at y 192 and below draw into the status area's rows.
constexpr int kStatusRows = 212 - 192;

// `offset` lies in `rows` rows of `row_bytes` from `rows_before` rows above
// `base`, with the side margins (the window wraps at 64 KB, as the status
// area at 0 does).
bool within(uint16_t offset, uint16_t base, int rows_before, int rows, int row_bytes) {
    const int before = rows_before * row_bytes + kMarginBytes;
    const int size = rows * row_bytes + 2 * kMarginBytes;
    return int(uint16_t(offset - base + before)) < size;
}

template <class Column, class T>
int first_of(const Column& column, T mark) {
    for (size_t i = 0; i < column.size(); ++i)
        if (column[i] == mark) return int(i);
    return -1;
}

}  // namespace

void SoakChecks::fail(const std::string& what) {
    if (fault_.empty()) fault_ = what;
}

void SoakChecks::video_written(uint16_t offset, uint8_t value) {
    const Vga& vga = p_.pc.vga();
    // Clearing all of video memory is the one write that may go anywhere.
    if (value == 0 && vga.write_mode() == 0 && vga.map_mask() == 0x0F) return;
    const Display& d = p_.display;
    const int rows = d.page_rows + 2 * kMarginRows, row = d.row_bytes;
    if (within(offset, d.draw_page, kMarginRows, rows, row) ||
        within(offset, d.background_page, kMarginRows, rows, row))
        return;
    if (row == kGameRowBytes && within(offset, d.status_area, 0, kStatusRows, row)) return;
    fail("video memory written at " + std::to_string(offset) + ", outside the draw page " +
         std::to_string(d.draw_page) + " and the background page " +
         std::to_string(d.background_page) + " of " + std::to_string(d.page_rows) + " rows of " +
         std::to_string(row) + " bytes");
}

void SoakChecks::check_end_marks() {
    const GameState& g = p_.game;
    const std::array<int, 3> marks{first_of(g.platforms.plat_left, int16_t(-1)),
                                   first_of(g.passengers.pass_class, kTableEnd),
                                   first_of(g.objects.obj_class, kTableEnd)};
    static constexpr std::array<const char*, 3> kTables{"platform", "passenger", "object"};
    for (size_t t = 0; t < marks.size(); ++t) {
        if (marks[t] < 0) fail(std::string("the ") + kTables[t] + " table lost its end mark");
        if (in_play_ && play_level_ == g.level_index && marks[t] != end_marks_[t])
            fail(std::string("the ") + kTables[t] + " table's end mark moved from slot " +
                 std::to_string(end_marks_[t]) + " to " + std::to_string(marks[t]));
    }
    in_play_ = true;
    play_level_ = g.level_index;
    end_marks_ = marks;
}

void SoakChecks::check_frame() {
    const GameState& g = p_.game;
    if (p_.screen == Screen::game) {
        check_end_marks();
    } else {
        in_play_ = false;
    }
    if (g.energy > energy_full)
        fail("energy " + std::to_string(g.energy) + " above full " + std::to_string(energy_full));
    if (g.score > score_max) fail("score " + std::to_string(g.score) + " above 999999");
    // The 8-bit count goes from 0 to -1 when a game given up with Esc loses
    // its next attempt; that ends the game.
    if (g.lives > 99 && g.lives != 0xFF) fail("lives " + std::to_string(g.lives) + " above 99");
    if (g.difficulty >= multiplier_limit.size()) {
        fail("difficulty " + std::to_string(g.difficulty));
    } else if (g.fare_multiplier > multiplier_limit[g.difficulty]) {
        fail("multiplier " + std::to_string(g.fare_multiplier) + " above its limit " +
             std::to_string(multiplier_limit[g.difficulty]));
    }
    if (p_.front_end.actor_count > p_.front_end.actors.size())
        fail("actor count " + std::to_string(p_.front_end.actor_count));
    if (p_.sprite_faults > 0)
        fail(std::to_string(p_.sprite_faults) + " sprite numbers drawn outside 0..663");
}

}  // namespace zog
