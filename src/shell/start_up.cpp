#include "shell/start_up.hpp"

#include "display/display.hpp"
#include "input/joystick.hpp"
#include "input/keyboard.hpp"
#include "platform/pc_exceptions.hpp"
#include "shell/program.hpp"
#include "shell/test_screen.hpp"

namespace zog {

void start_up(Program& p) {
    p.saved_video_mode = p.pc.bios().video_mode() & 0x7F;
    // The emulated processor is a 386, so the pre-286 flags test always
    // passes; DOS here never prompts on a disk error, so no policy is needed.
    p.pc.bios().set_video_mode(0x13);
    set_picture_display(p);
    install_keyboard_handler(p);
    detect_joysticks(p);
    clear_video_memory(p);
}

void shut_down(Program& p) {
    p.screen = Screen::shut_down;
    p.pc.bios().set_video_mode(p.saved_video_mode);
    if (p.keyboard.installed) restore_keyboard_handler(p);
    p.pc.dos().terminate(0);
}

void program_entry(Program& p) {
    try {
        start_up(p);
        run_test_screen(p);
    } catch (const ShutdownRequested&) {
        // The window closed or the run's input ended: leave the way Q does.
    }
    shut_down(p);
}

}  // namespace zog
