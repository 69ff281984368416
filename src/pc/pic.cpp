/*
 * Keeps one bit per IRQ for requested, in service and masked: raise sets a request, deliverable
 * picks the lowest-numbered one allowed, acknowledge moves it to in service, and an end of
 * interrupt frees it.
 */
#include "pc/pic.hpp"

#include "pc/ports.hpp"

namespace zog {

void Pic::out8(uint16_t port, uint8_t value) {
    if (port == io::kPicMask) {
        mask_ = value;
        return;
    }
    if (port == io::kPicCommand && value == io::kEndOfInterrupt) {
        // Ends the lowest-numbered IRQ in service: with 0 and 1 both set, 0 goes first.
        for (int i = 0; i < 8; ++i) {
            if (in_service_ & (1 << i)) {
                in_service_ &= uint8_t(~(1 << i));
                return;
            }
        }
    }
}

uint8_t Pic::in8(uint16_t port) const {
    return port == io::kPicMask ? mask_ : in_service_;
}

int Pic::deliverable() const {
    for (int i = 0; i < 8; ++i) {
        if (in_service_ & (1 << i)) return -1;  // same or higher priority in service
        // A masked request is passed over but stays pending until unmasked.
        if ((request_ & ~mask_) & (1 << i)) return i;
    }
    return -1;
}

void Pic::acknowledge(int irq) {
    request_ &= uint8_t(~(1 << irq));
    in_service_ |= uint8_t(1 << irq);
}

}  // namespace zog
