/*
 * Draws sprites into emulated video memory and checks the result pixel by pixel. A small sprite
 * set is built in arrays, handed to a test machine as its content, drawn with draw_sprite or
 * draw_cell, and read back from the draw page or the status area. The water line is shared game
 * state that decides the tint, so it is set before drawn colours are compared. The arrays have to
 * outlive the machine that reads them.
 */
#include "game/sprites.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "display/display.hpp"
#include "program_fixture.hpp"

namespace zog {
namespace {

// A sprite set of the test's own: a directory and four banks in arrays.
class FixtureSprites {
  public:
    // Appends the pixels (column by column) to n's bank and points n's entry at them.
    void add(int n, uint8_t w, uint8_t h, std::vector<uint8_t> columns) {
        const size_t b = size_t(sprite_bank(n));
        // Taken before the pixels go in, since used_ moves on with every byte: after kTile's 192
        // bytes, kThreeByTwo starts at 192 in the same bank.
        const size_t offset = used_[b];
        for (uint8_t c : columns) banks_[b][used_[b]++] = c;
        entry(n, uint16_t(offset), w, h);
    }
    // An entry is four bytes: the offset within the bank, low byte first, then width and height.
    // Offset 300 is stored as 44, 1. Numbers without an entry keep the directory's initial zeros,
    // a size of 0 by 0.
    void entry(int n, uint16_t offset, uint8_t w, uint8_t h) {
        const size_t at = size_t(n) * 4;
        directory_[at] = uint8_t(offset);
        directory_[at + 1] = uint8_t(offset >> 8);
        directory_[at + 2] = w;
        directory_[at + 3] = h;
    }
    void set_bank_byte(int bank, size_t at, uint8_t v) {
        banks_[size_t(bank)][at] = v;
        used_[size_t(bank)] = std::max(used_[size_t(bank)], at + 1);
    }
    // The content over the arrays; valid while this object lives.
    const Content& content() {
        content_.sprite_directory = directory_;
        // The spans end at the bytes used so far, so sprites are added before this call; bytes
        // appended later lie outside a span already made.
        for (size_t b = 0; b < 4; ++b)
            content_.sprite_banks[b] = std::span<const uint8_t>(banks_[b]).first(used_[b]);
        return content_;
    }

  private:
    std::array<uint8_t, kSpriteDirectoryBytes> directory_{};
    std::array<std::array<uint8_t, 4096>, 4> banks_{};
    std::array<size_t, 4> used_{};
    Content content_;
};

std::vector<uint8_t> filled(size_t n, uint8_t colour) {
    return std::vector<uint8_t>(n, colour);
}

constexpr int16_t kTile = 0;        // 16 x 12, colour 0x81 but a transparent first column
constexpr int16_t kThreeByTwo = 5;  // columns {1, 2}, {0, 3}, {4, 5}
constexpr int16_t kColumn = 7;      // 1 x 4, colours 1, 2, 3, 4 from the top
constexpr int16_t kTinted = 8;      // 2 x 1: 0x45 (bit 6 set), 0x85 (bit 7 set)
constexpr int16_t kBlock = 9;       // 32 x 20 of colour 9

class Sprites : public ::testing::Test {
  protected:
    static FixtureSprites& make(FixtureSprites& s) {
        std::vector<uint8_t> tile = filled(16 * 12, 0x81);
        // Pixels are stored by column, so the first 12 bytes are column 0.
        for (int row = 0; row < 12; ++row) tile[size_t(row)] = 0;
        s.add(kTile, 16, 12, tile);
        s.add(kThreeByTwo, 3, 2, {1, 2, 0, 3, 4, 5});
        s.add(kColumn, 1, 4, {1, 2, 3, 4});
        s.add(kTinted, 2, 1, {0x45, 0x85});
        s.add(kBlock, 32, 20, filled(32 * 20, 9));
        return s;
    }
    void SetUp() override {
        m.pc->bios().set_video_mode(0x13);
        set_game_display(m.p().pc, m.p().display);
    }
    Display& d() { return m.p().display; }
    uint8_t& page(int x, int y) { return m.pixel(d().draw_page, x, y); }
    uint8_t& status(int x, int row) { return m.pixel(d().status_area, x, row); }
    void paint(uint16_t base, uint8_t colour) {
        // Covers the margins too: 32 pixels on either side of the visible 320, and 20 rows above
        // the top.
        for (int y = -20; y < 192; ++y)
            for (int x = -32; x < 352; ++x) m.pixel(base, x, y) = colour;
    }

    // Declared before m, because members are built in this order and m's initialiser fills
    // sprites; on destruction m goes first, while the arrays still exist.
    FixtureSprites sprites;
    TestMachine m{make(sprites).content()};
};

TEST_F(Sprites, ColumnsGoToTheirPlanesInOrderAndColourZeroIsTransparent) {
    paint(d().draw_page, 99);
    m.p().game.water_y = 191;
    draw_sprite(m.p(), kThreeByTwo, 6, 50);  // planes 2 and 3, then plane 0 of the next group
    EXPECT_EQ(page(6, 50), 1);
    EXPECT_EQ(page(6, 51), 2);
    EXPECT_EQ(page(7, 50), 99);
    EXPECT_EQ(page(7, 51), 3);
    EXPECT_EQ(page(8, 50), 4);
    EXPECT_EQ(page(8, 51), 5);
    for (int x : {5, 9})
        for (int y : {50, 51}) EXPECT_EQ(page(x, y), 99) << x << "," << y;
    EXPECT_EQ(page(6, 49), 99);
    EXPECT_EQ(page(6, 52), 99);
    EXPECT_EQ(m.pc->vga().sequencer(2), 0x0F) << "the map mask is set back to all planes";
}

TEST_F(Sprites, RowsBelowTheWaterLineAreTinted) {
    struct Case {
        int16_t water_y, y;
        int first_tinted;  // row of the sprite
    };
    // The first tinted row is water_y + 1 - y, held to 0..4. For water_y 100 and y 99 that is 2:
    // rows 99 and 100 stay plain, 101 and 102 gain 0x40.
    for (const Case c : {
             Case{100, 101, 0},  // top row at water_y + 1: all tinted
             Case{100, 97, 4},   // bottom row at water_y: none
             Case{100, 99, 2},   // straddling: rows at 101 and 102
             Case{100, 100, 1},  // top row on the surface itself stays untinted
             Case{0, -2, 3},
             Case{100, 40, 4},
         }) {
        m.p().game.water_y = c.water_y;
        draw_sprite(m.p(), kColumn, 40, c.y);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(page(40, c.y + k), (k + 1) | (k >= c.first_tinted ? 0x40 : 0))
                << "water_y " << c.water_y << ", y " << c.y << ", row " << k;
    }
}

TEST_F(Sprites, TintSetsOnlyBitSixAndKeepsTheSolidBit) {
    // Row 150 lies below the line, row 50 above it. The tint is an OR with 0x40, so 0x45 stays as
    // it is and 0x85 becomes 0xC5.
    m.p().game.water_y = 100;
    draw_sprite(m.p(), kTinted, 20, 150);
    EXPECT_EQ(page(20, 150), 0x45);
    EXPECT_EQ(page(21, 150), 0xC5);
    draw_sprite(m.p(), kTinted, 20, 50);
    EXPECT_EQ(page(20, 50), 0x45);
    EXPECT_EQ(page(21, 50), 0x85);
}

TEST_F(Sprites, RowsFrom192GoToTheStatusAreaWithoutMarginsAndTintedAsPlayFieldRows) {
    paint(d().draw_page, 99);
    m.p().game.water_y = 3;  // status rows 2 and 3 lie at or above it, 4 and 5 below
    draw_sprite(m.p(), kColumn, 5, 194);
    // Row 194 is status row 2. At 96 bytes a row and four pixels a byte, x 5 is plane 1 of offset
    // 2 * 96 + 1 = 193.
    EXPECT_EQ(m.pc->vga().plane(1, uint16_t(2 * 96 + 1)), 1) << "status row 2, x 5";
    EXPECT_EQ(status(5, 3), 2);
    EXPECT_EQ(status(5, 4), 3 | 0x40);
    EXPECT_EQ(status(5, 5), 4 | 0x40);
    for (int y = -20; y < 192; ++y) ASSERT_EQ(page(5, y), 99) << "draw page row " << y;

    draw_sprite(m.p(), kThreeByTwo, 0, 192);
    EXPECT_EQ(m.pc->vga().plane(0, 0), 1) << "x 0 of status row 0 is offset 0";
}

// Offsets that one of the three pages or the status area shows.
bool visible(const Display& d, uint16_t offset) {
    for (uint16_t base : {kGameShownPage, kGameDrawPage, kGameBackgroundPage}) {
        const int rel = int(offset) - int(base);
        // The first 80 bytes of a 96-byte row hold the visible 320 pixels. Bytes 80 to 87 are the
        // right margin, 88 to 95 the left margin of the next row: x -32 is byte -8, which is byte
        // 88 of the row before.
        if (rel >= 0 && rel < 192 * 96 && rel % 96 < 80) return true;
    }
    return offset < 8 * 96 && offset % 96 < 80 && d.status_area == 0;
}

TEST_F(Sprites, AtTheMarginsOnlyInvisibleMemoryChanges) {
    struct Place {
        int16_t x, y;
    };
    m.p().game.water_y = 191;
    // The block is as wide as a side margin and as high as the top one, so it ends just short of
    // the visible area: from x -32 it reaches x -1.
    for (const Place at : {Place{-32, -20}, Place{320, -20}, Place{-32, 172}, Place{320, 172}}) {
        for (int pl = 0; pl < 4; ++pl)
            for (int o = 0; o < 65536; ++o) m.pc->vga().plane(pl, uint16_t(o)) = 0;
        draw_sprite(m.p(), kBlock, at.x, at.y);
        int changed = 0;
        for (int pl = 0; pl < 4; ++pl) {
            for (int o = 0; o < 65536; ++o) {
                if (m.pc->vga().plane(pl, uint16_t(o)) == 0) continue;
                ++changed;
                EXPECT_FALSE(visible(d(), uint16_t(o)))
                    << "at " << at.x << "," << at.y << ": plane " << pl << " offset " << o;
            }
        }
        // The block has no colour 0, so 640 changed bytes mean that no pixel was clipped and no
        // two landed on the same place.
        EXPECT_EQ(changed, 32 * 20);
        EXPECT_EQ(page(at.x, at.y), 9);
    }
}

TEST_F(Sprites, EmptyAndUnknownNumbersDrawNothing) {
    paint(d().draw_page, 99);
    // 662 and up lie past the last bank's numbers and -1 before the first; 100 belongs to a bank
    // but has an empty directory entry.
    for (int16_t n : {int16_t(662), int16_t(663), int16_t(664), int16_t(-1), int16_t(100)}) {
        draw_sprite(m.p(), n, 0, 0);
        restore_sprite_rect(m.p(), n, 0, 0);
    }
    for (int y = -20; y < 192; ++y)
        for (int x = -32; x < 352; ++x) ASSERT_EQ(page(x, y), 99) << x << "," << y;
}

TEST_F(Sprites, RestoreSpriteRectCopiesTheDirectorySizeWidenedToGroupsOfFour) {
    paint(d().background_page, 7);
    paint(d().draw_page, 0);
    restore_sprite_rect(m.p(), kThreeByTwo, 9, 10);  // pixels 9..11 of rows 10, 11: group 8..11
    for (int y = 8; y < 14; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(page(x, y), (x >= 8 && x <= 11 && y >= 10 && y <= 11) ? 7 : 0)
                << x << "," << y;
}

TEST_F(Sprites, DrawCellPutsTheTileInItsCellWithTheTint) {
    paint(d().draw_page, 99);
    m.p().game.water_y = 40;  // the cell of row 3 covers rows 36..47
    // Cells are 16 by 12, so column 2, row 3 starts at x 32, y 36. The tint begins at row 41, five
    // rows into the tile.
    draw_cell(m.p(), 0, 2, 3);
    EXPECT_EQ(page(32, 40), 99) << "the tile's first column is transparent";
    EXPECT_EQ(page(33, 36), 0x81) << "sprite 0 is an ordinary tile";
    EXPECT_EQ(page(47, 40), 0x81);
    EXPECT_EQ(page(47, 41), 0xC1);
    EXPECT_EQ(page(47, 47), 0xC1);
    EXPECT_EQ(page(48, 41), 99);
    EXPECT_EQ(page(33, 48), 99);
}

TEST(SpriteBanks, EachNumberRangeReadsItsOwnBank) {
    FixtureSprites s;
    // Byte 0 of each bank holds that bank's own colour and the entries all point at offset 0, so
    // the pixel drawn tells which bank was read.
    for (int bank = 0; bank < 4; ++bank) s.set_bank_byte(bank, 0, uint8_t(bank + 1));
    struct Case {
        int16_t n;
        uint8_t colour;
    };
    // Both sides of each border between ranges are tried, and the last number, 661.
    const Case cases[] = {{216, 1}, {217, 2}, {297, 2}, {298, 3}, {546, 3}, {547, 4}, {661, 4}};
    for (const Case c : cases) s.entry(c.n, 0, 1, 1);
    TestMachine m(s.content());
    m.pc->bios().set_video_mode(0x13);
    set_game_display(m.p().pc, m.p().display);
    m.p().game.water_y = 191;
    for (const Case c : cases) {
        draw_sprite(m.p(), c.n, 10, 10);
        EXPECT_EQ(m.pixel(m.p().display.draw_page, 10, 10), c.colour) << "sprite " << c.n;
    }
}

}  // namespace
}  // namespace zog
