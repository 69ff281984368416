#pragma once
// The BIOS as the program uses it: the data area at segment 0x40 (keyboard
// buffer head 0x1A, tail 0x1C, buffer 0x1E..0x3D, timer ticks 0x6C), the video
// services (INT 10h mode query and set), the keyboard services (INT 16h) and
// the system's own handlers for INT 8 and INT 9.
#include <array>
#include <cstdint>

#include "pc/interrupt_vector.hpp"

namespace zog {

class Pc;

class Bios {
  public:
    static constexpr uint16_t kBufferHead = 0x1A;
    static constexpr uint16_t kBufferTail = 0x1C;
    static constexpr uint16_t kBufferStart = 0x1E;
    static constexpr uint16_t kBufferEnd = 0x3E;
    static constexpr uint16_t kTimerTicks = 0x6C;

    explicit Bios(Pc& pc);

    // Data area, segment 0x40.
    uint16_t read16(uint16_t offset) const;
    void write16(uint16_t offset, uint16_t v);

    // INT 10h, AH=0Fh and AH=00h.
    uint8_t video_mode() const { return mode_; }
    void set_video_mode(uint8_t mode);

    // INT 16h, AH=01h: a character is waiting. AH=00h: take it (waits for one).
    bool key_available();
    uint16_t read_key();

    InterruptVector timer_handler() { return {&Bios::int8, this}; }
    InterruptVector keyboard_handler() { return {&Bios::int9, this}; }

  private:
    static void int8(void* self);
    static void int9(void* self);
    void put_key(uint16_t word);

    Pc& pc_;
    std::array<uint8_t, 256> data_{};
    uint8_t mode_ = 0x03;
    bool shift_ = false;
    bool prefix_ = false;
};

}  // namespace zog
