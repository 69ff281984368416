#pragma once
// An interrupt vector as the program sees it: the routine it points to, named by an id and
// looked up when the interrupt is taken, so that a copy of the machine points where the
// original does. The BIOS's routines are the PC's own; the others belong to the program,
// which attaches what runs them.
#include <cstdint>

namespace zog {

class Pc;

enum class InterruptHandler : uint8_t {
    none,
    system_timer,     // the BIOS's INT 8
    system_keyboard,  // the BIOS's INT 9
    game_keyboard,    // the game's keyboard handler
    timer_service,    // the timer service's INT 8
    calibration_first_tick,
    calibration_second_tick,
};

// Runs the routines that are not the PC's own, with the interrupt lock held.
class InterruptRoutines {
  public:
    virtual void run(Pc& pc, InterruptHandler h) = 0;

  protected:
    ~InterruptRoutines() = default;
};

}  // namespace zog
