#pragma once
// The 8259 interrupt controller, as far as the program uses it: IRQ 0 (timer)
// and IRQ 1 (keyboard), fixed priority 0 before 1, in-service bits cleared by
// a non-specific end of interrupt (0x20 to port 0x20), mask on port 0x21.
#include <cstdint>

namespace zog {

class Pic {
  public:
    void out8(uint16_t port, uint8_t value);
    uint8_t in8(uint16_t port) const;

    void raise(int irq) { request_ |= uint8_t(1 << irq); }
    // The IRQ the processor would take now, or -1.
    int deliverable() const;
    // The processor takes `irq`: request becomes in service.
    void acknowledge(int irq);

  private:
    friend struct StateFields;  // a saved state's reader and writer
    uint8_t request_ = 0;
    uint8_t in_service_ = 0;
    uint8_t mask_ = 0;
};

}  // namespace zog
