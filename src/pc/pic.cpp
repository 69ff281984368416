#include "pc/pic.hpp"

namespace zog {

void Pic::out8(uint16_t port, uint8_t value) {
    if (port == 0x21) {
        mask_ = value;
        return;
    }
    if (port == 0x20 && value == 0x20) {
        for (int i = 0; i < 8; ++i) {
            if (in_service_ & (1 << i)) {
                in_service_ &= uint8_t(~(1 << i));
                return;
            }
        }
    }
}

uint8_t Pic::in8(uint16_t port) const {
    return port == 0x21 ? mask_ : in_service_;
}

int Pic::deliverable() const {
    for (int i = 0; i < 8; ++i) {
        if (in_service_ & (1 << i)) return -1;  // same or higher priority in service
        if ((request_ & ~mask_) & (1 << i)) return i;
    }
    return -1;
}

void Pic::acknowledge(int irq) {
    request_ &= uint8_t(~(1 << irq));
    in_service_ |= uint8_t(1 << irq);
}

}  // namespace zog
