/*
 * Models the counter without ticking it: only the time of the next interrupt and the period are
 * stored, and the count is worked out from the caller's clock when read. Writes and reads each
 * keep their own low/high byte toggle.
 */
#include "pc/pit.hpp"

#include "pc/ports.hpp"

namespace zog {

void Pit::reset(PitTime now) {
    divisor_ = 65536;
    next_ = now + divisor_;
    low_written_ = read_high_next_ = latched_valid_ = false;
}

uint16_t Pit::current_count(PitTime now) const {
    PitTime left = next_ > now ? next_ - now : 0;
    // With the next interrupt at 5000 and now at 4300, a divisor of 1000 gives 700. A full period
    // left gives 0.
    return uint16_t(left % divisor_);
}

void Pit::out8(uint16_t port, uint8_t value, PitTime now) {
    if (port == io::kPitControl) {
        if ((value >> 6) != 0) return;  // only channel 0 is wired to anything here
        if (((value >> 4) & 3) == 0) {
            // Freezes the count so that both byte reads come from the same moment; the high-byte
            // read releases it.
            latched_ = current_count(now);
            latched_valid_ = true;
            read_high_next_ = false;
            return;
        }
        low_written_ = false;
        return;
    }
    if (port != io::kPitChannel0) return;
    if (!low_written_) {
        pending_low_ = value;
        low_written_ = true;
        return;
    }
    low_written_ = false;
    // Low 0x00 then high 0x10 gives 4096. The period changes only here, once both bytes are in.
    uint16_t count = uint16_t(value << 8 | pending_low_);
    divisor_ = count == 0 ? 65536u : count;
    // The new count is loaded on the next input clock and counts from there.
    next_ = now + divisor_;
}

uint8_t Pit::in8(uint16_t port, PitTime now) {
    if (port != io::kPitChannel0) return 0xFF;
    uint16_t v = latched_valid_ ? latched_ : current_count(now);
    if (!read_high_next_) {
        read_high_next_ = true;
        return uint8_t(v);
    }
    read_high_next_ = false;
    latched_valid_ = false;
    return uint8_t(v >> 8);
}

}  // namespace zog
