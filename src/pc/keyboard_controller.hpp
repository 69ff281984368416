#pragma once
// The keyboard controller: bytes from the keyboard wait in a queue; one at a
// time sits in the output buffer (port 0x60) and raises IRQ 1. The next one
// moves up once the buffer has been read.
//   port 0x60  data; port 0x64 status (bit 0: output buffer full)
#include <array>
#include <cstddef>
#include <cstdint>

namespace zog {

class KeyboardController {
  public:
    // From the keyboard. A full queue drops the byte, as the keyboard's own
    // buffer overruns.
    void receive(uint8_t byte);

    uint8_t read_data();
    uint8_t status() const { return full_ ? 0x1D : 0x1C; }

    // Moves a queued byte into the empty output buffer; true when IRQ 1 is to be raised.
    bool fill_output();
    int queued() const { return count_; }

  private:
    friend struct StateFields;  // a saved state's reader and writer
    std::array<uint8_t, 64> queue_{};
    int head_ = 0, count_ = 0;
    uint8_t output_ = 0;
    bool full_ = false;
};

}  // namespace zog
