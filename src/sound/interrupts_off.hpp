#pragma once
// A section of the main program that runs with interrupts disabled, putting the interrupt
// flag back as it found it. Inside an interrupt handler it changes nothing.
//
// The sound system's records are shared with the timer callbacks, which the window host
// runs on its audio thread: the main program changes them only inside such a section, and
// reads what a callback changes through read_with_interrupts_off().
#include "pc/pc.hpp"

namespace zog {

class InterruptsOff {
  public:
    explicit InterruptsOff(Pc& pc) : pc_(pc), were_enabled_(pc.interrupts_enabled()) { pc_.cli(); }
    ~InterruptsOff() { pc_.restore_interrupts(were_enabled_); }
    InterruptsOff(const InterruptsOff&) = delete;
    InterruptsOff& operator=(const InterruptsOff&) = delete;

  private:
    Pc& pc_;
    bool were_enabled_;
};

template <class T>
T read_with_interrupts_off(Pc& pc, const T& value) {
    InterruptsOff off(pc);
    return value;
}

}  // namespace zog
