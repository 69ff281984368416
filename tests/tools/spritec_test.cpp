/*
 * Checks the sprite compiler from source text to packed set, and the contact sheet drawn from its
 * pictures. The fixture sources are compiled afresh in each test that needs them and compared with
 * pictures typed in as text, with the game's own reader, and with the magnified pixels of the
 * sheet. Faults are tested with small sources put behind a shared prelude, and each has to produce
 * an exact message and an empty blob. The numbers expected for the fixtures depend on which
 * sprites those files define, so a change there has to be followed here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/sprite_set.hpp"
#include "spritec/contact_sheet.hpp"
#include "spritec/sprite_compiler.hpp"

namespace zog::spritec {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Two steps up from this file is the tests directory, so the path is found from where the source
// was compiled, not from the place the test is started in, provided __FILE__ is absolute.
const std::string kFixtures =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "sprites").string();

// The directory name doubles as the set name, which is what messages about the whole set begin
// with. A failed read is only an EXPECT, because the fatal ASSERT macros cannot be used in a
// function that returns a value.
CompileResult compile_fixtures(bool require_all = false) {
    CompileOptions options;
    options.require_all = require_all;
    options.set_name = kFixtures;
    std::vector<SourceText> sources;
    std::string why;
    const std::vector<std::string> paths{kFixtures};
    EXPECT_TRUE(read_sources(paths, sources, why)) << why;
    return compile_sprites(sources, options);
}

std::vector<std::string> texts(const CompileResult& r) {
    std::vector<std::string> out;
    for (const Diagnostic& d : r.diagnostics.all()) out.push_back(d.text());
    return out;
}

// An expected picture: one character a pixel, '.' transparent, digits 1..5 the
// colours of the fixture legend (ink, red, green, blue, and 5).
SpriteImage picture(std::initializer_list<std::string_view> rows) {
    // The first row sets the width and the loop reads that many characters from every row, so
    // there must be at least one row and none may be shorter than the first.
    SpriteImage s(int(rows.begin()->size()), int(rows.size()));
    int y = 0;
    for (std::string_view row : rows) {
        for (int x = 0; x < s.width; ++x)
            s.at(x, y) = row[size_t(x)] == '.' ? 0 : row[size_t(x)] - '0';
        ++y;
    }
    return s;
}

TEST(SpriteCompiler, GridsAndRulesMakeTheirPictures) {
    const CompileResult r = compile_fixtures();
    ASSERT_TRUE(r.ok()) << ::testing::PrintToString(texts(r));
    const auto& s = r.sprites;
    const SpriteImage figure = picture({"12..", "133.", "1444"});
    EXPECT_EQ(s[300], figure);
    EXPECT_EQ(s[301], picture({"..21", ".331", "4441"})) << "mirror";
    EXPECT_EQ(s[302], picture({"1444", "133.", "12.."})) << "flip";
    // The table turns 2 into 4 and 3 into 5. Colours it does not list, such as 1 and 4, stay as
    // they are.
    EXPECT_EQ(s[303], picture({"14..", "155.", "1444"})) << "remap";
    // The picture keeps its 4 x 3 size: what moves past the edge is lost, here the top row and the
    // right column, and the space left behind is transparent.
    EXPECT_EQ(s[304], picture({".133", ".144", "...."})) << "shift right and up";
    // Columns count from 0 here: the two pixels land on x = 2 and x = 3 and turn 12.. into 1222.
    // Counted from 1 the row would be 122. instead.
    EXPECT_EQ(s[305], picture({"1222", "133.", "1444"})) << "overlay at column 2";
    // The top row goes from 12.. to ..21 by the mirror, to ..41 by the remap and to .41. by a
    // shift one to the left. Shifting before the mirror would move the figure the other way, so
    // the order shows.
    EXPECT_EQ(s[307], picture({".41.", "551.", "441."})) << "mirror, remap, shift in order";
    EXPECT_EQ(s[308], figure);
    EXPECT_EQ(s[309], figure);
    EXPECT_EQ(s[310], s[301]) << "runs pair up member by member";
    EXPECT_EQ(s[311], figure);
    EXPECT_EQ(s[205], picture({"221122", "222122", "222122", "222122", "221112"}))
        << "the second frame of a strip";

    // '#' is a legend character like any other; the solid table moves 1..4 to 129..132.
    EXPECT_EQ(s[0].at(0, 6), 130);
    // The same pixel of sprites 0 and 1 is 1 in the first and 1 + 128 = 129 in the second, which
    // is the solid table at work.
    EXPECT_EQ(s[0].at(4, 4), 1);
    EXPECT_EQ(s[1].at(4, 4), 129);
    EXPECT_EQ(s[1].at(5, 5), 131);
    // This pixel is 130 in sprite 0 already. The table lists only 1..4, so it passes through
    // unchanged and is not moved a second time.
    EXPECT_EQ(s[1].at(0, 6), 130);
    // Transparent stays 0: were it moved as well, it would become 128, an opaque colour.
    EXPECT_EQ(s[1].at(0, 0), 0);
}

// The blob is taken apart again with the reader in formats/sprite_set.hpp, and every number is
// compared with the compiler's own picture. Undefined sprites take part too, as 0 x 0 with no
// pixels.
TEST(SpriteCompiler, TheSetRoundTripsThroughTheGamesReader) {
    const CompileResult r = compile_fixtures();
    ASSERT_TRUE(r.ok());
    SpriteSet c;
    ASSERT_TRUE(split_sprite_set(r.blob, c));
    for (int16_t n = 0; n < kSpriteCount; ++n) {
        const SpriteImage& image = r.sprites[size_t(n)];
        const SpriteEntry e = sprite_entry(c, n);
        ASSERT_EQ(e.width, image.width) << "sprite " << n;
        ASSERT_EQ(e.height, image.height) << "sprite " << n;
        const std::span<const uint8_t> pixels = sprite_pixels(c, n);
        const std::vector<uint8_t> expected = column_bytes(image);
        // With both ends given, std::equal also fails when the lengths differ, so a span that is
        // too long or too short is caught.
        ASSERT_TRUE(std::equal(pixels.begin(), pixels.end(), expected.begin(), expected.end()))
            << "sprite " << n;
    }
    // Column by column: the first column of 300 is ink from top to bottom.
    const std::span<const uint8_t> figure = sprite_pixels(c, 300);
    EXPECT_EQ(std::vector<uint8_t>(figure.begin(), figure.begin() + 4),
              (std::vector<uint8_t>{1, 1, 1, 2}));
    // Identical pictures are stored once.
    EXPECT_EQ(sprite_entry(c, 308).data, sprite_entry(c, 300).data);
    // 311 is a copy made through other sprites or runs as well as 308, so sharing goes by the
    // pixels in the bank and not by one kind of statement.
    EXPECT_EQ(sprite_entry(c, 311).data, sprite_entry(c, 300).data);
    // 7 * 12 + 2 = 86 bytes. Sprites 308, 309 and 311 share the bytes of 300, and 310 those of
    // 301, so none of the four adds to the bank.
    EXPECT_EQ(c.sprite_banks[2].size(), 7u * 12u + 2u) << "300..305 and 307 of 4 x 3, 306 of 2 x 1";
}

// The count is 202 + 94 + 350 = 646 for the three runs. Sprites 662 and 663 are not in it, since
// they are meant to stay empty and defining them is a fault.
TEST(SpriteCompiler, UndefinedNumbersWarnUntilAllAreRequired) {
    const CompileResult lax = compile_fixtures();
    EXPECT_TRUE(lax.ok());
    EXPECT_THAT(texts(lax), Contains(kFixtures + ": warning: 646 sprites are not defined yet and "
                                                 "stay empty (0 x 0): 2..203, 206..299, 312..661"));
    // The same sources now fail: require_all turns the gaps from a warning into an error, and with
    // an error no blob is made.
    const CompileResult r = compile_fixtures(true);
    EXPECT_FALSE(r.ok());
    EXPECT_THAT(r.blob, IsEmpty());
    EXPECT_THAT(texts(r), Contains(kFixtures +
                                   ": error: no source defines sprite 2..203, 206..299, 312..661"));
}

// The prelude that the bad sources of the table below build on.
constexpr std::string_view kPrelude =
    "colour ink 1\n"
    "legend main\n"
    ". transparent\n"
    "k ink\n"
    "w 70\n"
    "t 200\n"
    "s 130\n"
    "u 153\n"
    "v 191\n";

// Adds no blank line at the end, so a caller that puts another statement after the rows has to end
// the grid itself.
std::string rows(int n, const std::string& row) {
    std::string s;
    for (int i = 0; i < n; ++i) s += row + "\n";
    return s;
}

// Each source is the smallest one that shows its fault. Columns and rows in the messages count
// from 1, unlike the x and y of SpriteImage::at.
TEST(SpriteCompiler, FaultsNameTheFileTheLineAndWhatIsWrong) {
    struct Case {
        std::string source;
        std::string message;
    };
    const std::string tile_row(16, 'k');
    // Under water a colour shows with bit 0x40 set: 152 becomes 216, the last colour that is sent,
    // while 153 becomes 217 and 191 becomes 255. That is why solid ground stops at 152.
    const std::vector<Case> cases = {
        {"use main\nsprite 300\n.kx.\n",
         "t:3: error: unknown legend character 'x' in sprite 300 (legend 'main'; a grid ends at "
         "a blank line)"},
        {"use main\nsprite 300\nkk\nmirror 301 from 300\n",
         "t:4: error: the row has blanks in it (a grid ends at a blank line; frames side by side "
         "need 'sprite A..B')"},
        {"use main\nsprite 300\nkk\nkkk\n\n",
         "t:4: error: row 2 of sprite 300 is 3 wide, its first row 2"},
        {"use main\nsprite 300\nkk\nk\n",
         "t:4: error: row 2 of sprite 300 is 1 wide, its first row 2"},
        {"use main\nsprite 300..301\nkk kk\nkk\n",
         "t:4: error: the row holds 1 of the 2 frames of sprite 300..301"},
        {"use main\nsprite 300\nk\n\ncopy 300 from 301\n",
         "t:5: error: sprite 300 is defined twice (first at t:2)"},
        {"use main\nsprite 300..302\nk k k\n\ncopy 301..302 from 300\n",
         "t:5: error: sprites 301..302 are defined twice (301 first at t:2)"},
        {"use main\nsprite 0\nkk\n",
         "t:2: error: sprite 0 is 2 x 1; map tiles (0..173) are 16 x 12"},
        {"use main\nsprite 217\nkk\n",
         "t:2: error: sprite 217 is 2 x 1; craft pictures (217..229) are 31 x 20"},
        {"use main\nsprite 300\nkw\n",
         "t:3: error: sprite 300 has colour 70 at column 2, row 1; passenger and scene pictures "
         "(298..543) use 1..63"},
        {"use main\nsprite 300\nks\n",
         "t:3: error: sprite 300 has colour 130 at column 2, row 1; passenger and scene pictures "
         "(298..543) use 1..63"},
        {"use main\nsprite 5\n" + rows(11, tile_row) + "kkt" + std::string(13, 's') + "\n",
         "t:14: error: sprite 5 has colour 200 at column 3, row 12; map tiles (0..173) use 1..63 "
         "and 128..152"},
        {"use main\nsprite 7\n" + rows(4, tile_row) + "kkkkkkkkkkkkkkku\n" + rows(7, tile_row),
         "t:7: error: sprite 7 has solid colour 153 at column 16, row 5: under water it shows "
         "217, which the game never sends (black); solid ground uses 128..152"},
        {"use main\nsprite 8\n" + rows(11, tile_row) + std::string(15, 'k') + "v\n",
         "t:14: error: sprite 8 has solid colour 191 at column 16, row 12: under water it shows "
         "255, which the game never sends (black); solid ground uses 128..152"},
        {"use main\nsprite 204\n.kkkkk\n" + rows(4, "kkkkkk"),
         "t:3: error: sprite 204 has a transparent pixel at column 1, row 1; status-bar digits "
         "(204..213) are opaque, as each is drawn over the last"},
        {"use main\nsprite 300\nk\n\ncopy 662 from 300\n",
         "t:5: error: sprites 662 and 663 stay empty"},
        {"copy 700 from 300\n", "t:1: error: sprite 700 is outside 0..663"},
        {"mirror 300 from 301\n",
         "t:1: error: sprite 301, which sprite 300 is made from, is not defined"},
        {"copy 300 from 301\ncopy 301 from 300\n", "t:1: error: sprite 300 is made from itself"},
        {"use main\nsprite 300\nk\n\nremap 301 from 300 with p3\n",
         "t:5: error: unknown recolour table 'p3'"},
        {"mirror 300 301\n", "t:1: error: expected 'from', not '301'"},
        {"mirror 300..302 from 310..311\n",
         "t:1: error: the sprites after 'from' are 2, the sprites to make 3"},
        {"shift 300 from 301 by 1\n",
         "t:1: error: expected the pixels down at the end of the line"},
        {"copy 300 from 301 then spin\n",
         "t:1: error: expected an operation after 'then' (copy, mirror, flip, remap, shift or "
         "overlay)"},
        {"sprite 300\nk\n", "t:1: error: no legend is in use: write 'use LEGEND' before the grid"},
        {"use nope\nsprite 300\nk\n", "t:1: error: unknown legend 'nope'"},
        {"sprite 300\n\n", "t:1: error: the grid is missing: its rows follow the 'sprite' line"},
        {"legend other\nq nope\n", "t:2: error: unknown colour 'nope'"},
        {"legend other\nq 256\n", "t:2: error: colour 256 is outside 0..255"},
        {"legend other\nq 1\nq 2\n",
         "t:3: error: 'q' is given twice in legend 'other' (first at line 2)"},
        {"legend other\nqq 1\n",
         "t:2: error: expected a legend entry 'CHARACTER COLOUR', as in '. transparent'"},
        {"legend main\nq 1\n", "t:1: error: legend 'main' is defined twice (first at p:2)"},
        {"legend a extends b\n\nlegend b extends a\n", "t:1: error: legend 'a' extends itself"},
        {"legend a extends nope\n", "t:1: error: unknown legend 'nope'"},
        {"colour ink 2\n", "t:1: error: colour 'ink' is named twice (first at p:1)"},
        {"colour paper white\n", "t:1: error: expected a colour index 0..255, not 'white'"},
        {"recolour r\n1..3 4..5\n",
         "t:2: error: expected two runs of colours of equal length, as in '1..8 9..16'"},
        {"recolour r\nink 2\n1 3\n", "t:3: error: colour 1 is recoloured twice in table 'r'"},
        {"draw 300\n", "t:1: error: unknown statement 'draw'"},
    };
    for (const Case& c : cases) {
        // The prelude is a source of its own, so lines in t count from 1 and a clash with an
        // earlier definition can be pinned to p, as in "first at p:2".
        const std::vector<SourceText> sources{{"p", std::string(kPrelude)}, {"t", c.source}};
        const CompileResult r = compile_sprites(sources, {});
        EXPECT_FALSE(r.ok()) << c.source;
        EXPECT_THAT(r.blob, IsEmpty()) << c.source;
        // Contains lets other diagnostics stand beside the expected one, such as the warning about
        // undefined sprites that these small sources give.
        EXPECT_THAT(texts(r), Contains(c.message)) << c.source;
    }
}

TEST(SpriteCompiler, ABankHoldsFewerThan64KilobytesAndStoresTwinsOnce) {
    // 255 x 255 is 65025 bytes, which leaves 510 in the bank. The blank line at the end closes the
    // grid, so that whatever follows is read as a statement.
    const std::string big = "sprite 300\n" + rows(255, std::string(255, 'k')) + "\n";
    const auto compile = [&](const std::string& more) {
        const std::vector<SourceText> sources{{"p", std::string(kPrelude)},
                                              {"t", "use main\n" + big + more}};
        return compile_sprites(sources, {});
    };
    // 65025 bytes, and 510 more: the bank is full to its last byte.
    EXPECT_TRUE(compile("sprite 301\n" + rows(2, std::string(255, 'k'))).ok());
    // Ten copies stored separately would need 650250 bytes more, so this passes only if they share
    // the pixels of 300.
    EXPECT_TRUE(compile("copy 301..310 from 300\n").ok()) << "copies take no room";
    const CompileResult r = compile("sprite 301\n" + rows(3, std::string(255, 'k')));
    EXPECT_THAT(texts(r), Contains("t:259: error: sprite 301 does not fit into bank 2 (sprites "
                                   "298..546): its sprites need 65790 bytes, at most 65535"));
    EXPECT_THAT(r.blob, IsEmpty());
}

TEST(ContactSheet, ShowsEachSpriteMagnifiedAndTintedInThePalette) {
    const CompileResult r = compile_fixtures();
    ASSERT_TRUE(r.ok());
    const SheetPalette palette = generated_palette();
    const ContactSheet sheet = draw_contact_sheet(r.sprites, palette);
    // The sheet is stored row by row with three bytes a pixel.
    const auto rgb = [&](int x, int y) {
        const size_t at = (size_t(y) * size_t(sheet.width) + size_t(x)) * 3;
        return Rgb{sheet.rgb[at], sheet.rgb[at + 1], sheet.rgb[at + 2]};
    };
    // Sprites are looked up by number because their place on the sheet is up to the layout. The
    // ASSERT below guards the iterator before it is used.
    const auto placed = std::find_if(sheet.placements.begin(), sheet.placements.end(),
                                     [](const SheetPlacement& p) { return p.sprite == 300; });
    ASSERT_NE(placed, sheet.placements.end());
    // Pixel (1, 0) of sprite 300 is red (2); (2, 0) is transparent.
    for (int dy = 0; dy < kSheetScale; ++dy) {
        // One sprite pixel is a square of kSheetScale by kSheetScale, so pixel (1, 0) starts
        // kSheetScale to the right of the placement. The tinted picture is on the same rows, at
        // tinted_x.
        for (int dx = 0; dx < kSheetScale; ++dx) {
            EXPECT_EQ(rgb(placed->x + kSheetScale + dx, placed->y + dy), palette[2]);
            EXPECT_EQ(rgb(placed->tinted_x + kSheetScale + dx, placed->y + dy), palette[2 | 0x40]);
        }
    }
    // A transparent pixel has to match the corner of the sheet, which no sprite covers.
    EXPECT_EQ(rgb(placed->x + 2 * kSheetScale, placed->y), rgb(0, 0)) << "the background";
    // Without this the tinted check above could pass with a palette in which both colours are the
    // same.
    EXPECT_NE(palette[2], palette[2 | 0x40]);
    EXPECT_EQ(palette[130], palette[2]) << "colours 128..255 show as 0..127";
}

TEST(ContactSheet, ShowsTheColoursNoFadeSendsAsBlack) {
    // 256 colours of three bytes, each component 0..63, which palette_from_vga widens so that 63
    // becomes 255.
    std::vector<uint8_t> bytes(768, 0);
    bytes[3 * 216] = 63;
    // Colours 217 and 255, both ends of the range, are lit first, so that black afterwards can
    // only come from black_out_unsent_colours.
    bytes[3 * 217] = 63;
    bytes[3 * 255 + 1] = 63;
    RgbPalette p;
    ASSERT_TRUE(palette_from_vga(bytes, p));
    black_out_unsent_colours(p);
    EXPECT_EQ(p[216], (Rgb8{255, 0, 0})) << "the last colour a fade sends";
    EXPECT_EQ(p[217], (Rgb8{0, 0, 0})) << "colours 217..255 show black";
    EXPECT_EQ(p[255], (Rgb8{0, 0, 0}));
}

}  // namespace
}  // namespace zog::spritec
