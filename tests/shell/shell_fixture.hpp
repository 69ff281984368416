#pragma once
// The program on the built-in content in the game layout, with a look at it
// at every display refresh, where a test presses its keys.
#include <functional>

#include "display/display.hpp"
#include "input/keyboard.hpp"
#include "pc/host.hpp"
#include "pc/pc_exceptions.hpp"
#include "program_fixture.hpp"

namespace zog::test {

class ShellMachine {
  public:
    ShellMachine() {
        m.pc->attach_host(&host_);
        host_.shell = this;
        m.pc->bios().set_video_mode(0x13);
        set_game_display(p().pc, p().display);
        install_keyboard_handler(p().pc, p().keyboard);
    }
    Program& p() { return m.p(); }
    // Called at each retrace with the frame's number.
    std::function<void(uint64_t frame)> on_frame = [](uint64_t) {};
    // A byte from the keyboard, taken by the handler at once: a key's make
    // code, or with bit 7 its release.
    void key(uint8_t code) { m.pc->keyboard_controller().receive(code); }
    void stop() { m.pc->request_power_off(); }
    // Runs `f` until it returns or the test stops the machine.
    template <typename F>
    void run(F f) {
        try {
            f();
        } catch (const PowerOff&) {
        }
    }

    TestMachine m;

  private:
    struct Host final : zog::Host {
        void retrace(Pc& pc) override { shell->on_frame(pc.frame()); }
        void idle(Pc&) override {}
        ShellMachine* shell = nullptr;
    } host_;
};

}  // namespace zog::test
