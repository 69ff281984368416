/*
 * Keeps the keyboard ring and the tick count in a 256-byte data area and switches the VGA between
 * mode 0x13 and text. int9 turns scan codes into key words and put_key stores them at the tail;
 * read_key takes them from the head, so keys come out in the order they were typed. Head equal to
 * tail means the ring is empty.
 */
#include "pc/bios.hpp"

#include <cctype>

#include "pc/keys.hpp"
#include "pc/pc.hpp"
#include "pc/ports.hpp"

namespace zog {

Bios::Bios(Pc& pc, BiosData& state) : pc_(pc), s_(state) {
    // Zeroed pointers would also read as empty, but the ring would then start at offset 0 and run
    // over the pointers themselves.
    write16(kBufferHead, kBufferStart);
    write16(kBufferTail, kBufferStart);
    s_.data[0x49] = s_.mode;
}

uint16_t Bios::read16(uint16_t offset) const {
    return uint16_t(s_.data[offset & 0xFF] | s_.data[(offset + 1) & 0xFF] << 8);
}

void Bios::write16(uint16_t offset, uint16_t v) {
    s_.data[offset & 0xFF] = uint8_t(v);
    s_.data[(offset + 1) & 0xFF] = uint8_t(v >> 8);
}

void Bios::set_video_mode(uint8_t mode) {
    // Bit 7 asks to keep the screen memory and is not part of the mode: 0x93 sets mode 0x13
    // without clearing.
    const bool keep_memory = mode & 0x80;
    mode &= 0x7F;
    if (mode == 0x13)
        pc_.vga().set_mode_13(!keep_memory);
    else
        pc_.vga().set_text_mode();
    s_.mode = mode;
    s_.data[0x49] = mode;
}

bool Bios::key_available() {
    return read16(kBufferHead) != read16(kBufferTail);
}

uint16_t Bios::read_key() {
    while (!key_available()) pc_.idle_poll();
    uint16_t head = read16(kBufferHead);
    uint16_t word = read16(head);
    head = uint16_t(head + 2);
    if (head >= kBufferEnd) head = kBufferStart;
    write16(kBufferHead, head);
    return word;
}

void Bios::put_key(uint16_t word) {
    uint16_t tail = read16(kBufferTail);
    // One word stays free, since a completely full ring would look empty: 16 words hold 15 keys.
    uint16_t next = uint16_t(tail + 2);
    if (next >= kBufferEnd) next = kBufferStart;
    if (next == read16(kBufferHead)) return;  // buffer full: the BIOS beeps and drops it
    write16(tail, word);
    write16(kBufferTail, next);
}

void Bios::int8() {
    uint32_t ticks = uint32_t(read16(kTimerTicks) | read16(kTimerTicks + 2) << 16) + 1;
    write16(kTimerTicks, uint16_t(ticks));
    write16(kTimerTicks + 2, uint16_t(ticks >> 16));
    pc_.out8(io::kPicCommand, io::kEndOfInterrupt);
}

void Bios::int9() {
    uint8_t code = pc_.in8(io::kKeyboardData);
    if (code == 0xE0) {
        s_.prefix = true;
    } else {
        // The prefix counts for one code only, and a prefixed 0x2A or 0x36 leaves the shift state
        // alone.
        const bool grey = s_.prefix;
        s_.prefix = false;
        const bool up = code & 0x80;
        const uint8_t make = code & 0x7F;
        if ((make == 0x2A || make == 0x36) && !grey) {
            s_.shift = !up;
        } else if (!up) {
            for (Key k = 0; k < key_count(); ++k) {
                const KeyInfo& info = key_info(k);
                if (info.make != make || info.grey != grey || info.ascii == 0) continue;
                char c = info.ascii;
                if (s_.shift && std::isalpha(static_cast<unsigned char>(c)))
                    c = char(std::toupper(static_cast<unsigned char>(c)));
                // The scan code goes above the character: 0x1E with 'a' gives 0x1E61.
                put_key(uint16_t(make << 8 | uint8_t(c)));
                break;
            }
        }
    }
    pc_.out8(io::kPicCommand, io::kEndOfInterrupt);
}

}  // namespace zog
