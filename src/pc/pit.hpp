#pragma once
// The 8253/8254 interval timer, channel 0: the one the program programs.
//   port 0x43  control word: bits 6-7 channel, 4-5 access (00 latch, 11 low then high),
//              1-3 mode, 0 BCD
//   port 0x40  channel 0 count, low byte then high byte; 0 means 65,536
#include <cstdint>

#include "pc/clock.hpp"

namespace zog {

class Pit {
  public:
    void out8(uint16_t port, uint8_t value, PitTime now);
    uint8_t in8(uint16_t port, PitTime now);

    // Channel 0's output raises IRQ 0 at this time.
    PitTime next_interrupt() const { return next_; }
    // The interrupt at next_interrupt() has been raised; count on to the next.
    void interrupt_raised() { next_ += divisor_; }
    uint32_t divisor() const { return divisor_; }
    void reset(PitTime now);
    // The timer's clock is read as another one that shows `to` where this one shows `from`.
    void move_clock(PitTime from, PitTime to) { next_ = next_ - from + to; }

  private:
    friend struct StateFields;  // a saved state's reader and writer
    uint16_t current_count(PitTime now) const;

    uint32_t divisor_ = 65536;
    PitTime next_ = 65536;
    uint16_t pending_low_ = 0;
    bool low_written_ = false;
    bool read_high_next_ = false;
    uint16_t latched_ = 0;
    bool latched_valid_ = false;
};

}  // namespace zog
