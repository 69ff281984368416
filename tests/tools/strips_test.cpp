/*
 * Strip lists are text that names animation sequences of sprite numbers. The tests parse them,
 * split them by figure and draw one as a sheet. Parsing comes first, since both splitting and
 * drawing take the parsed list. The drawing test builds a tiny sprite set and a palette whose red
 * value reveals the colour index, so pixels can be counted without a stored picture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/byte_order.hpp"
#include "strips/strip_list.hpp"
#include "strips/strip_sheet.hpp"

namespace zog::strips {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// 299x3 repeats one frame and 300..302 includes both ends, so the idle strip has 3 + 1 + 3 = 7
// frames. The two numbers after the kind are the line and dx, and dx may be negative.
TEST(StripList, ReadsRunsRepeatsAndTheSettings) {
    StripList list;
    tools::Diagnostics out("zog-strips");
    ASSERT_TRUE(parse_strip_list("s.txt",
                                 "# a comment\n"
                                 "background 116\n"
                                 "ground 97   # under the feet\n"
                                 "\n"
                                 "sequence lady.idle land 14 0 299x3 298 300..302\n"
                                 "sequence man.swim water 3 -1 447\n",
                                 list, out));
    EXPECT_EQ(list.background, 116);
    EXPECT_EQ(list.ground, 97);
    ASSERT_EQ(list.strips.size(), 2u);
    const Strip& idle = list.strips[0];
    EXPECT_EQ(idle.name, "lady.idle");
    EXPECT_EQ(idle.kind, StripKind::land);
    EXPECT_EQ(idle.line, 14);
    EXPECT_THAT(idle.frames, ElementsAre(299, 299, 299, 298, 300, 301, 302));
    EXPECT_EQ(list.strips[1].kind, StripKind::water);
    EXPECT_EQ(list.strips[1].dx, -1);
}

// The figure is the part of the name before the dot, compared whole, so man_in_water is not taken
// for man. Strips of one figure are gathered even when another stands between them, and every part
// carries the settings of the full list.
TEST(StripList, SplitsByFigureInTheOrderOfFirstAppearance) {
    StripList list;
    tools::Diagnostics why("zog-strips");
    ASSERT_TRUE(parse_strip_list("s.txt",
                                 "background 116\nground 97\n"
                                 "sequence man.idle land 10 0 377\n"
                                 "sequence lady.idle land 14 0 298\n"
                                 "sequence man.call land 10 0 381\n"
                                 "sequence man_in_water.idle water 3 0 379\n",
                                 list, why));
    const std::vector<FigureStrips> figures = split_by_figure(list);
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[0].figure, "man");
    ASSERT_EQ(figures[0].list.strips.size(), 2u);
    EXPECT_EQ(figures[0].list.strips[1].name, "man.call");
    EXPECT_EQ(figures[0].list.background, 116);
    EXPECT_EQ(figures[0].list.ground, 97);
    EXPECT_EQ(figures[1].figure, "lady");
    EXPECT_EQ(figures[2].figure, "man_in_water");
}

TEST(StripList, NamesTheLineOfTheFirstFault) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Blank lines count towards the line number, as the background case shows. Sprite numbers end
    // at 663, a range may not run backwards, and a repeat of zero is refused.
    const Case cases[] = {
        {"sequence a land 10 0 5\nsequence b sea 3 0 5\n", "s.txt:2: error: the kind is"},
        {"sequence a land 10 0 9..7\n", "s.txt:1: error: '9..7' is not"},
        {"sequence a land 10 0 5x0\n", "s.txt:1: error: '5x0' is not"},
        {"sequence a air 1 0 664\n", "s.txt:1: error: sprite 664 is outside"},
        {"sequence a air 1 0\n", "s.txt:1: error: expected 'sequence NAME"},
        {"\nbackground 174\n", "s.txt:2: error: expected 'background TILE'"},
        {"frames 1 2\n", "s.txt:1: error: unknown statement 'frames'"},
    };
    for (const Case& c : cases) {
        StripList list;
        // Set beforehand to a value that none of the texts gives, so that a parser writing into
        // the list before it has succeeded would show up.
        list.background = 3;
        tools::Diagnostics out("zog-strips");
        EXPECT_FALSE(parse_strip_list("s.txt", c.text, list, out)) << c.text;
        ASSERT_EQ(out.error_count(), 1) << c.text;
        EXPECT_THAT(out.all().front().text(), HasSubstr(c.says)) << c.text;
        EXPECT_EQ(list.background, 3) << "a failed list leaves the old one";
    }
}

// A set with one 2 x 3 sprite (number 300, colour 5 in every pixel) and no tiles.
std::vector<uint8_t> one_sprite_set() {
    // 664 entries of four bytes come first, with width and height in the last two. The zeros
    // before them place the sprite at the start of its bank.
    std::vector<uint8_t> blob(664 * 4, 0);
    blob[300 * 4 + 2] = 2;
    blob[300 * 4 + 3] = 3;
    // Each of the four banks needs its 32-bit length, low byte first, even when it is empty.
    // Sprite 300 takes its pixels from bank 2, whose 2 * 3 = 6 bytes are all colour 5.
    for (int bank = 0; bank < 4; ++bank) {
        const uint32_t length = bank == 2 ? 6 : 0;
        put_le32(blob, length);
        if (bank == 2) blob.insert(blob.end(), 6, 5);
    }
    return blob;
}

// Each colour index drawn as its own grey: red = index.
Palette index_palette() {
    Palette p;
    for (int i = 0; i < 256; ++i) p[size_t(i)] = {uint8_t(i), 0, 0};
    return p;
}

TEST(StripSheet, TintsTheRowsBelowTheWaterLineOnly) {
    levelc::SpriteSheet set;
    std::string why;
    ASSERT_TRUE(set.read(one_sprite_set(), why)) << why;
    StripList list;
    tools::Diagnostics out("zog-strips");
    ASSERT_TRUE(parse_strip_list("s.txt", "sequence s water 1 0 300\n", list, out));
    // The scale of 1 makes the magnified panels as large as the plain ones, so every count below
    // is simply doubled.
    const StripSheet sheet = draw_strip_sheet(list, set, index_palette(), 1);
    // The sprite's pixels: plain in the dry panel, tinted below the line
    // (rows 2 and 3 of the sprite under a line at row 1) in the wet one.
    std::vector<int> reds;
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) {
            // Water sets bit 0x40 in the colour index, turning 5 into 69. The whole sheet is
            // scanned, so nothing else on it may be drawn in those two colours.
            const uint8_t r = sheet.rgb[(size_t(y) * size_t(sheet.width) + size_t(x)) * 3];
            if (r == 5 || r == (5 | 0x40)) reds.push_back(r);
        }
    // The dry panels show all 6 pixels, twice (1x and "magnified" at 1); in
    // each wet one the water surface covers row 1 and row 2 is under it.
    const auto count = [&](int c) { return int(std::count(reds.begin(), reds.end(), c)); };
    // Each dry panel gives 6 plain pixels. Each wet one keeps the 2 of row 0, loses the 2 of row 1
    // to the surface, and shows the 2 of row 2 tinted.
    EXPECT_EQ(count(5), 6 + 6 + 2 + 2);
    EXPECT_EQ(count(5 | 0x40), 2 + 2);
}

}  // namespace
}  // namespace zog::strips
