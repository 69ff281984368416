#pragma once
// The two unchained layouts with their three pages, page flipping, the frame
// waits and the copies between pages.
#include <cstdint>

#include "formats/picture_buffer.hpp"

namespace zog {

class Pc;
struct Joystick;
struct Keyboard;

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

void set_picture_display(Pc& pc, Display& d);
void set_game_display(Pc& pc, Display& d);
void flip_pages(Pc& pc, Display& d);
void clear_video_memory(Pc& pc);

void wait_retrace(Pc& pc);
// Only the second half of wait_retrace: until a retrace is in progress.
void wait_retrace_start(Pc& pc);
void wait_frames(Pc& pc, uint16_t n);
struct WaitResult {
    bool timed_out;
    uint8_t code;
};
WaitResult wait_frames_or_input(Pc& pc, Keyboard& k, Joystick& j, uint16_t n);
void wait_for_input(Pc& pc, Keyboard& k, Joystick& j);

void restore_rect(Pc& pc, const Display& d, int16_t x, int16_t y, int16_t w, int16_t h);
void restore_page(Pc& pc, const Display& d);
void save_background(Pc& pc, const Display& d);
void copy_picture_to_page(Pc& pc, const Display& d, const PictureBuffer& picture);

}  // namespace zog
