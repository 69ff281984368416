#include "pc/vga.hpp"

#include <gtest/gtest.h>

namespace zog {
namespace {

// Mode 0x13 reprogrammed to an unchained layout with `offset` and line compare `lc`.
Vga unchained(uint8_t offset, uint16_t lc) {
    Vga v;
    v.set_mode_13(true);
    v.out8(0x3C4, 4);
    v.out8(0x3C5, 0x06);
    v.out8(0x3D4, 0x14);
    v.out8(0x3D5, 0x00);
    v.out8(0x3D4, 0x17);
    v.out8(0x3D5, 0xE3);
    v.out8(0x3D4, 0x13);
    v.out8(0x3D5, offset);
    v.out8(0x3D4, 0x18);
    v.out8(0x3D5, uint8_t(lc));
    v.out8(0x3D4, 0x07);
    v.out8(0x3D5, uint8_t((lc & 0x100) ? 0x1F : 0x0F));
    v.out8(0x3D4, 0x09);
    v.out8(0x3D5, uint8_t((lc & 0x200) ? 0x41 : 0x01));
    return v;
}

void set_start(Vga& v, uint16_t start) {
    v.out8(0x3D4, 0x0C);
    v.out8(0x3D5, uint8_t(start >> 8));
    v.out8(0x3D4, 0x0D);
    v.out8(0x3D5, uint8_t(start));
    v.latch_start_address();
}

TEST(Vga, MapMaskSelectsPlanesInWriteMode0) {
    Vga v = unchained(0x28, 0x18F);
    v.out8(0x3C4, 2);
    v.out8(0x3C5, 0x05);  // planes 0 and 2
    v.write(100, 0xAB);
    EXPECT_EQ(v.plane(0, 100), 0xAB);
    EXPECT_EQ(v.plane(1, 100), 0x00);
    EXPECT_EQ(v.plane(2, 100), 0xAB);
    EXPECT_EQ(v.plane(3, 100), 0x00);
}

TEST(Vga, WriteMode1CopiesFourPixelsPerByteThroughTheLatches) {
    Vga v = unchained(0x30, 0x17F);
    for (int p = 0; p < 4; ++p) v.plane(p, 10) = uint8_t(0x10 + p);
    v.out8(0x3CE, 5);
    v.out8(0x3CF, 0x41);  // write mode 1
    v.read(10);
    v.write(2000, 0x00);  // the value written does not matter
    for (int p = 0; p < 4; ++p) EXPECT_EQ(v.plane(p, 2000), 0x10 + p) << "plane " << p;
    // The map mask still applies to latch writes.
    v.out8(0x3C4, 2);
    v.out8(0x3C5, 0x02);
    v.write(3000, 0x00);
    EXPECT_EQ(v.plane(1, 3000), 0x11);
    EXPECT_EQ(v.plane(0, 3000), 0x00);
}

TEST(Vga, ReadMapSelectChoosesThePlaneRead) {
    Vga v = unchained(0x28, 0x18F);
    for (int p = 0; p < 4; ++p) v.plane(p, 7) = uint8_t(p * 3);
    for (int p = 0; p < 4; ++p) {
        v.out8(0x3CE, 4);
        v.out8(0x3CF, uint8_t(p));
        EXPECT_EQ(v.read(7), p * 3);
    }
}

TEST(Vga, ScanOutUsesRowPitchAndLatchedStartAddress) {
    Vga v = unchained(0x30, 0x3FF);  // 96-byte rows, no split
    // Pixel (x, y) of a page at `start` is plane x%4, offset start + y*96 + x/4.
    const uint16_t start = 0x0A88;
    v.plane(1, uint16_t(start + 5 * 96 + 2)) = 77;  // x = 9, y = 5
    IndexedFrame f;
    set_start(v, start);
    v.scan_out(f);
    EXPECT_EQ(f[5 * 320 + 9], 77);
    EXPECT_EQ(f[5 * 320 + 8], 0);

    // A start address written but not yet latched does not move the picture.
    v.out8(0x3D4, 0x0D);
    v.out8(0x3D5, 0x00);
    v.scan_out(f);
    EXPECT_EQ(f[5 * 320 + 9], 77);
}

TEST(Vga, SplitScreenRestartsAtOffsetZeroAfterTheCompareLine) {
    Vga v = unchained(0x30, 0x17F);  // game layout: split at row 192
    set_start(v, 0x5A08);
    v.plane(0, 0) = 11;                            // status area row 0, x = 0
    v.plane(3, 7 * 96 + 79) = 12;                  // status area row 7, x = 319
    v.plane(2, uint16_t(0x5A08 + 191 * 96)) = 13;  // page row 191, x = 2
    IndexedFrame f;
    v.scan_out(f);
    EXPECT_EQ(f[192 * 320 + 0], 11);
    EXPECT_EQ(f[199 * 320 + 319], 12);
    EXPECT_EQ(f[191 * 320 + 2], 13);

    // The picture layout's compare value lies below the last line: no split.
    Vga pic = unchained(0x28, 0x18F);
    pic.plane(0, 199 * 80) = 21;
    pic.plane(0, 0) = 22;
    set_start(pic, 0);
    pic.scan_out(f);
    EXPECT_EQ(f[199 * 320], 21);
    EXPECT_EQ(f[0], 22);
}

TEST(Vga, DacAutoIncrementsAndKeepsSixBits) {
    Vga v;
    v.set_mode_13(true);
    v.out8(0x3C8, 254);
    for (uint8_t b : {1, 2, 3, 0x7F, 0xC5, 63, 9, 8, 7}) v.out8(0x3C9, b);
    EXPECT_EQ(v.dac(254), (std::array<uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(v.dac(255), (std::array<uint8_t, 3>{0x3F, 0x05, 63}));
    EXPECT_EQ(v.dac(0), (std::array<uint8_t, 3>{9, 8, 7}));  // the index wraps

    IndexedFrame f;
    f.fill(255);
    RgbFrame rgb;
    v.to_rgb(f, rgb);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 5 * 255 / 63);
}

TEST(Vga, AttributeFlipFlopIsResetByInputStatusRead) {
    Vga v;
    v.set_mode_13(true);
    v.out8(0x3C0, 0x10);  // index
    EXPECT_TRUE(v.attribute_flip_flop_data());
    v.in8(0x3DA, 0);  // back to index state
    EXPECT_FALSE(v.attribute_flip_flop_data());
    v.out8(0x3C0, 0x10);
    v.out8(0x3C0, 0x61);  // data
    EXPECT_EQ(v.attribute(0x10), 0x61);
    // Index written without bit 5 blanks the screen until 0x20 is written.
    EXPECT_FALSE(v.display_enabled());
    IndexedFrame f;
    f.fill(9);
    v.scan_out(f);
    EXPECT_EQ(f[1000], 0);
    v.out8(0x3C0, 0x20);
    EXPECT_TRUE(v.display_enabled());
}

TEST(Vga, RetraceBitFollowsThe70HzTiming) {
    Vga v;
    const PitTime f1 = frame_start(1), f700 = frame_start(700);
    EXPECT_EQ(f700, PitTime(kPitHz) * 10);  // 700 frames are ten seconds
    struct Case {
        PitTime t;
        bool retrace;
    };
    for (Case c : {Case{f1 - 1, false}, Case{f1, true}, Case{f1 + kRetraceCounts - 1, true},
                   Case{f1 + kRetraceCounts, false}, Case{f700 + 3, true}}) {
        EXPECT_EQ((v.in8(0x3DA, c.t) & 0x08) != 0, c.retrace) << "t=" << c.t;
    }
}

}  // namespace
}  // namespace zog
