#pragma once
// The two unchained layouts with their three pages, page flipping, the frame
// waits and the copies between pages.
#include <cstdint>

namespace zog {

struct Program;

struct Display {
    uint16_t page_rows = 200;
    uint16_t page_bytes = 16000;
    uint16_t row_bytes = 80;
    uint16_t status_area = 0;
    uint16_t shown_page = 0;
    uint16_t draw_page = 0x3E80;
    uint16_t background_page = 0x7D00;
};

// The game layout's pages lie 212 rows of 96 bytes apart.
inline constexpr uint16_t kGameRowBytes = 96;
inline constexpr uint16_t kGameShownPage = 0x0A88;
inline constexpr uint16_t kGameDrawPage = 0x5A08;
inline constexpr uint16_t kGameBackgroundPage = 0xA988;

void set_picture_display(Program& p);
void set_game_display(Program& p);
void flip_pages(Program& p);
void clear_video_memory(Program& p);

void wait_retrace(Program& p);
// Only the second half of wait_retrace: until a retrace is in progress.
void wait_retrace_start(Program& p);
void wait_frames(Program& p, uint16_t n);
struct WaitResult {
    bool timed_out;
    uint8_t code;
};
WaitResult wait_frames_or_input(Program& p, uint16_t n);
void wait_for_input(Program& p);

void restore_rect(Program& p, int16_t x, int16_t y, int16_t w, int16_t h);
void restore_page(Program& p);
void restore_cell(Program& p, int16_t column, int16_t row);
void save_background(Program& p);
void copy_picture_to_page(Program& p);

}  // namespace zog
