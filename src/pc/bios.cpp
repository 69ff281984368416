/*
 * Emulates the BIOS side of the machine around one 256-byte data area. int9 turns keyboard scan
 * codes into words and put_key adds them at the tail of a ring; read_key takes them from the head,
 * so the two meet only through the head and tail offsets kept in that area. int8 advances the tick
 * count there.
 */
#include "pc/bios.hpp"

#include <cctype>

#include "pc/keys.hpp"
#include "pc/pc.hpp"
#include "pc/ports.hpp"

namespace zog {

Bios::Bios(Pc& pc) : pc_(pc) {
    // Equal head and tail mean an empty ring. Left at zero, they would send the first key outside
    // the key area.
    write16(kBufferHead, kBufferStart);
    write16(kBufferTail, kBufferStart);
    data_[0x49] = mode_;
}

uint16_t Bios::read16(uint16_t offset) const {
    return uint16_t(data_[offset & 0xFF] | data_[(offset + 1) & 0xFF] << 8);
}

void Bios::write16(uint16_t offset, uint16_t v) {
    data_[offset & 0xFF] = uint8_t(v);
    data_[(offset + 1) & 0xFF] = uint8_t(v >> 8);
}

void Bios::set_video_mode(uint8_t mode) {
    // Bit 7 asks for the display memory to be kept: 0x93 sets mode 0x13 without clearing it.
    const bool keep_memory = mode & 0x80;
    mode &= 0x7F;
    if (mode == 0x13)
        pc_.vga().set_mode_13(!keep_memory);
    else
        pc_.vga().set_text_mode();
    mode_ = mode;
    data_[0x49] = mode;
}

bool Bios::key_available() {
    return read16(kBufferHead) != read16(kBufferTail);
}

uint16_t Bios::read_key() {
    while (!key_available()) pc_.idle_poll();
    uint16_t head = read16(kBufferHead);
    uint16_t word = read16(head);
    head = uint16_t(head + 2);
    // The last slot is 0x3C; the step to 0x3E wraps back to 0x1E.
    if (head >= kBufferEnd) head = kBufferStart;
    write16(kBufferHead, head);
    return word;
}

void Bios::put_key(uint16_t word) {
    uint16_t tail = read16(kBufferTail);
    uint16_t next = uint16_t(tail + 2);
    if (next >= kBufferEnd) next = kBufferStart;
    // One of the sixteen slots stays empty, because a completely full ring would look like an
    // empty one.
    if (next == read16(kBufferHead)) return;  // buffer full: the BIOS beeps and drops it
    write16(tail, word);
    write16(kBufferTail, next);
}

void Bios::int8(void* self) {
    Bios& b = *static_cast<Bios*>(self);
    uint32_t ticks = uint32_t(b.read16(kTimerTicks) | b.read16(kTimerTicks + 2) << 16) + 1;
    b.write16(kTimerTicks, uint16_t(ticks));
    b.write16(kTimerTicks + 2, uint16_t(ticks >> 16));
    b.pc_.out8(io::kPicCommand, io::kEndOfInterrupt);
}

void Bios::int9(void* self) {
    Bios& b = *static_cast<Bios*>(self);
    uint8_t code = b.pc_.in8(io::kKeyboardData);
    if (code == 0xE0) {
        b.prefix_ = true;
    } else {
        const bool grey = b.prefix_;
        b.prefix_ = false;
        const bool up = code & 0x80;
        const uint8_t make = code & 0x7F;
        // Keyboards also send prefixed 0x2A and 0x36 around some grey keys; those must not change
        // the shift state.
        if ((make == 0x2A || make == 0x36) && !grey) {
            b.shift_ = !up;
        } else if (!up) {
            for (Key k = 0; k < key_count(); ++k) {
                const KeyInfo& info = key_info(k);
                if (info.make != make || info.grey != grey || info.ascii == 0) continue;
                char c = info.ascii;
                if (b.shift_ && std::isalpha(static_cast<unsigned char>(c)))
                    c = char(std::toupper(static_cast<unsigned char>(c)));
                // Scan code high, character low: make code 0x1E with 'a' gives 0x1E61.
                b.put_key(uint16_t(make << 8 | uint8_t(c)));
                break;
            }
        }
    }
    b.pc_.out8(io::kPicCommand, io::kEndOfInterrupt);
}

}  // namespace zog
