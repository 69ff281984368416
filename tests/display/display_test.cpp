/*
 * Runs the display, wait and palette routines on an emulated PC and checks the result in the VGA's
 * registers, in its memory or in the frame it shows. Each test has a machine of its own and sets
 * video mode 13h before anything else. What a flip changes on screen can be checked only after
 * time has moved on to the next frame, so the tests advance the clock before they read a shown
 * frame.
 */
#include "display/display.hpp"

#include <gtest/gtest.h>

#include "display/palette.hpp"
#include "driver_fixture.hpp"
#include "host/demo_journal.hpp"
#include "input/keyboard.hpp"

namespace zog {
namespace {

class GameLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        m.pc.bios().set_video_mode(0x13);
        set_game_display(m.pc, m.display);
    }
    // Marks every pixel of the background page, margins included, with `colour`.
    void paint_background(uint8_t colour) {
        // A row is 384 pixels, 32 of margin on each side of the visible 320; at four pixels per
        // address that makes the 96 bytes of row_bytes. The 20 rows above the page are painted
        // too.
        for (int y = -20; y < 192; ++y)
            for (int x = -32; x < 352; ++x) m.pixel(d().background_page, x, y) = colour;
    }
    Display& d() { return m.display; }
    // Runs up to the start of the next frame, so a flip made just before is already visible. The
    // frame is returned by value, so one kept from an earlier call can be compared with a later
    // one.
    IndexedFrame shown_now() {
        m.pc.advance(uint32_t(frame_start(m.pc.frame() + 1) - m.pc.now()));
        return m.pc.shown_frame();
    }
    DriverMachine m;
};

TEST_F(GameLayout, SetUpGivesThePagesAndRegisters) {
    EXPECT_EQ(d().page_rows, 192);
    // 192 rows of 96 bytes.
    EXPECT_EQ(d().page_bytes, 18432);
    EXPECT_EQ(d().row_bytes, 96);
    // set-up ends with one flip
    EXPECT_EQ(d().shown_page, kGameDrawPage);
    EXPECT_EQ(d().draw_page, kGameShownPage);
    EXPECT_EQ(m.pc.vga().line_compare(), 0x17F);
    EXPECT_EQ(m.pc.vga().row_pitch(), 96);
    EXPECT_EQ(m.pc.vga().address_shift(), 0);
    EXPECT_FALSE(m.pc.vga().chain4());
    EXPECT_TRUE(m.pc.vga().display_enabled());
    // Bit 5 of the attribute mode register keeps pixel panning out of the part below the split.
    EXPECT_TRUE(m.pc.vga().attribute(0x10) & 0x20);
}

TEST_F(GameLayout, FlipTwiceGivesBackThePagesAndTheStartMovesAtRetrace) {
    const uint16_t shown = d().shown_page, draw = d().draw_page;
    m.pixel(draw, 10, 10) = 5;
    flip_pages(m.pc, m.display);
    // Pages are named by their start address, and the register holds the new one at once; the
    // picture follows with the next frame.
    EXPECT_EQ(m.pc.vga().start_address(), draw);
    EXPECT_EQ(shown_now()[10 * 320 + 10], 5);
    flip_pages(m.pc, m.display);
    EXPECT_EQ(d().shown_page, shown);
    EXPECT_EQ(d().draw_page, draw);
    EXPECT_EQ(shown_now()[10 * 320 + 10], 0);
}

TEST_F(GameLayout, StatusAreaIsShownWhicheverPageIs) {
    // The first and the last visible byte of the status area. Its eight rows end at 8 * 96 - 1 =
    // 0x2FF, and the last 16 bytes of each row lie beyond the 80 that are shown. Offset 751 is
    // byte 79 of row 7, so its plane 0 pixel is x = 316.
    for (uint16_t off : {0, 0x2FF - 16}) m.pc.vga().plane(0, off) = 9;
    for (int flip = 0; flip < 2; ++flip) {
        IndexedFrame f = shown_now();
        EXPECT_EQ(f[192 * 320 + 0], 9);
        EXPECT_EQ(f[199 * 320 + (0x2FF - 16 - 7 * 96) * 4], 9);
        flip_pages(m.pc, m.display);
    }
}

TEST_F(GameLayout, RestoreRectWidensToWholeFourPixelGroups) {
    struct Case {
        int16_t x, w;
        int first, last;  // pixels copied
    };
    // For x = 3 and w = 2 the pixels 3 and 4 lie in two groups, so 0 to 7 are copied; x = -3 must
    // round down to -4, not towards zero.
    for (Case c : {Case{5, 1, 4, 7}, Case{-3, 6, -4, 3}, Case{0, 4, 0, 3}, Case{3, 2, 0, 7}}) {
        paint_background(7);
        for (int x = -32; x < 352; ++x) m.pixel(d().draw_page, x, 50) = 0;
        restore_rect(m.pc, m.display, c.x, 50, c.w, 1);
        for (int x = -32; x < 352; ++x)
            EXPECT_EQ(m.pixel(d().draw_page, x, 50), (x >= c.first && x <= c.last) ? 7 : 0)
                << "x=" << c.x << " w=" << c.w << " pixel " << x;
    }
    // In another write mode, later plain pixel writes would not store the colour they are given.
    EXPECT_EQ(m.pc.vga().write_mode(), 0);
}

// The background holds 3 everywhere and the visible part of the draw page 0, so a copy that strays
// out of the margins leaves a 3 where the last loop expects 0.
TEST_F(GameLayout, MarginsBelongToNobodysVisibleArea) {
    paint_background(3);
    const uint16_t other = d().shown_page;
    IndexedFrame before = shown_now();
    restore_rect(m.pc, m.display, -32, -20, 32,
                 212);                                 // left margin and the rows above the page
    restore_rect(m.pc, m.display, 320, -20, 32, 212);  // right margin
    restore_rect(m.pc, m.display, -32, -20, 384, 20);  // the 20 rows above
    EXPECT_EQ(d().shown_page, other);
    EXPECT_EQ(shown_now(), before);  // the shown page is untouched
    flip_pages(m.pc, m.display);
    IndexedFrame after = shown_now();
    // Stops at row 192, because the rows below come from the status area and not from the flipped
    // page.
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(after[size_t(y * 320 + x)], 0) << x << "," << y;
}

TEST_F(GameLayout, SaveBackgroundAndRestorePageCopyTheWholePage) {
    // One pixel per row, seven columns further right each time (row 50 has it at 350 % 320 = 30),
    // so a wrong row pitch or a missed row shows.
    for (int y = 0; y < 192; ++y) m.pixel(d().draw_page, (y * 7) % 320, y) = uint8_t(y);
    save_background(m.pc, m.display);
    flip_pages(m.pc, m.display);
    // After the flip this fills the other page, which the test never wrote itself, so the pixels
    // can only have come through the background page.
    restore_page(m.pc, m.display);
    for (int y = 0; y < 192; ++y) EXPECT_EQ(m.pixel(d().draw_page, (y * 7) % 320, y), y);
}

TEST(PictureLayout, CopyPictureShowsThePictureRowByRow) {
    DriverMachine m;
    m.pc.bios().set_video_mode(0x13);
    set_picture_display(m.pc, m.display);
    EXPECT_EQ(m.display.page_bytes, 16000);
    // 251 divides neither the row length nor the plane count: the next row starts at 320 % 251 =
    // 69, so a shifted row or swapped plane gives wrong values.
    for (size_t i = 0; i < kPicturePixels; ++i) m.picture[i] = uint8_t(i % 251);
    copy_picture_to_page(m.pc, m.display, m.picture);
    flip_pages(m.pc, m.display);
    m.pc.advance(uint32_t(frame_start(m.pc.frame() + 1) - m.pc.now()));
    const IndexedFrame& f = m.pc.shown_frame();
    // 997 leaves 1 when divided by 4, so the samples visit the four planes in turn. They miss the
    // last pixel, which is checked separately below.
    for (size_t i = 0; i < kPicturePixels; i += 997) ASSERT_EQ(f[i], i % 251) << i;
    EXPECT_EQ(f[199 * 320 + 319], (199 * 320 + 319) % 251);
}

TEST(Waits, KeyReleaseEndsAWaitEarlyAndTimeoutsAnswerSpace) {
    DriverMachine m;
    m.pc.bios().set_video_mode(0x13);
    m.install_keyboard();
    // A key that is already down and stays down must not end the wait, so the first one runs its
    // full 30 frames and answers 0x39, the space key's code.
    m.bytes({0x1E});  // A held before the wait starts
    uint64_t start = m.pc.frame();
    WaitResult r = wait_frames_or_input(m.pc, m.keyboard, m.joystick, 30);
    EXPECT_TRUE(r.timed_out);
    EXPECT_EQ(r.code, 0x39);
    EXPECT_EQ(m.pc.frame() - start, 30u);

    // A released ten frames into the next wait.
    Demo release;
    release.events = {{frame_start(m.pc.frame() + 10), *key_by_name("A"), false}};
    // Well past the 30 frames of the wait, so the demo does not end during it.
    release.end = frame_start(m.pc.frame() + 100);
    DemoPlayer player(release);
    m.pc.attach_input_source(&player);
    start = m.pc.frame();
    r = wait_frames_or_input(m.pc, m.keyboard, m.joystick, 30);
    EXPECT_EQ(m.pc.frame() - start, 10u);
    EXPECT_FALSE(r.timed_out);
    // The release code of A: 0x1E with bit 7 set.
    EXPECT_EQ(r.code, 0x9E);
}

TEST(Fades, FadeTakes65FramesAndReachesItsEndsExactly) {
    DriverMachine m;
    m.pc.bios().set_video_mode(0x13);
    auto& src = m.palette.source_palette;
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i % 64);
    uint64_t start = m.pc.frame();
    fade_in(m.pc, m.palette);
    EXPECT_EQ(m.pc.frame() - start, 65u);
    EXPECT_EQ(m.palette.work_palette, src);
    // Colour 216 is the last one that the fades write.
    EXPECT_EQ(m.pc.vga().dac(216)[2], src[216 * 3 + 2]);
    start = m.pc.frame();
    fade_out(m.pc, m.palette);
    EXPECT_EQ(m.pc.frame() - start, 65u);
    for (int c = 0; c < 217; ++c) EXPECT_EQ(m.pc.vga().dac(c), (std::array<uint8_t, 3>{}));
}

TEST(Fades, ScalingTruncatesAndColoursAbove216StayBlack) {
    DriverMachine m;
    m.pc.bios().set_video_mode(0x13);
    m.palette.source_palette.fill(63);
    // Gives colours 217 to 255 a known black; as the source is 63 throughout, a write to them
    // would show at full level.
    blank_palette(m.pc);
    set_faded_palette(m.pc, m.palette, 4);
    // 63 * 4 / 256 is just under 1 and gives 0; level 128 gives 31.5, cut to 31; level 256 gives
    // the full 63.
    EXPECT_EQ(m.palette.work_palette[0], 0);
    set_faded_palette(m.pc, m.palette, 128);
    EXPECT_EQ(m.palette.work_palette[0], 31);
    set_faded_palette(m.pc, m.palette, 256);
    EXPECT_EQ(m.pc.vga().dac(216)[0], 63);
    for (int c = 217; c < 256; ++c) EXPECT_EQ(m.pc.vga().dac(c), (std::array<uint8_t, 3>{}));
}

TEST(Fades, GamePaletteRepeatsItsFirstHalf) {
    DriverMachine m;
    PaletteBytes game{};
    for (size_t i = 0; i < game.size(); ++i) game[i] = uint8_t((i * 7) % 64);
    load_game_palette(m.palette, game);
    const auto& s = m.palette.source_palette;
    // Colour 128 + n starts at byte 384 + 3n, so colour 133 at bytes 399 to 401 must equal colour
    // 5 at bytes 15 to 17.
    for (size_t n = 0; n < 128; ++n)
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(s[(128 + n) * 3 + k], s[n * 3 + k]);
}

}  // namespace
}  // namespace zog
