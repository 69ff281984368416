/*
 * Computes the port byte by starting with every bit high and clearing those whose one-shot has
 * expired or whose button is down.
 */
#include "pc/game_port.hpp"

namespace zog {

uint8_t GamePort::read(PitTime now) const {
    uint8_t v = 0xFF;
    for (int s = 0; s < 2; ++s) {
        const Stick& st = sticks_[s];
        if (!st.connected) continue;
        for (int a = 0; a < 2; ++a) {
            // At rest, 500 gives 29 + 656 = 685 counts.
            PitTime length = kBaseCounts + PitTime(st.axis[a]) * kRangeCounts / 1000;
            if (now >= fired_ + length) v &= uint8_t(~(1 << (s * 2 + a)));
        }
        for (int b = 0; b < 2; ++b)
            if (st.button[b]) v &= uint8_t(~(1 << (4 + s * 2 + b)));
    }
    return v;
}

}  // namespace zog
