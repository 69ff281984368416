#pragma once
// A device on the I/O bus that a later card plugs in (the FM synthesiser).
#include <cstdint>

#include "pc/clock.hpp"

namespace zog {

class PortDevice {
  public:
    virtual ~PortDevice() = default;
    virtual void out8(uint16_t port, uint8_t value, PitTime now) = 0;
    virtual uint8_t in8(uint16_t port, PitTime now) = 0;
};

}  // namespace zog
