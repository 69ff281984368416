#pragma once
// The VGA ports and registers the display code programs, and the index/data
// accesses it makes to them.
#include <cstdint>

#include "pc/pc.hpp"

namespace zog::vga {

inline constexpr uint16_t kAttribute = 0x3C0;  // index/data flip-flop on one port
inline constexpr uint16_t kAttributeRead = 0x3C1;
inline constexpr uint16_t kSequencer = 0x3C4;
inline constexpr uint16_t kDacWriteIndex = 0x3C8;
inline constexpr uint16_t kDacData = 0x3C9;
inline constexpr uint16_t kGraphics = 0x3CE;
inline constexpr uint16_t kCrtc = 0x3D4;
inline constexpr uint16_t kInputStatus1 = 0x3DA;  // bit 3: vertical retrace

inline constexpr uint8_t kSeqMapMask = 0x02;
inline constexpr uint8_t kSeqMemoryMode = 0x04;    // bit 3 chain-4
inline constexpr uint8_t kGcMode = 0x05;           // bits 0-1 write mode
inline constexpr uint8_t kCrtcOverflow = 0x07;     // bit 4 line compare bit 8
inline constexpr uint8_t kCrtcMaxScanLine = 0x09;  // bit 6 line compare bit 9
inline constexpr uint8_t kCrtcStartHigh = 0x0C;
inline constexpr uint8_t kCrtcStartLow = 0x0D;
inline constexpr uint8_t kCrtcOffset = 0x13;
inline constexpr uint8_t kCrtcUnderline = 0x14;    // bit 6 double-word addressing
inline constexpr uint8_t kCrtcModeControl = 0x17;  // bit 6 byte addressing
inline constexpr uint8_t kCrtcLineCompare = 0x18;
inline constexpr uint8_t kAttrModeControl = 0x10;    // bit 5 split screen ignores panning
inline constexpr uint8_t kAttrPaletteSource = 0x20;  // index bit 5: display on

inline uint8_t read_indexed(Pc& pc, uint16_t port, uint8_t index) {
    pc.out8(port, index);
    return pc.in8(uint16_t(port + 1));
}
inline void write_indexed(Pc& pc, uint16_t port, uint8_t index, uint8_t value) {
    pc.out16(port, uint16_t(value << 8 | index));
}
inline void set_map_mask(Pc& pc, uint8_t planes) {
    write_indexed(pc, kSequencer, kSeqMapMask, planes);
}
inline void set_write_mode(Pc& pc, uint8_t mode) {
    uint8_t v = read_indexed(pc, kGraphics, kGcMode);
    write_indexed(pc, kGraphics, kGcMode, uint8_t((v & ~3) | mode));
}

}  // namespace zog::vga
