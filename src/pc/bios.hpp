#pragma once
// The BIOS as the program uses it: the data area at segment 0x40 (keyboard
// buffer head 0x1A, tail 0x1C, buffer 0x1E..0x3D, timer ticks 0x6C), the video
// services (INT 10h mode query and set), the keyboard services (INT 16h) and
// the system's own handlers for INT 8 and INT 9.
#include <array>
#include <cstdint>

namespace zog {

class Pc;

// The BIOS's state: its data area, video mode and the keyboard handler's shift and prefix.
struct BiosData {
    std::array<uint8_t, 256> data{};
    uint8_t mode = 0x03;
    bool shift = false;
    bool prefix = false;
};

class Bios {
  public:
    static constexpr uint16_t kBufferHead = 0x1A;
    static constexpr uint16_t kBufferTail = 0x1C;
    static constexpr uint16_t kBufferStart = 0x1E;
    static constexpr uint16_t kBufferEnd = 0x3E;
    static constexpr uint16_t kTimerTicks = 0x6C;

    // The state is the PC's, so that a copy of the PC takes it along.
    Bios(Pc& pc, BiosData& state);

    // Data area, segment 0x40.
    uint16_t read16(uint16_t offset) const;
    void write16(uint16_t offset, uint16_t v);

    // INT 10h, AH=0Fh and AH=00h.
    uint8_t video_mode() const { return s_.mode; }
    void set_video_mode(uint8_t mode);

    // INT 16h, AH=01h: a character is waiting. AH=00h: take it (waits for one).
    bool key_available();
    uint16_t read_key();

    // The system's handlers for INT 8 and INT 9.
    void int8();
    void int9();

  private:
    void put_key(uint16_t word);

    Pc& pc_;
    BiosData& s_;
};

}  // namespace zog
