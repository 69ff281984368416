/*
 * Emulates a VGA at register level. out8 stores port writes in the register files, and write, read
 * and scan_out decode those registers afresh on each call, so a change shows in the next access or
 * frame. The display start is the exception: scan_out uses latched_start_, which follows the
 * registers when latch_start_address is called. CPU reads fill four latches that later writes mix
 * into memory, so the order of reads and writes matters. Planes hold colour indices, and to_rgb
 * applies the DAC afterwards.
 */
#include "pc/vga.hpp"

#include <algorithm>

#include "pc/dac.hpp"

namespace zog {

namespace {

// Indexed by CRTC register number, because set_mode_13 copies it to the start of crtc_; the
// registers past the end stay 0.
constexpr std::array<uint8_t, 25> kMode13Crtc = {
    0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x9C, 0x0E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF};
constexpr std::array<uint8_t, 9> kMode13Graphics = {0x00, 0x00, 0x00, 0x00, 0x00,
                                                    0x40, 0x05, 0x0F, 0xFF};

// The shifts run in int and the cast drops the overflow: 0x81 turned by 1 gives 0x40 | 0x4080,
// which is cut to 0xC0.
uint8_t rotate_right(uint8_t v, int n) {
    n &= 7;
    return n == 0 ? v : uint8_t(v >> n | v << (8 - n));
}

// The BIOS's start-up colours: sixteen text colours, a grey ramp, a 6x6x6 cube.
std::array<uint8_t, 3> default_colour(int i) {
    if (i < 16) {
        // Bit 3 raises all three components by 21, so colour 12 becomes {63, 21, 21}.
        uint8_t hi = (i & 8) ? 21 : 0;
        auto c = [&](int bit) { return uint8_t(((i & bit) ? 42 : 0) + hi); };
        // The general rule would give {42, 42, 0}, a dark yellow, so this case has to come before
        // it.
        if (i == 6) return {42, 21, 0};  // brown, as every VGA BIOS has it
        return {c(4), c(2), c(1)};
    }
    if (i < 32) {
        // Integer division cuts the steps but still reaches both ends: 16 gives 0, 17 gives 4 and
        // 31 gives 63.
        uint8_t g = uint8_t((i - 16) * 63 / 15);
        return {g, g, g};
    }
    if (i < 248) {
        int n = i - 32;
        // Red changes slowest and blue fastest, in levels 0, 12, 25, 37, 50 and 63. Index 247 has
        // n = 215, which gives full white.
        return {uint8_t(n / 36 * 63 / 5), uint8_t(n / 6 % 6 * 63 / 5), uint8_t(n % 6 * 63 / 5)};
    }
    return {0, 0, 0};
}

}  // namespace

Vga::Vga() {
    set_text_mode();
}

// Planes, attribute registers and DAC keep their contents. The screen goes black because scan_out
// tests graphics_mode_ before it looks at memory.
void Vga::set_text_mode() {
    graphics_mode_ = false;
    seq_ = {0x03, 0x00, 0x03, 0x00, 0x02, 0, 0, 0};
    crtc_.fill(0);
    crtc_[vga::kCrtcMaxScanLine] = 0x4F;
    crtc_[vga::kCrtcOffset] = 0x28;
    crtc_[vga::kCrtcModeControl] = 0xA3;
    crtc_[vga::kCrtcLineCompare] = 0xFF;
    gc_.fill(0);
    gc_[vga::kGcBitMask] = 0xFF;
    attr_index_ = 0x20;
    attr_data_next_ = false;
}

// Resets the registers, palette and latches, but keeps the planes when clear_memory is false. The
// selected sequencer, CRTC and graphics indices also survive.
void Vga::set_mode_13(bool clear_memory) {
    graphics_mode_ = true;
    seq_ = {0x03, 0x01, 0x0F, 0x00, 0x0E, 0, 0, 0};
    crtc_.fill(0);
    std::copy(kMode13Crtc.begin(), kMode13Crtc.end(), crtc_.begin());
    gc_.fill(0);
    std::copy(kMode13Graphics.begin(), kMode13Graphics.end(), gc_.begin());
    attr_.fill(0);
    for (int i = 0; i < 16; ++i) attr_[i] = uint8_t(i);
    attr_[vga::kAttrModeControl] = 0x41;
    attr_[vga::kAttrPlaneEnable] = 0x0F;
    // Bit 5 must be set, or display_enabled would report a blanked screen.
    attr_index_ = 0x20;
    attr_data_next_ = false;
    for (int i = 0; i < 256; ++i) dac_[i] = default_colour(i);
    dac_write_index_ = dac_read_index_ = 0;
    dac_write_component_ = dac_read_component_ = 0;
    latch_.fill(0);
    if (clear_memory)
        for (auto& p : planes_) p.fill(0);
    // Set directly so that the first frame starts at offset 0 without waiting for
    // latch_start_address.
    latched_start_ = 0;
}

bool Vga::in_retrace(PitTime now) {
    // Retrace is placed at the start of a frame: it lasts for the first kRetraceCounts clock
    // counts.
    return now - frame_start(frame_at(now)) < kRetraceCounts;
}

void Vga::out8(uint16_t port, uint8_t value) {
    switch (port) {
        case vga::kAttribute:
            // Index and data share this port and alternate. Reading input status 1 makes the next
            // write an index again, so a program does that first to be sure of the order. The
            // index keeps bit 5, which enables the display: selecting register 0x10 without it
            // blanks the picture until an index with 0x20 is written.
            if (attr_data_next_)
                attr_[attr_index_ & 0x1F] = value;
            else
                attr_index_ = value & 0x3F;
            attr_data_next_ = !attr_data_next_;
            break;
        case vga::kSequencer:
            seq_index_ = value & 7;
            break;
        case vga::kSequencerData:
            seq_[seq_index_] = value;
            break;
        case vga::kDacReadIndex:
            dac_read_index_ = value;
            dac_read_component_ = 0;
            break;
        case vga::kDacWriteIndex:
            dac_write_index_ = value;
            dac_write_component_ = 0;
            break;
        case vga::kDacData:
            // The components wait in dac_pending_ until the third arrives, so a half-written
            // colour is never displayed. Writing the index again restarts the triple.
            dac_pending_[dac_write_component_] = value & 0x3F;
            if (++dac_write_component_ == 3) {
                dac_[dac_write_index_] = dac_pending_;
                ++dac_write_index_;  // wraps at 256 like the DAC's counter
                dac_write_component_ = 0;
            }
            break;
        case vga::kGraphics:
            gc_index_ = value & 0x0F;
            break;
        case vga::kGraphicsData:
            gc_[gc_index_] = value;
            break;
        case vga::kCrtc:
            crtc_index_ = value & 0x1F;
            break;
        case vga::kCrtcData:
            crtc_[crtc_index_] = value;
            break;
        default:
            break;
    }
}

// Reads can change state: DAC data steps through the components and then to the next colour, and
// input status 1 resets the attribute flip-flop.
uint8_t Vga::in8(uint16_t port, PitTime now) {
    switch (port) {
        case vga::kAttribute:
            return attr_index_;
        case vga::kAttributeRead:
            return attr_[attr_index_ & 0x1F];
        case vga::kSequencer:
            return seq_index_;
        case vga::kSequencerData:
            return seq_[seq_index_];
        case vga::kDacWriteIndex:
            return dac_write_index_;
        case vga::kDacData: {
            uint8_t v = dac_[dac_read_index_][dac_read_component_];
            if (++dac_read_component_ == 3) {
                ++dac_read_index_;
                dac_read_component_ = 0;
            }
            return v;
        }
        case vga::kMiscOutputRead:
            return 0x63;
        case vga::kGraphics:
            return gc_index_;
        case vga::kGraphicsData:
            return gc_[gc_index_];
        case vga::kCrtc:
            return crtc_index_;
        case vga::kCrtcData:
            return crtc_[crtc_index_];
        case vga::kInputStatus1:
            return input_status(in_retrace(now));  // bit 3 retrace, bit 0 inactive
        default:
            return 0xFF;
    }
}

void Vga::write(uint16_t offset, uint8_t value) {
    uint8_t mask = map_mask();
    uint16_t at = offset;
    // In chain-4 the low two offset bits choose the plane and are cleared from the address: offset
    // 5 goes to plane 1 at offset 4. The map mask can still block that plane.
    if (chain4()) {
        mask &= uint8_t(1 << (offset & 3));
        at = uint16_t(offset & 0xFFFC);
    }
    const int mode = write_mode();
    const uint8_t bit_mask = gc_[vga::kGcBitMask];
    const uint8_t rotated = rotate_right(value, gc_[vga::kGcDataRotate] & 7);
    const int function = (gc_[vga::kGcDataRotate] >> 3) & 3;
    for (int p = 0; p < 4; ++p) {
        if (!(mask & (1 << p))) continue;
        uint8_t v;
        uint8_t bits = bit_mask;
        switch (mode) {
            // Mode 1 copies the latches straight to memory, so the continue skips the logical
            // function and the bit mask.
            case 1:
                planes_[p][at] = latch_[p];
                continue;
            // Mode 2 spreads the low four bits of the value over the planes, one bit filling eight
            // pixels.
            case 2:
                v = (value & (1 << p)) ? 0xFF : 0x00;
                break;
            case 3:
                v = (gc_[vga::kGcSetReset] & (1 << p)) ? 0xFF : 0x00;
                // Mode 3 takes its colour from set/reset and uses the rotated CPU byte to narrow
                // the bit mask.
                bits &= rotated;
                break;
            default:
                v = (gc_[vga::kGcEnableSetReset] & (1 << p))
                        ? ((gc_[vga::kGcSetReset] & (1 << p)) ? 0xFF : 0x00)
                        : rotated;
                break;
        }
        switch (function) {
            case 1:
                v &= latch_[p];
                break;
            case 2:
                v |= latch_[p];
                break;
            case 3:
                v ^= latch_[p];
                break;
            default:
                break;
        }
        // Bits outside the mask come from the latch, not from the memory being written, so a
        // caller must read the address first to keep them. With bits 0x0F, v 0xFF and latch 0x30
        // the result is 0x3F.
        planes_[p][at] = uint8_t((v & bits) | (latch_[p] & ~bits));
    }
}

uint8_t Vga::read(uint16_t offset) {
    uint16_t at = chain4() ? uint16_t(offset & 0xFFFC) : offset;
    // All four latches load before the result is chosen, because a later write may need them
    // whatever this read returns.
    for (int p = 0; p < 4; ++p) latch_[p] = planes_[p][at];
    if (chain4()) return latch_[offset & 3];
    if (gc_[vga::kGcMode] & 0x08) {
        // Read mode 1: colour compare against GC 2 over the planes GC 7 cares about.
        uint8_t equal = 0xFF;
        for (int p = 0; p < 4; ++p) {
            if (!(gc_[vga::kGcColourDontCare] & (1 << p))) continue;
            uint8_t want = (gc_[vga::kGcColourCompare] & (1 << p)) ? 0xFF : 0x00;
            // A bit stays set when its pixel matches on the compared planes. With no plane
            // selected the result is 0xFF.
            equal &= uint8_t(~(latch_[p] ^ want));
        }
        return equal;
    }
    return latch_[gc_[vga::kGcReadMap] & 3];
}

void Vga::scan_out(IndexedFrame& out) const {
    if (!graphics_mode_ || !display_enabled()) {
        out.fill(graphics_mode_ ? attr_[vga::kAttrOverscan] : 0);
        return;
    }
    const int shift = address_shift();
    const uint16_t pitch = row_pitch();
    const int lines_per_row = scan_lines_per_row();
    const int compare = line_compare();
    uint16_t row_start = latched_start_;
    int row_scan = 0;
    // Walks 400 scan lines but draws on the even ones, giving 200 rows; odd lines still advance
    // the row counters.
    for (int s = 0; s < kScanLines; ++s) {
        if (s % 2 == 0) {
            uint8_t* dst = &out[size_t(s / 2) * kScreenWidth];
            for (int c = 0; c < kScreenWidth / 4; ++c) {
                // Both casts wrap at 64 KB as the address counter does. With shift 2, column group
                // 1 of row start 80 reads offset 324.
                uint16_t at = uint16_t(uint16_t(row_start + c) << shift);
                for (int p = 0; p < 4; ++p) *dst++ = planes_[p][at];
            }
        }
        if (s == compare) {
            // The split screen: the line after the compare line restarts at offset 0.
            row_start = 0;
            row_scan = 0;
            // Skips the row advance, so the next line is the first scan line of the row at offset
            // 0.
            continue;
        }
        if (++row_scan >= lines_per_row) {
            row_scan = 0;
            row_start = uint16_t(row_start + pitch);
        }
    }
}

// Converts the 256 colours once and then looks pixels up, so one palette applies to the whole
// picture.
void Vga::to_rgb(const IndexedFrame& in, RgbFrame& out) const {
    std::array<std::array<uint8_t, 3>, 256> rgb;
    for (int i = 0; i < 256; ++i)
        for (int k = 0; k < 3; ++k) rgb[i][k] = dac_level(dac_[i][k]);
    for (size_t i = 0; i < in.size(); ++i) {
        const auto& c = rgb[in[i]];
        out[i * 3] = c[0];
        out[i * 3 + 1] = c[1];
        out[i * 3 + 2] = c[2];
    }
}

}  // namespace zog
