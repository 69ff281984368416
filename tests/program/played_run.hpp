#pragma once
// A level played by the whole program with the FM card, for the tests that take snapshots
// at its frame tops and put them back.
#include <functional>
#include <string>

#include "pc/fm_card.hpp"
#include "pc/host.hpp"
#include "pc/keys.hpp"
#include "pc/pc.hpp"
#include "pc/pc_exceptions.hpp"
#include "program/program.hpp"
#include "shell/start_up.hpp"
#include "shell/state_json.hpp"

namespace zog {

// What a run looks like at a frame top: its state dump and the picture on the screen.
struct Look {
    std::string dump;
    IndexedFrame picture{};
    bool operator==(const Look&) const = default;
};

// The whole program with the FM card, started at a level, with a look at every frame top
// (where the test takes and puts back snapshots) and at every retrace (where it presses
// keys by the frame number the PC counts, so that a run put back plays the same keys).
class PlayedRun final : public Host, public FrameTap {
  public:
    explicit PlayedRun(uint16_t level) : level_(level) {
        pc.attach_fm(&card);
        pc.attach_host(this);
        p.frame_tap = this;
    }
    std::function<void(PlayedRun&)> at_frame_top = [](PlayedRun&) {};
    std::function<void(Pc&)> at_retrace = [](Pc&) {};
    // The player's pause beginning and ending, and the polls of the keyboard in between.
    std::function<void(bool)> at_pause = [](bool) {};
    std::function<void(Pc&)> at_idle = [](Pc&) {};

    void run() {
        try {
            program_entry(p, {level_, {}, {}});
        } catch (const PowerOff&) {
        } catch (const ProcessExit&) {
        }
    }
    Look look() const { return {state_json(p), pc.shown_frame()}; }
    void stop() { pc.request_power_off(); }
    int tops = 0;  // frame tops seen, whatever was put back

    Pc pc;
    FmCard card{pc};
    Program p{pc};

  private:
    void frame_top(Program&) override {
        ++tops;
        at_frame_top(*this);
    }
    void retrace(Pc& on) override {
        // The level's introduction waits for a key.
        if (p.screen == Screen::level_intro && on.frame() % 8 < 2)
            on.key(*key_by_name("SPACE"), on.frame() % 8 == 0);
        at_retrace(on);
    }
    void paused(bool on) override { at_pause(on); }
    void idle(Pc& on) override { at_idle(on); }
    uint16_t level_;
};

// Keys by the frame from a base frame: thrust and steer, fire now and then.
inline void play_keys(Pc& pc, uint64_t base) {
    if (pc.frame() <= base) return;
    const uint64_t f = pc.frame() - base;
    static const Key up = *key_by_name("UP"), left = *key_by_name("LEFT"),
                     right = *key_by_name("RIGHT"), fire = *key_by_name("RCTRL");
    if (f % 40 == 1) pc.key(up, true);
    if (f % 40 == 25) pc.key(up, false);
    if (f % 60 == 5) pc.key(f % 120 < 60 ? left : right, true);
    if (f % 60 == 35) pc.key(f % 120 < 60 ? left : right, false);
    if (f % 90 == 50) pc.key(fire, true);
    if (f % 90 == 53) pc.key(fire, false);
}

}  // namespace zog
