/*
 * Checks the palette compiler and the water surface compiler, both of which turn source text into
 * a fixed block of bytes and report faults as text. Good input is compiled once, and picked bytes
 * are compared with values worked out by hand. Bad input goes through only_fault, which runs one
 * compile on fresh diagnostics and returns the text that has to match the expected message, line
 * number included.
 */
#include <gtest/gtest.h>

#include "palette_compiler.hpp"
#include "water_surface.hpp"

namespace zog::palettec {
namespace {

// The one fault that `compile` reports, as the tool prints it.
template <class Compile>
std::string only_fault(Compile compile) {
    tools::Diagnostics out("zog-palettec");
    EXPECT_FALSE(compile(out));
    // Returning the count makes the caller's comparison fail with the number of faults in view,
    // and keeps front() away from an empty list.
    if (out.error_count() != 1) return std::to_string(out.error_count()) + " faults";
    return out.all().front().text();
}

std::string full_palette(const std::string& extra = "") {
    std::string s = "# test palette\n";
    for (int i = 0; i < 64; ++i)
        s += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(63 - i) + " 20\n";
    return s + extra;
}

TEST(PaletteCompiler, TwinsFollowTheRuleUnlessOverriddenAndTheTopHalfRepeats) {
    PaletteBlock b;
    tools::Diagnostics out("zog-palettec");
    ASSERT_TRUE(
        compile_palette(full_palette("tint 50 50 100 0 0 10\nwater 5 = 1 2 3\n"), "p", b, out));
    EXPECT_EQ(b[10 * 3], 10);
    EXPECT_EQ(b[10 * 3 + 1], 53);
    // twin of 10: (10*50/100, 53*50/100, min(63, 20*100/100+10))
    EXPECT_EQ(b[74 * 3], 5);
    EXPECT_EQ(b[74 * 3 + 1], 26);
    EXPECT_EQ(b[74 * 3 + 2], 30);
    // The twin of 5 is colour 64 + 5 = 69. The tint alone would give it 5 * 50 / 100 = 2 here; the
    // water line sets 1.
    EXPECT_EQ(b[69 * 3], 1);
    EXPECT_EQ(b[69 * 3 + 2], 3);
    for (size_t i = 0; i < 384; ++i) ASSERT_EQ(b[384 + i], b[i]);
}

TEST(PaletteCompiler, FaultsNameTheLine) {
    struct Case {
        std::string text;
        std::string message;
    };
    // In the last case colours 2..63 are missing as well, yet one fault is expected, for the first
    // gap, and without a line number.
    for (const Case& c : {
             Case{full_palette("64 1 2 3\n"),
                  "p:66: error: expected a colour 0..63, \"water N\" or \"tint\", not \"64\""},
             Case{full_palette("water 3 = 1 2\n"), "p:66: error: colour 3 needs three components"},
             Case{full_palette("3 1 2 3\n"), "p:66: error: colour 3 is given twice"},
             Case{full_palette("water 3 = 1 2 64\n"),
                  "p:66: error: components must be 0..63 (6-bit)"},
             Case{full_palette("tint 1 2 3\n"),
                  "p:66: error: tint needs six numbers: three percentages, three additions"},
             Case{"0 0 0 0\n", "p: error: colour 1 is not defined"},
         }) {
        PaletteBlock b;
        EXPECT_EQ(only_fault([&](tools::Diagnostics& out) {
                      return compile_palette(c.text, "p", b, out);
                  }),
                  c.message);
    }
}

}  // namespace
}  // namespace zog::palettec

namespace zog::palettec {
namespace {

TEST(WaterSurface, ThreePhasesOf320ColoursFromTheSurfaceRange) {
    std::string text;
    // The phases come out of order to show that rows are placed by phase number: in order of
    // appearance rows[0] would be 0x54 + 2.
    for (int p : {2, 0, 1}) {
        text += "phase " + std::to_string(p) + "\n";
        for (int i = 0; i < 320; ++i) text += char('0' + (i + p) % 5);
        text += "\n";
    }
    SurfaceRows rows;
    tools::Diagnostics diagnostics("zog-palettec");
    ASSERT_TRUE(compile_water_surface(text, "w", rows, diagnostics));
    EXPECT_EQ(rows[0], 0x54);
    EXPECT_EQ(rows[320 + 3], 0x54 + 4);
    EXPECT_EQ(rows[640 + 319], 0x54 + (319 + 2) % 5);

    struct Case {
        std::string text, message;
    };
    for (const Case& c :
         {Case{"phase 3\n", "w:1: error: expected \"phase 0\", \"phase 1\" or \"phase 2\""},
          Case{"0123\n", "w:1: error: colours before the first \"phase\" line"},
          Case{"phase 0\n0125\n", "w:2: error: '5' is not a surface colour 0..4"},
          Case{"phase 0\nphase 0\n", "w:2: error: phase 0 is given twice"},
          Case{"phase 0\n012\n", "w: error: phase 0 has 3 colours, not 320"}}) {
        EXPECT_EQ(only_fault([&](tools::Diagnostics& out) {
                      return compile_water_surface(c.text, "w", rows, out);
                  }),
                  c.message);
    }
}

}  // namespace
}  // namespace zog::palettec
