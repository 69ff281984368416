/*
 * Shows the start-up pictures one after another, each faded in, held for its number of frames or
 * until input, and faded out before the next one replaces the palette.
 */
#include "shell/opening_pictures.hpp"

#include "display/display.hpp"
#include "display/palette.hpp"
#include "display/picture.hpp"
#include "program/program.hpp"
#include "shell/start_up.hpp"

namespace zog {

PictureOutcome show_picture(Program& p, std::span<const uint8_t> picture, uint16_t frames) {
    unpack_picture(p.picture_buffer, p.palette, picture);
    copy_picture_to_page(p.pc, p.display, p.picture_buffer);
    flip_pages(p.pc, p.display);
    fade_in(p.pc, p.palette);
    const WaitResult r = wait_frames_or_input(p.pc, p.keyboard, p.joystick, frames);
    fade_out(p.pc, p.palette);
    return outcome_of_key(r.code);
}

void show_opening_pictures(Program& p) {
    p.screen = Screen::opening_pictures;
    for (size_t i = 0; i < kOpeningPictureFrames.size(); ++i) {
        const PictureOutcome o =
            show_picture(p, p.content.opening_pictures[i], kOpeningPictureFrames[i]);
        if (o > 0) return;
        // shut_down does not return, so the loop never goes on after Q.
        if (o < 0) shut_down(p);
    }
}

}  // namespace zog
