#include "shell/opening_pictures.hpp"

#include "display/display.hpp"
#include "display/palette.hpp"
#include "display/picture.hpp"
#include "program/program.hpp"
#include "shell/start_up.hpp"

namespace zog {

PictureOutcome show_picture(Program& p, std::span<const uint8_t> picture, uint16_t frames) {
    unpack_picture(p, picture);
    copy_picture_to_page(p);
    flip_pages(p);
    fade_in(p);
    const WaitResult r = wait_frames_or_input(p, frames);
    fade_out(p);
    return outcome_of_key(r.code);
}

void show_opening_pictures(Program& p) {
    p.screen = Screen::opening_pictures;
    for (size_t i = 0; i < kOpeningPictureFrames.size(); ++i) {
        const PictureOutcome o =
            show_picture(p, p.content.opening_pictures[i], kOpeningPictureFrames[i]);
        if (o > 0) return;
        if (o < 0) shut_down(p);
    }
}

}  // namespace zog
