#pragma once
// The analogue game port at 0x201. A write fires the four one-shots; each axis
// bit then reads 1 until a time proportional to the stick's position has
// passed. Bits 4-7 are the buttons, 0 while pressed. An axis with no stick
// behind it never times out, so its bit stays 1.
#include <array>
#include <cstdint>

#include "pc/clock.hpp"

namespace zog {

struct Stick {
    bool connected = false;
    // Position of each axis, 0 (left/up) .. 1000 (right/down); 500 at rest.
    std::array<uint16_t, 2> axis{500, 500};
    std::array<bool, 2> button{};
};

class GamePort {
  public:
    // One-shot length: 24.2 us plus 0.011 us per ohm of a 100 kOhm stick
    // (about 29 to 1342 PIT counts).
    static constexpr uint32_t kBaseCounts = 29;
    static constexpr uint32_t kRangeCounts = 1313;

    void write(PitTime now) { fired_ = now; }
    uint8_t read(PitTime now) const;

    Stick& stick(int s) { return sticks_[s]; }
    const Stick& stick(int s) const { return sticks_[s]; }

  private:
    friend struct StateFields;  // a saved state's reader and writer
    std::array<Stick, 2> sticks_{};
    PitTime fired_ = 0;
};

}  // namespace zog
