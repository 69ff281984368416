#pragma once
// Every I/O port of the PC and every VGA and FM register index, named once for
// the devices that answer them and the drivers that program them.
#include <cstdint>

namespace zog {

class Pc;

namespace io {

// 8259 interrupt controller: command (0x20 there is a non-specific end of
// interrupt), interrupt mask.
inline constexpr uint16_t kPicCommand = 0x20;
inline constexpr uint16_t kPicMask = 0x21;
inline constexpr uint8_t kEndOfInterrupt = 0x20;

// 8253 interval timer: channel 0 (IRQ 0) to channel 2, then the mode control.
inline constexpr uint16_t kPitChannel0 = 0x40;
inline constexpr uint16_t kPitControl = 0x43;

// Keyboard controller: data; status (bit 0 output buffer full).
inline constexpr uint16_t kKeyboardData = 0x60;
inline constexpr uint16_t kKeyboardStatus = 0x64;

// Game port: a write fires the one-shots; a read gives the axis bits 0-3 and
// the buttons 4-7 (0 pressed).
inline constexpr uint16_t kGamePort = 0x201;

// AdLib card: index write and status read; data write.
inline constexpr uint16_t kFmIndex = 0x388;
inline constexpr uint16_t kFmData = 0x389;

// The VGA's ports run from its attribute controller to input status 1.
inline constexpr uint16_t kVgaFirst = 0x3C0;
inline constexpr uint16_t kVgaLast = 0x3DA;

}  // namespace io

namespace vga {

inline constexpr uint16_t kAttribute = 0x3C0;  // index/data flip-flop on one port
inline constexpr uint16_t kAttributeRead = 0x3C1;
inline constexpr uint16_t kSequencer = 0x3C4;
inline constexpr uint16_t kSequencerData = 0x3C5;
inline constexpr uint16_t kDacReadIndex = 0x3C7;
inline constexpr uint16_t kDacWriteIndex = 0x3C8;
inline constexpr uint16_t kDacData = 0x3C9;
inline constexpr uint16_t kMiscOutputRead = 0x3CC;
inline constexpr uint16_t kGraphics = 0x3CE;
inline constexpr uint16_t kGraphicsData = 0x3CF;
inline constexpr uint16_t kCrtc = 0x3D4;
inline constexpr uint16_t kCrtcData = 0x3D5;
inline constexpr uint16_t kInputStatus1 = 0x3DA;  // bit 3: vertical retrace

inline constexpr uint8_t kSeqMapMask = 0x02;
inline constexpr uint8_t kSeqMemoryMode = 0x04;  // bit 3 chain-4
inline constexpr uint8_t kGcSetReset = 0x00;
inline constexpr uint8_t kGcEnableSetReset = 0x01;
inline constexpr uint8_t kGcColourCompare = 0x02;
inline constexpr uint8_t kGcDataRotate = 0x03;  // bits 0-2 rotation, 3-4 function
inline constexpr uint8_t kGcReadMap = 0x04;     // plane that reads return
inline constexpr uint8_t kGcMode = 0x05;        // bits 0-1 write mode
inline constexpr uint8_t kGcColourDontCare = 0x07;
inline constexpr uint8_t kGcBitMask = 0x08;        // bits written from the CPU, rest latches
inline constexpr uint8_t kCrtcOverflow = 0x07;     // bit 4 line compare bit 8
inline constexpr uint8_t kCrtcMaxScanLine = 0x09;  // bits 0-4 scan lines per row - 1;
                                                   // bit 6 line compare bit 9
inline constexpr uint8_t kCrtcStartHigh = 0x0C;
inline constexpr uint8_t kCrtcStartLow = 0x0D;
inline constexpr uint8_t kCrtcOffset = 0x13;       // row pitch in character clocks / 2
inline constexpr uint8_t kCrtcUnderline = 0x14;    // bit 6 double-word addressing
inline constexpr uint8_t kCrtcModeControl = 0x17;  // bit 6 byte addressing
inline constexpr uint8_t kCrtcLineCompare = 0x18;  // bits 0-7 of the split line
inline constexpr uint8_t kAttrModeControl = 0x10;  // bit 5 split screen ignores panning
inline constexpr uint8_t kAttrOverscan = 0x11;     // the border colour
inline constexpr uint8_t kAttrPlaneEnable = 0x12;
inline constexpr uint8_t kAttrPaletteSource = 0x20;  // index bit 5: display on

// The index/data accesses the display code makes.
uint8_t read_indexed(Pc& pc, uint16_t port, uint8_t index);
void write_indexed(Pc& pc, uint16_t port, uint8_t index, uint8_t value);
void set_map_mask(Pc& pc, uint8_t planes);
void set_write_mode(Pc& pc, uint8_t mode);

}  // namespace vga

// YM3812 registers: the timers and chip-wide bits, then per operator (plus its
// offset) and per channel (plus its number).
namespace opl {

inline constexpr uint8_t kTest = 0x01;          // bit 5 enables the waveform select
inline constexpr uint8_t kTimer1 = 0x02;        // preset, 80 us steps
inline constexpr uint8_t kTimer2 = 0x03;        // preset, 320 us steps
inline constexpr uint8_t kTimerControl = 0x04;  // bit 7 resets the flags, 6/5 mask, 1/0 start
inline constexpr uint8_t kKeyboardSplit = 0x08;
inline constexpr uint8_t kOpCharacter = 0x20;  // tremolo, vibrato, sustain, KSR, multiple
inline constexpr uint8_t kOpLevel = 0x40;      // key scale level, attenuation
inline constexpr uint8_t kOpAttackDecay = 0x60;
inline constexpr uint8_t kOpSustainRelease = 0x80;
inline constexpr uint8_t kOpWaveform = 0xE0;
inline constexpr uint8_t kChFrequencyLow = 0xA0;
inline constexpr uint8_t kChKeyOnBlock = 0xB0;  // bit 5 key on, bits 2-4 block, 0-1 high
inline constexpr uint8_t kRhythm = 0xBD;
inline constexpr uint8_t kChFeedback = 0xC0;  // feedback, bit 0 additive connection
// An operator pair's carrier sits 3 above its modulator.
inline constexpr uint8_t kCarrier = 0x03;

}  // namespace opl

}  // namespace zog
