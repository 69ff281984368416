/*
 * Reaches indexed VGA registers through the Pc's ports, selecting the index first and then using
 * the data port just above it.
 */
#include "pc/ports.hpp"

#include "pc/pc.hpp"

namespace zog::vga {

uint8_t read_indexed(Pc& pc, uint16_t port, uint8_t index) {
    pc.out8(port, index);
    return pc.in8(uint16_t(port + 1));
}

void write_indexed(Pc& pc, uint16_t port, uint8_t index, uint8_t value) {
    pc.out16(port, uint16_t(value << 8 | index));
}

void set_map_mask(Pc& pc, uint8_t planes) {
    write_indexed(pc, kSequencer, kSeqMapMask, planes);
}

void set_write_mode(Pc& pc, uint8_t mode) {
    uint8_t v = read_indexed(pc, kGraphics, kGcMode);
    // Keeps bits 2 to 7: 0x41 with mode 2 becomes 0x42. The mode is not masked, so it must be 0 to
    // 3.
    write_indexed(pc, kGraphics, kGcMode, uint8_t((v & ~3) | mode));
}

}  // namespace zog::vga
