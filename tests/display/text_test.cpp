/*
 * Checks text layout without any graphics: draw_text is given a drawer that only records sprite
 * numbers and positions, and the tests compare that list and the returned end position with the
 * expected ones. The mapping from byte to sprite is also tested directly.
 */
#include "display/text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zog {
namespace {

struct Glyph {
    int16_t sprite, x, y;
    bool operator==(const Glyph&) const = default;
};

struct Recorder final : GlyphDrawer {
    std::vector<Glyph> glyphs;
    void draw_glyph(int16_t sprite, int16_t x, int16_t y) override {
        glyphs.push_back({sprite, x, y});
    }
};

// Goes through std::string because the texts contain zero bytes, which end a text.
std::vector<uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// 0xFE centres a line of 16-pixel characters on 320 pixels, trailing spaces included: nine
// characters take 144, so the line starts at (320 - 144) / 2 = 88.
TEST(Text, LinesStartAtTheLeftOrCentred) {
    struct Case {
        std::string text;
        int16_t x;
    } cases[] = {
        {"\xFEKOD :    ", 88},
        {"\xFE" + std::string(20, 'A'), 0},
        {"\xFE"
         "A",
         152},
        {"KOD", 0},
    };
    for (const Case& c : cases) {
        Recorder r;
        const auto text = bytes(c.text + '\0');
        draw_text(r, text, 0, 10);
        ASSERT_FALSE(r.glyphs.empty()) << c.text;
        EXPECT_EQ(r.glyphs.front().x, c.x) << c.text;
        EXPECT_EQ(r.glyphs.back().x, c.x + 16 * int(r.glyphs.size() - 1)) << c.text;
    }
}

// 0xFD moves down 8 rows and 0x0D 16, both back to x = 0: from 100, B lands at 108 and C at 124.
TEST(Text, LineStepsHalfStepsAndTheEnd) {
    struct Case {
        std::string text;
        std::vector<Glyph> glyphs;
        int16_t end_y;
    } cases[] = {
        {std::string("\xFD"
                     "A\0",
                     3),
         {{632, 0, 108}},
         108},
        {std::string("A\r\rB\0", 5), {{632, 0, 100}, {633, 0, 132}}, 132},
        {std::string("A\xFD"
                     "B\rC\0",
                     6),
         {{632, 0, 100}, {633, 0, 108}, {634, 0, 124}},
         124},
        {std::string("\0", 1), {}, 100},
        {"AB", {{632, 0, 100}, {633, 16, 100}}, 100},  // the span's end ends it too
    };
    for (const Case& c : cases) {
        Recorder r;
        const auto text = bytes(c.text);
        const TextPosition end = draw_text(r, text, 0, 100);
        EXPECT_EQ(r.glyphs, c.glyphs);
        EXPECT_EQ(end.y, c.end_y);
        EXPECT_TRUE(end.ended);
    }
}

// Sprites follow the byte plus 567, so 'A' (65) is 632 and 0x5C (92) is 659, which 0x99 shares.
TEST(Text, UmlautCapitalsShareTheBracketGlyphsAndOtherBytesDrawNothing) {
    struct Case {
        uint8_t byte;
        int16_t sprite;
    } cases[] = {{0x20, 599},      {'A', 632},       {0x5E, 661},     {0x8E, 658},
                 {0x99, 659},      {0x9A, 660},      {0x5C, 659},     {'a', kNoGlyph},
                 {0x1F, kNoGlyph}, {0xFF, kNoGlyph}, {0x7F, kNoGlyph}};
    for (const Case& c : cases) EXPECT_EQ(glyph_sprite(c.byte), c.sprite) << int(c.byte);

    Recorder r;
    // The two bytes without a glyph still take 16 pixels each, so B lands at x = 48.
    const std::vector<uint8_t> text = {'A', 'a', 0xC3, 'B', 0};
    draw_text(r, text, 0, 0);
    EXPECT_EQ(r.glyphs, (std::vector<Glyph>{{632, 0, 0}, {633, 48, 0}}));
}

}  // namespace
}  // namespace zog
