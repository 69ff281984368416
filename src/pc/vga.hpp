#pragma once
// The VGA: 256 KB of video memory as four 64 KB planes, the register files the
// program programs, the DAC and the scan-out of one 320x200 frame.
#include <array>
#include <cstdint>

#include "pc/clock.hpp"
#include "pc/ports.hpp"

namespace zog {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kScanLines = 400;  // mode 0x13 double-scans its 200 rows

using IndexedFrame = std::array<uint8_t, kScreenWidth * kScreenHeight>;
using RgbFrame = std::array<uint8_t, kScreenWidth * kScreenHeight * 3>;

class Vga {
  public:
    Vga();

    // Ports io::kVgaFirst..io::kVgaLast. `now` gives input status 1 its retrace bit.
    void out8(uint16_t port, uint8_t value);
    uint8_t in8(uint16_t port, PitTime now);

    // CPU access to the A000 window at `offset`, through map mask, write mode,
    // latches and read map select.
    void write(uint16_t offset, uint8_t value);
    uint8_t read(uint16_t offset);

    // Mode 0x13 as the video BIOS sets it (chained, 320x200, default DAC).
    void set_mode_13(bool clear_memory);
    // Text mode 3: nothing this emulation shows; the screen scans out black.
    void set_text_mode();

    // Latch the display start as the hardware does at the start of retrace.
    void latch_start_address() { latched_start_ = start_address(); }
    // Indexed picture from memory and registers, using the latched start.
    void scan_out(IndexedFrame& out) const;
    // Indexed picture through the DAC (6-bit to 8-bit as v*255/63).
    void to_rgb(const IndexedFrame& in, RgbFrame& out) const;

    static bool in_retrace(PitTime now);
    // Input status 1 given whether a retrace is in progress.
    uint8_t input_status(bool retrace) {
        attr_data_next_ = false;  // the read resets the attribute flip-flop
        return retrace ? 0x09 : 0x00;
    }

    // Direct plane access for tests and fast drawing with the same result.
    uint8_t& plane(int p, uint16_t offset) { return planes_[p][offset]; }
    uint8_t plane(int p, uint16_t offset) const { return planes_[p][offset]; }
    std::array<uint8_t, 3> dac(int colour) const { return dac_[colour]; }

    // Register files, for the display code's read-modify-write and for tests.
    uint8_t sequencer(int i) const { return seq_[i & 7]; }
    uint8_t graphics(int i) const { return gc_[i & 0x0F]; }
    uint8_t attribute(int i) const { return attr_[i & 0x1F]; }
    bool attribute_flip_flop_data() const { return attr_data_next_; }

    // Decoded registers.
    //   CRTC 0x0C/0x0D  start address high/low
    //   CRTC 0x13       offset: row pitch in character clocks / 2
    //   CRTC 0x18       line compare bits 0-7; 0x07 bit 4 = bit 8; 0x09 bit 6 = bit 9
    //   CRTC 0x09       bits 0-4 maximum scan line (rows are that + 1 scan lines)
    //   CRTC 0x14       bit 6 double-word addressing
    //   CRTC 0x17       bit 6 byte (1) or word (0) addressing
    //   SEQ 0x02        map mask, SEQ 0x04 bit 3 chain-4
    //   GC 0x05         bits 0-1 write mode; GC 0x04 read map select; GC 0x08 bit mask
    //   ATTR index bit 5 palette address source: 0 blanks the screen
    uint16_t start_address() const {
        return uint16_t(crtc_[vga::kCrtcStartHigh] << 8 | crtc_[vga::kCrtcStartLow]);
    }
    uint16_t row_pitch() const { return uint16_t(crtc_[vga::kCrtcOffset] * 2); }
    uint16_t line_compare() const {
        return uint16_t(crtc_[vga::kCrtcLineCompare] | (crtc_[vga::kCrtcOverflow] & 0x10) << 4 |
                        (crtc_[vga::kCrtcMaxScanLine] & 0x40) << 3);
    }
    int scan_lines_per_row() const { return (crtc_[vga::kCrtcMaxScanLine] & 0x1F) + 1; }
    int address_shift() const {
        if (crtc_[vga::kCrtcUnderline] & 0x40) return 2;
        return (crtc_[vga::kCrtcModeControl] & 0x40) ? 0 : 1;
    }
    bool chain4() const { return seq_[vga::kSeqMemoryMode] & 0x08; }
    uint8_t map_mask() const { return seq_[vga::kSeqMapMask] & 0x0F; }
    int write_mode() const { return gc_[vga::kGcMode] & 3; }
    bool display_enabled() const { return attr_index_ & vga::kAttrPaletteSource; }

  private:
    friend struct StateFields;  // a saved state's reader and writer
    std::array<std::array<uint8_t, 65536>, 4> planes_{};
    std::array<uint8_t, 4> latch_{};
    std::array<uint8_t, 8> seq_{};
    std::array<uint8_t, 32> crtc_{};
    std::array<uint8_t, 16> gc_{};
    std::array<uint8_t, 32> attr_{};
    std::array<std::array<uint8_t, 3>, 256> dac_{};
    uint8_t seq_index_ = 0, crtc_index_ = 0, gc_index_ = 0, attr_index_ = 0;
    bool attr_data_next_ = false;
    uint8_t dac_write_index_ = 0, dac_read_index_ = 0;
    int dac_write_component_ = 0, dac_read_component_ = 0;
    std::array<uint8_t, 3> dac_pending_{};
    uint16_t latched_start_ = 0;
    bool graphics_mode_ = false;
};

}  // namespace zog
